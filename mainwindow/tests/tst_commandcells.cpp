// What the user gives a cell of the command builder's grid (F5), whichever way it comes:
// typed, pasted or dropped into the cell, or through the popup editor a right-click opens
// (ended with Return or its Close button). Every way meets the same checks before anything
// is written: a backtick (the command list's field separator) is refused with the grid's
// "Bad Character" box, the cell and the command list stay as they were; a semicolon in a
// tooltip is taken out with the "Bad Tooltip" box and the rest written into the row's line at
// once, as any other text is: the cell shows what the list holds. A popup editor closed with
// Esc, or whose text is refused, changes nothing, whatever was edited before it.
#include "builderdesk.h"
#include "textentry.h"

#include "buttonedit/frmPopupText.h"
#include "testsupport/qvtest.h"
#include "testsupport/rightclick.h"

namespace {

const QByteArray kList = "Line`LINE`Draw:Lines`user\r\nArc`{|CMENU System\\Draw.mnc;}ARC`none`\r\n";
const QString kArcCommand = QStringLiteral("{|CMENU System\\Draw.mnc;}ARC");
constexpr int kArcRow = 2;

// Where the entry is made: in the cell's own editor, or in the popup editor a right-click
// opens, ended with Return or with its Close button.
enum class Into { Cell, PopupReturn, PopupClose };

// The entry made at the end of the Arc row's cell of the column, the way and where the
// row of the table says.
void enterAtEnd(BuilderDesk& d, Into into, Way way, int col, const QString& text)
{
    const QRect cell = d.cell(col, kArcRow);
    if (into == Into::Cell) {
        QTest::mouseDClick(d.commandGrid()->viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY2(editor, "the cell's editor did not open");
        editor->end(false);
        enter(*editor, way, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view takes an editor's text once the key is done with.
        QCoreApplication::processEvents();
        return;
    }
    int popups = 0;
    d.prompts.onShown = [&](QDialog& dlg) {
        auto* popup = qobject_cast<frmPopupText*>(&dlg);
        if (!popup)
            return;
        ++popups;
        popup->txtPopup->end(false);
        enter(*popup->txtPopup, way, text);
        if (into == Into::PopupClose)
            QTest::mouseClick(popup->findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
        else
            QTest::keyClick(popup->txtPopup, Qt::Key_Return);
    };
    qvtest::rightClick(d.commandGrid()->viewport(), {}, cell.center());
    d.prompts.onShown = nullptr;
    QCOMPARE(popups, 1);
}

QString backtickMessage()
{
    return QStringLiteral("A backtick (`) cannot be used in a cell: the command lists use it to separate their fields.");
}

}  // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Into)

class TestCommandCells : public QObject
{
    Q_OBJECT
private slots:
    void sameChecksEveryWay_data()
    {
        QTest::addColumn<Into>("into");
        QTest::addColumn<Way>("way");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("entry");
        // The box shown ("title: text"), the cell afterwards, and the Arc row's line written
        // (empty: the list as it was).
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("cellAfter");
        QTest::addColumn<QByteArray>("line");
        const QList<std::tuple<const char*, Into, Way>> ways = {{"typed into the cell", Into::Cell, Way::Typed},
            {"pasted into the cell", Into::Cell, Way::Pasted}, {"dropped into the cell", Into::Cell, Way::Dropped},
            {"typed into the popup editor", Into::PopupReturn, Way::Typed},
            {"pasted into the popup editor", Into::PopupReturn, Way::Pasted},
            {"dropped into the popup editor", Into::PopupReturn, Way::Dropped},
            {"typed into the popup editor, Close", Into::PopupClose, Way::Typed}};
        const QString refused = QStringLiteral("Bad Character: ") + backtickMessage();
        for (const auto& [name, into, way] : ways) {
            QTest::addRow("%s: backtick in the tooltip", name)
                << into << way << 3 << QStringLiteral("x`Q") << refused << QStringLiteral("Arc") << QByteArray();
            QTest::addRow("%s: backtick in the command", name)
                << into << way << 2 << QStringLiteral("x`Q") << refused << kArcCommand << QByteArray();
            QTest::addRow("%s: semicolon in the tooltip", name)
                << into << way << 3 << QStringLiteral("x;Q")
                << QStringLiteral("Bad Tooltip: Semicolon cannot be used in a tooltip") << QStringLiteral("ArcxQ")
                << QByteArray("ArcxQ`{|CMENU System\\Draw.mnc;}ARC`none`user");
            QTest::addRow("%s: a plain tooltip", name)
                << into << way << 3 << QStringLiteral("xQ") << QString() << QStringLiteral("ArcxQ")
                << QByteArray("ArcxQ`{|CMENU System\\Draw.mnc;}ARC`none`user");
        }
    }
    void sameChecksEveryWay()
    {
        QFETCH(Into, into);
        QFETCH(Way, way);
        QFETCH(int, col);
        QFETCH(QString, entry);
        QFETCH(QString, box);
        QFETCH(QString, cellAfter);
        QFETCH(QByteArray, line);
        BuilderDesk d(kList);
        d.openBuilder();
        if (QTest::currentTestFailed())
            return;
        Spread& spr = d.commands();
        QCOMPARE(spr.GetText(2, kArcRow), kArcCommand);
        d.prompts.boxes.clear();
        enterAtEnd(d, into, way, col, entry);
        if (QTest::currentTestFailed())
            return;

        QStringList shown;
        for (const modPrompt::MsgBoxCall& b : std::as_const(d.prompts.boxes)) {
            shown << b.title + QStringLiteral(": ") + b.text;
            QCOMPARE(b.style, int(modPrompt::vbInformation));
        }
        QCOMPARE(shown, box.isEmpty() ? QStringList() : QStringList{box});
        QCOMPARE(spr.GetText(col, kArcRow), cellAfter);
        const QByteArray expected
            = line.isEmpty() ? kList : QByteArray("Line`LINE`Draw:Lines`user\r\n") + line + QByteArray("\r\n");
        QCOMPARE(d.pf.readFile(BuilderDesk::kCommands), expected);

        // Read again (All): the row is what the list holds, its command in its own column.
        QTest::mouseClick(d.panel()->cmdShowAllCommands, Qt::LeftButton);
        QCOMPARE(spr.MaxRows(), 2);
        QCOMPARE(spr.GetText(2, kArcRow), kArcCommand);
        QCOMPARE(spr.GetText(3, kArcRow), line.isEmpty() ? QStringLiteral("Arc") : QStringLiteral("ArcxQ"));
        QCOMPARE(spr.GetText(4, kArcRow), QString());
    }

    // An edit in the Line row's tooltip cell first (written at once), then the popup editor
    // on the Arc row's tooltip, ended without a text to take: the Arc row and its line stay as
    // they were, not even made a user row.
    void aPopupThatTakesNoTextChangesNothing_data()
    {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QByteArray>("lineAfterEarlier");
        // How the popup ends: Esc after a change, Return with a backtick (refused), Close
        // with the text as it was.
        QTest::addColumn<QString>("popup");
        const QList<std::pair<QString, QByteArray>> earlier = {
            {QStringLiteral("x;Q"), QByteArray("LinexQ`LINE`Draw:Lines`user")},
            {QStringLiteral("xQ"), QByteArray("LinexQ`LINE`Draw:Lines`user")},
        };
        for (const auto& [typed, line] : earlier)
            for (const char* popup : {"Esc", "backtick", "unchanged"})
                QTest::addRow("after %s in a cell, %s", qPrintable(typed), popup)
                    << typed << line << QString::fromLatin1(popup);
    }
    void aPopupThatTakesNoTextChangesNothing()
    {
        QFETCH(QString, earlier);
        QFETCH(QByteArray, lineAfterEarlier);
        QFETCH(QString, popup);
        BuilderDesk d(kList);
        d.openBuilder();
        if (QTest::currentTestFailed())
            return;
        Spread& spr = d.commands();
        const QRect line = d.cell(3, 1);
        QTest::mouseDClick(d.commandGrid()->viewport(), Qt::LeftButton, {}, line.center());
        QCoreApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY2(editor, "the cell's editor did not open");
        editor->end(false);
        enter(*editor, Way::Pasted, earlier);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        const QByteArray afterEarlier = lineAfterEarlier + "\r\nArc`{|CMENU System\\Draw.mnc;}ARC`none`\r\n";
        QCOMPARE(d.pf.readFile(BuilderDesk::kCommands), afterEarlier);
        // The click that follows "Bad Tooltip" only clears its mark.
        QTest::mouseClick(d.commandGrid()->viewport(), Qt::LeftButton, {}, d.cell(3, kArcRow).center());
        d.prompts.boxes.clear();

        int popups = 0;
        d.prompts.onShown = [&](QDialog& dlg) {
            auto* shown = qobject_cast<frmPopupText*>(&dlg);
            if (!shown)
                return;
            ++popups;
            QLineEdit* box = shown->txtPopup;
            QTRY_COMPARE(QGuiApplication::focusWindow(), dlg.windowHandle());
            QTRY_VERIFY(box->hasFocus());
            box->end(false);
            if (popup == QLatin1String("Esc")) {
                enter(*box, Way::Typed, QStringLiteral("Z"));
                qvtest::pressAndReleaseApart(Qt::Key_Escape);
            } else if (popup == QLatin1String("backtick")) {
                enter(*box, Way::Typed, QStringLiteral("`Z"));
                qvtest::pressAndReleaseApart(Qt::Key_Return);
            } else {
                qvtest::pressAndReleaseApart(Qt::Key_Return);
            }
            QTRY_VERIFY(!shown->isVisible());
        };
        qvtest::rightClick(d.commandGrid()->viewport(), {}, d.cell(3, kArcRow).center());
        d.prompts.onShown = nullptr;
        QCOMPARE(popups, 1);
        const QStringList boxes = d.prompts.texts();
        QCOMPARE(boxes, popup == QLatin1String("backtick") ? QStringList{backtickMessage()} : QStringList());
        QCOMPARE(spr.GetText(3, kArcRow), QStringLiteral("Arc"));
        QCOMPARE(spr.GetText(1, kArcRow), QString());
        QCOMPARE(d.pf.readFile(BuilderDesk::kCommands), afterEarlier);
    }
};

QTEST_MAIN(TestCommandCells)
#include "tst_commandcells.moc"
