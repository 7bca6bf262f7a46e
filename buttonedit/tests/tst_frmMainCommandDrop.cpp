// Command-builder rows dropped on the real Button Info panel: each drop target (the three
// boxes and the rest of the panel), the modes, split mode, the refusals, the highlight
// while a row is over the panel, and the trash on a box.
#include "removefixture.h"

#include "services/core/modIniUtil.h"

#include <QTest>

using namespace removetest;
using commanddrop::Mode;
using commandrow::Kind;
using commandrow::Row;

Q_DECLARE_METATYPE(commanddrop::Mode)

namespace {

Row commandRow(const char* cmd, const char* tip, const char* cat = "")
{
    Row r;
    r.kind = Kind::Command;
    r.command = QString::fromLatin1(cmd);
    r.tooltip = QString::fromLatin1(tip);
    r.category = QString::fromLatin1(cat);
    return r;
}

Row modifierRow(const char* m, const char* position)
{
    Row r;
    r.kind = Kind::Modifier;
    r.modifier = QString::fromLatin1(m);
    r.position = QString::fromLatin1(position);
    return r;
}

Row menuRow(const char* file)
{
    Row r;
    r.kind = Kind::MenuFile;
    r.menuFile = QString::fromLatin1(file);
    r.folder = QStringLiteral("C:\\CC2\\System\\");
    return r;
}

QColor base(const QWidget* w) { return w->palette().color(QPalette::Base); }

}  // namespace

class tst_frmMainCommandDrop : public QObject
{
    Q_OBJECT
private slots:
    // A row dropped on each target lands where the target says and reaches the button's tag.
    void dropTargets_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<Row>("row");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<bool>("split");
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QString>("tip");
        // The button starts with command "K" and tooltip "T".
        QTest::newRow("command box, append")
            << "txtCommand" << commandRow("ARC", "Arc") << Mode::Append << false << "K ARC"
            << "T";
        QTest::newRow("command box, prepend")
            << "txtCommand" << commandRow("ARC", "Arc") << Mode::Prepend << false << "ARC K"
            << "T";
        QTest::newRow("tooltip box, overwrite")
            << "txtTooltip" << commandRow("ARC", "Arc") << Mode::Overwrite << false << "K"
            << "Arc";
        QTest::newRow("label is a whole-button drop")
            << "labTooltip" << commandRow("ARC", "Arc") << Mode::Overwrite << false << "ARC"
            << "Arc";
        QTest::newRow("frame is a whole-button drop")
            << "fraButtonInfo" << commandRow("ARC", "Arc") << Mode::Append << false << "K ARC"
            << "T Arc";
        QTest::newRow("picture is a whole-button drop")
            << "imgInfo" << commandRow("{R;}L", "Both") << Mode::Overwrite << true << "{R;}L"
            << "Both";
        QTest::newRow("right-click box in split mode")
            << "txtCommand2" << commandRow("{R;}L", "Both") << Mode::Overwrite << true << "{R;}K"
            << "T";
        QTest::newRow("modifier FIRST on the tooltip box goes to the command")
            << "txtTooltip" << modifierRow("M", "first") << Mode::Append << false << "MK"
            << "T";
        QTest::newRow("menu file on the whole button")
            << "labCommand" << menuRow("Doors.mnc") << Mode::Append << false << "{|CMENU System\\Doors.mnc;}K"
            << "T";
        QTest::newRow("menu file on the right-click box")
            << "txtCommand2" << menuRow("Doors.mnc") << Mode::Append << true << "{|CMENU System\\Doors.mnc;}K"
            << "T";
    }
    void dropTargets()
    {
        QFETCH(QString, target);
        QFETCH(Row, row);
        QFETCH(Mode, mode);
        QFETCH(bool, split);
        QFETCH(QString, cmd);
        QFETCH(QString, tip);
        Rig r;
        gbSplitCommandLines = split;
        r.p.addButton(0, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("K"));
        r.p.clickButton(0, 1);
        r.drop->dropMode = [mode] { return mode; };
        QWidget* w = target == QLatin1String("fraButtonInfo") ? r.p.frame : r.p.frame->findChild<QWidget*>(target);
        QVERIFY(w);
        const auto data = rowDrag(row);
        QVERIFY(dragTo(w, data.get()));
        QCOMPARE(r.p.barField(0, 1, "CMD"), cmd);
        QCOMPARE(r.p.barField(0, 1, "TIP"), tip);
        QVERIFY(r.p.bars[0]->Changed());
    }

    // A whole-button drop fills three boxes, each stored as it is set. When the bar no longer
    // holds the shown button where the panel shows it (its current button moved on), the
    // drop takes nothing: the panel shows the bar's button afresh and no button gets texts
    // meant for another.
    void aDropOnAnItemNoLongerShownTakesNothing()
    {
        Rig r;
        r.p.addButton(0, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("TA"), QStringLiteral("KA"));
        r.p.addButton(0, QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("TB"), QStringLiteral("KB"));
        r.p.clickButton(0, 1);
        r.drop->dropMode = [] { return Mode::Overwrite; };
        r.p.bars[0]->setCurrentButton(2);
        r.p.bars[0]->setChanged(false);
        const auto data = rowDrag(commandRow("ARC", "Arc"));
        dragTo(r.p.frame, data.get());
        QCOMPARE(r.p.barField(0, 1, "CMD"), QStringLiteral("KA"));
        QCOMPARE(r.p.barField(0, 1, "TIP"), QStringLiteral("TA"));
        QCOMPARE(r.p.barField(0, 2, "CMD"), QStringLiteral("KB"));
        QCOMPARE(r.p.barField(0, 2, "TIP"), QStringLiteral("TB"));
        QVERIFY(!r.p.bars[0]->Changed());
        // The panel shows what the bar now has current; a next drop reaches that.
        QCOMPARE(r.p.frame->txtTooltip->text(), QStringLiteral("TB"));
        dragTo(r.p.frame, data.get());
        QCOMPARE(r.p.barField(0, 2, "CMD"), QStringLiteral("ARC"));
        QCOMPARE(r.p.barField(0, 2, "TIP"), QStringLiteral("Arc"));
        QCOMPARE(r.p.barField(0, 1, "TIP"), QStringLiteral("TA"));
    }

    // The mode, the category switch and the menu folder come from the settings when the
    // command builder gives none.
    void settingsRead()
    {
        Rig r;
        r.p.pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[PICS]\r\nAppPics=ExePics\r\n[CMDBLDR]\r\nCB_Overwrite=1\r\nCB_DragCat=1\r\nMNCDir=Menus\r\n");
        r.p.addButton(0, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("K"));
        r.p.clickButton(0, 1);
        const auto data = rowDrag(commandRow("ARC", "Arc", "Draw"));
        QVERIFY(dragTo(r.p.frame->labPos, data.get()));
        QCOMPARE(r.p.barField(0, 1, "CMD"), QStringLiteral("ARC"));
        QCOMPARE(r.p.barField(0, 1, "TIP"), QStringLiteral("Draw: Arc"));
        const auto menu = rowDrag(menuRow("Doors.mnc"));
        QVERIFY(dragTo(r.p.frame->labPos, menu.get()));
        QCOMPARE(r.p.barField(0, 1, "CMD"), QStringLiteral("{|CMENU Menus\\Doors.mnc;}ARC"));
    }

    // A separator (locked grey boxes) and an empty window refuse the row: no highlight, and
    // a drop changes nothing.
    void refused_data()
    {
        QTest::addColumn<bool>("separator");
        QTest::addColumn<bool>("blank");
        QTest::newRow("separator selected") << true << false;
        QTest::newRow("nothing loaded") << false << true;
    }
    void refused()
    {
        QFETCH(bool, separator);
        QFETCH(bool, blank);
        Rig r;
        r.blank = blank;
        r.p.addButton(0, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("K"));
        r.p.addButton(0, QStringLiteral("Separator"), QStringLiteral("Separator"), QString(), QString());
        r.p.clickButton(0, separator ? 2 : 1);
        const QString tagBefore = r.p.bars[0]->element(separator ? 2 : 1)->tag;
        const QColor before = base(r.p.frame->txtCommand);
        const auto data = rowDrag(commandRow("ARC", "Arc"));
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(r.p.frame->txtCommand, &enter);
        QVERIFY(!enter.isAccepted());
        QCOMPARE(base(r.p.frame->txtCommand), before);
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(r.p.frame->txtCommand, &drop);
        QCOMPARE(r.p.bars[0]->element(separator ? 2 : 1)->tag, tagBefore);
    }

    // Over a box the box lights up; elsewhere the panel; leaving puts the colours back.
    void feedback()
    {
        Rig r;
        r.p.addButton(0, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("K"));
        r.p.clickButton(0, 1);
        const QColor rest = base(r.p.frame->txtTooltip);
        const auto data = rowDrag(commandRow("ARC", "Arc"));
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(r.p.frame->txtTooltip, &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(base(r.p.frame->txtTooltip), frmMainCommandDrop::dropHighlight());
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(r.p.frame->txtTooltip, &leave);
        QCOMPARE(base(r.p.frame->txtTooltip), rest);
        QDragEnterEvent onLabel(QPoint(2, 2), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(r.p.frame->labTooltip, &onLabel);
        QCOMPARE(r.p.frame->labTooltip->palette().color(QPalette::Window), frmMainCommandDrop::dropHighlight());
        QCOMPARE(base(r.p.frame->txtTooltip), rest);
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(r.p.frame->labTooltip, &drop);
        QVERIFY(!r.p.frame->labTooltip->autoFillBackground());
    }

    // A right-click menu row dropped on a command whose braces do not hold its right-click
    // part alone (shown whole in split mode, or split mode off): the row is refused with one
    // box, the drop is not taken, and the command and the boxes keep every word. A command
    // whose right-click part stands alone still takes the row.
    void aMenuRowOnACommandKeptWholeIsRefused_data()
    {
        QTest::addColumn<bool>("split");
        QTest::addColumn<QString>("target");
        QTest::newRow("split mode, on the position label") << true << "labPos";
        QTest::newRow("split mode, on the locked right-click box") << true << "txtCommand2";
        QTest::newRow("split mode off, on the command box") << false << "txtCommand";
        QTest::newRow("split mode off, on the frame") << false << "fraButtonInfo";
    }
    void aMenuRowOnACommandKeptWholeIsRefused()
    {
        QFETCH(bool, split);
        QFETCH(QString, target);
        const QString river = QStringLiteral("{|CMENU System\\Draw.mnc;}PATH;RIVER{}x");
        Rig r;
        gbSplitCommandLines = split;
        r.p.addButton(0, QStringLiteral("River"), QStringLiteral("River"), QStringLiteral("River"), river);
        r.p.addButton(0, QStringLiteral("Road"), QStringLiteral("Road"), QStringLiteral("Road"),
            QStringLiteral("{|CMENU System\\Old.mnc;}PATH;ROAD"));
        r.p.clickButton(0, 1);
        r.p.bars[0]->setChanged(false);
        QWidget* w = target == QLatin1String("fraButtonInfo") ? r.p.frame : r.p.frame->findChild<QWidget*>(target);
        QVERIFY(w);
        const auto data = rowDrag(menuRow("Draw.mnc"));
        const bool taken = dragTo(w, data.get());
        QCOMPARE(r.p.barField(0, 1, "CMD"), river);
        QCOMPARE(r.p.frame->txtCommand->text(), river);
        QVERIFY(!taken);
        QVERIFY(!r.p.bars[0]->Changed());
        QCOMPARE(r.p.prompts.boxes.size(), 1);
        QCOMPARE(r.p.prompts.boxes.first().title, QStringLiteral("Right-Click Menu"));
        QCOMPARE(r.p.prompts.boxes.first().style & 0xFFF, int(modPrompt::vbInformation));
        QVERIFY(r.p.prompts.boxes.first().text.startsWith(QStringLiteral("The right-click menu Draw.mnc was not set")));
        // The panel's colours are back, and the next button takes the row.
        QVERIFY(!r.p.frame->labPos->autoFillBackground());
        r.p.clickButton(0, 2);
        QVERIFY(dragTo(r.p.frame->labPos, data.get()));
        QCOMPARE(r.p.barField(0, 2, "CMD"), QStringLiteral("{|CMENU System\\Draw.mnc;}PATH;ROAD"));
        QCOMPARE(r.p.prompts.boxes.size(), 1);
    }

    // After a drop on the tooltip box, a drop on its label fills the whole button.
    void targetDoesNotOutliveItsDrop()
    {
        Rig r;
        r.drop->dropMode = [] { return Mode::Overwrite; };
        r.p.addButton(0, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("K"));
        r.p.clickButton(0, 1);
        const auto data = rowDrag(commandRow("ARC", "Arc"));
        QVERIFY(dragTo(r.p.frame->txtTooltip, data.get()));
        QCOMPARE(r.p.barField(0, 1, "CMD"), QStringLiteral("K"));
        QVERIFY(dragTo(r.p.frame->labTooltip, data.get()));
        QCOMPARE(r.p.barField(0, 1, "CMD"), QStringLiteral("ARC"));
    }

    // Text from another program carries no row: the panel fills nothing.
    void foreignTextFillsNothing()
    {
        Rig r;
        r.p.addButton(0, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("K"));
        r.p.clickButton(0, 1);
        const auto data = foreignText(QStringLiteral("ARC"));
        dragTo(r.p.frame->labPos, data.get());
        QCOMPARE(r.p.barField(0, 1, "CMD"), QStringLiteral("K"));
    }

    // The plain text beside a row is for other programs: to the icon targets (the bars, the
    // picture views, the trash) a row of any grid carries no drag text, while an icon drag
    // and text from another program keep theirs.
    void aRowIsNoDragTextForTheIconTargets_data()
    {
        QTest::addColumn<Row>("row");
        QTest::newRow("command") << commandRow("CAVE", "Cave");
        QTest::newRow("modifier") << modifierRow("|", "first");
        QTest::newRow("menu file") << menuRow("Doors.mnc");
    }
    void aRowIsNoDragTextForTheIconTargets()
    {
        QFETCH(Row, row);
        const std::unique_ptr<QMimeData> data(commandrow::mimeData(row));
        QVERIFY(data->hasText() && !data->text().isEmpty());
        QVERIFY(iconviews::dragprotocol::isOwnNonIconDrag(data.get()));
        bool hasText = true;
        QCOMPARE(iconviews::dragprotocol::dragText(data.get(), &hasText), QString());
        QVERIFY(!hasText);

        const std::unique_ptr<QMimeData> icon(iconviews::dragprotocol::mimeData(QStringLiteral("KEY:A;SRC:POOL;"), 20));
        QVERIFY(!iconviews::dragprotocol::isOwnNonIconDrag(icon.get()));
        QCOMPARE(iconviews::dragprotocol::dragText(icon.get(), &hasText), QStringLiteral("KEY:A;SRC:POOL;"));
        QVERIFY(hasText);
        const auto foreign = foreignText(row.command + row.modifier + row.menuFile);
        QVERIFY(!iconviews::dragprotocol::isOwnNonIconDrag(foreign.get()));
        QCOMPARE(iconviews::dragprotocol::dragText(foreign.get(), &hasText), foreign->text());
        QVERIFY(hasText);
    }

    // In split mode a command whose parts would not join back is shown whole, its right-click
    // box empty and locked: the trash leaves that box alone, and a row dropped on it is a
    // whole-button drop, as on the locked picture box, joining the command box as with split
    // mode off and keeping every part of the command.
    void aCommandShownWholeTakesRowsAsWithSplitModeOff()
    {
        Rig r;
        gbSplitCommandLines = true;
        r.p.addButton(0, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("pre{r;}post"));
        r.p.clickButton(0, 1);
        r.drop->dropMode = [] { return Mode::Append; };
        QLineEdit* right = r.p.frame->txtCommand2;
        QCOMPARE(r.p.frame->txtCommand->text(), QStringLiteral("pre{r;}post"));
        QVERIFY(right->isReadOnly());
        const QColor locked = base(right);
        const auto trash = trashDrag();
        QDragEnterEvent trashEnter(QPoint(2, 2), Qt::MoveAction, trash.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(right, &trashEnter);
        QCOMPARE(base(right), locked);
        QDropEvent trashDrop(QPointF(2, 2), Qt::MoveAction, trash.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(right, &trashDrop);
        QCOMPARE(r.p.barField(0, 1, "CMD"), QStringLiteral("pre{r;}post"));
        QVERIFY(!r.p.bars[0]->Changed());
        const auto row = rowDrag(commandRow("{R;}L", "Both"));
        dragTo(right, row.get(), false);
        QCOMPARE(base(right), locked);
        QVERIFY(dragTo(right, row.get()));
        QCOMPARE(r.p.barField(0, 1, "CMD"), QStringLiteral("pre{r;}post {R;}L"));
        QCOMPARE(r.p.barField(0, 1, "TIP"), QStringLiteral("T Both"));
        QCOMPARE(right->text(), QString());
        QCOMPARE(base(right), locked);
        gbSplitCommandLines = false;
    }

    // The trash empties an editable box it is dropped on; a locked box keeps its text.
    void trashOnBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("separator");
        QTest::addColumn<QString>("text");
        QTest::newRow("tooltip emptied") << "txtTooltip" << false << "";
        QTest::newRow("command emptied") << "txtCommand" << false << "";
        QTest::newRow("locked box kept") << "txtTooltip" << true << "Separator";
    }
    void trashOnBox()
    {
        QFETCH(QString, box);
        QFETCH(bool, separator);
        QFETCH(QString, text);
        Rig r;
        r.p.addButton(0, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("K"));
        r.p.addButton(0, QStringLiteral("Separator"), QStringLiteral("Separator"), QString(), QString());
        r.p.clickButton(0, separator ? 2 : 1);
        QLineEdit* b = r.p.box(box.toLatin1().constData());
        const QString before = b->text();
        const QColor rest = base(b);
        const auto data = trashDrag();
        QDragEnterEvent enter(QPoint(2, 2), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(b, &enter);
        QCOMPARE(base(b) == frmMainCommandDrop::trashHighlight(), !separator);
        QDropEvent drop(QPointF(2, 2), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(b, &drop);
        QCOMPARE(b->text(), separator ? before : text);
        QCOMPARE(base(b), rest);
        if (!separator)
            QCOMPARE(r.p.barField(0, 1, box == QLatin1String("txtTooltip") ? "TIP" : "CMD"), QString());
    }
};

QTEST_MAIN(tst_frmMainCommandDrop)
#include "tst_frmMainCommandDrop.moc"
