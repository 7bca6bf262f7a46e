// The Button Info panel in the main window on a copy of the demo host: a button of the
// City set edited through the panel and the set saved changes that button's line and
// nothing else; a picture of a custom pool and of the ALL pool edited through the panel is
// in the pool's file once the user moves on (another picture, the focus elsewhere, the
// window closed); clearing the pool area or the bars empties the panel.
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainButtonInfoHost.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/frmMainStrips.h"

#include "buttonedit/frmMainButtonInfo.h"
#include "buttonedit/frmMainCommandDrop.h"
#include "mainwindow/frmMainRemoveHost.h"
#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "mainwindow/modMainStartup.h"
#include "services/core/ButtonTag.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "setspools/AppStrip.h"
#include "setspools/frmQuestion.h"
#include "files/tests/pickeranswer.h"
#include "testsupport/buttontexts.h"
#include "testsupport/qvtest.h"

#include "platform/screen.h"

#include <QAction>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <memory>

namespace {

QByteArray bmp(QRgb colour) { return qvtest::bmpOf(colour); }

const QString kCity = QStringLiteral("C:\\CC2\\city.mnu");
const QString kMine = QStringLiteral("C:\\Quorvane\\Pools\\Mine.pool");
const QString kAll = QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst");

// A copy of the demo host in C:\CC2 with its three applications, the lists of all and of
// the library's pictures, and a custom pool Mine.pool.
struct Demo {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    std::function<void(QDialog&)> next;
    QStringList chosenPools;
    std::unique_ptr<frmMain> form;

    Demo()
    {
        plat::setTwipsPerPixelForTests(15, 15);
        QVERIFY(pf.copyTree(qvtest::demoHost(), QStringLiteral("C:\\CC2")));
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[MAIN]\r\nBackupDir=Backup\r\nWorkDir=Work\r\n[APPS]\r\nIconPoolCC2=fcw32.mnu\r\nIconPoolCity=city.mnu\r\n"
            "IconPoolDungeon=dungeon.mnu\r\n[PICS]\r\nAppPics=ExePics\r\nAllPics=AllPics.Lst\r\nPicDll=fcwlang.dll\r\n"
            "CC2Icons=Icons\r\n[POOLS]\r\nCustomPoolDirDefault=Pools\r\nCustomPoolDir=Pools\r\nDLLPool=Lang.Lst\r\n"
            "[ALIGNMENT]\r\nView=Custom\r\n[SETS]\r\nCustomSetDirDefault=Sets\r\n");
        // In the view's order, so a rewrite keeps the order of the lines.
        pf.writeFile(kAll, "_#Icons\\Castle.bmp:[Walls]CASTLE;\r\n_#Icons\\Tower.bmp:[Keep]TOWER;\r\n");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\Lang.Lst"), "_SCALE:[];\r\n");
        pf.writeFile(kMine, "_#Icons\\Castle.bmp:[A castle]CASTLE;\r\n_#Icons\\Tower.bmp:[A tower]TOWER;\r\n");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\ExePics\\Missing.gif"), bmp(qRgb(200, 200, 200)));
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        gsPicDll = QStringLiteral("C:\\CC2\\fcwlang.dll");
        glMaxFileSize = 8200;
        giCurPool = 51;
        prompts.onModal = [this](QDialog& d) {
            // The custom pool chooser takes the next pool file; any other dialog the test's own.
            if (qobject_cast<frmDir*>(&d))
                qvtest::answerPicker(d, chosenPools.isEmpty() ? QString() : chosenPools.takeFirst());
            else if (next)
                next(d);
            return 0;
        };
        qvtest::settleStartup();
        form = std::make_unique<frmMain>();
        form->resize(1000, 700);
        form->show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(form.get());
    }
    ~Demo()
    {
        form.reset();
        resetServiceGlobals();
        plat::setTwipsPerPixelForTests(0, 0);
    }

    QLineEdit* box(const char* name) const { return form->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    IconBar* bar(int i) const { return form->cc2IconBar[i]; }
    frmMainButtonInfo& panel() const { return form->buttonInfo().controller(); }

    void pressSet(int slot)
    {
        next = [](QDialog& d) {
            if (auto* q = qobject_cast<frmQuestion*>(&d)) {
                q->findChild<QRadioButton*>(QStringLiteral("optQuestion(0)"))->click();
                QTest::mouseClick(q->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
            }
        };
        auto* b = form->findChild<QAbstractButton*>(QStringLiteral("optIconBarSet(%1)").arg(slot));
        QTest::mousePress(b, Qt::LeftButton);
        QTest::mouseRelease(b, Qt::LeftButton);
        next = nullptr;
    }
    void pressPool(int slot) { QTest::mouseClick(form->strips().poolStrip->button(slot), Qt::LeftButton); }
};

// Replaces a box's text as the user does, key by key; an empty text by deleting.
void retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
    // A box the keys give shows once they are typed.
    QCoreApplication::processEvents();
}

// QV_SCREENSHOTS=<folder> keeps a picture of the window for a look.
void keep(QWidget& w, const QString& name)
{
    const QString folder = qEnvironmentVariable("QV_SCREENSHOTS");
    if (!folder.isEmpty())
        w.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QList<QByteArray> linesOf(const QByteArray& bytes) { return bytes.split('\n'); }

// The line of a file that starts with head, without its line end.
QByteArray lineStarting(const QByteArray& bytes, const QByteArray& head)
{
    for (const QByteArray& line : linesOf(bytes))
        if (line.startsWith(head))
            return line.trimmed();
    return QByteArray();
}

}  // namespace

class TestButtonInfoEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void editedButtonChangesOnlyItsLine();
    void hoverTooltipFollowsTheEdit();
    void poolEditsAreInTheFileWhenTheUserMovesOn_data();
    void poolEditsAreInTheFileWhenTheUserMovesOn();
    void poolEditIsInTheFileWhenTheWindowCloses();
    void applicationPoolTakesNoEdit();
    void clearingEmptiesThePanel();
    void splitItemPressesTheButton();
    void typedTextsAreInTheSavedLines_data();
    void typedTextsAreInTheSavedLines();
    void editsAfterASaveReachTheButtonChosen();
};

void TestButtonInfoEndToEnd::editedButtonChangesOnlyItsLine()
{
    Demo d;
    d.pressSet(1);
    QCOMPARE(giCurSet, qint16(1));

    // The house's command has a right-click part: split mode on and off stores nothing.
    d.bar(0)->focusElement(1, false);
    QCOMPARE(d.box("txtKey")->text().toUpper(), QStringLiteral("HOUSE"));
    QPushButton* split = d.form->findChild<QPushButton*>(QStringLiteral("cmdSplitCommandLines"));
    QTest::mouseClick(split, Qt::LeftButton);
    QCOMPARE(d.box("txtCommand2")->text(), QStringLiteral("|CMENU System\\Symbols.mnc"));
    keep(*d.form, QStringLiteral("buttoninfo-split"));
    QTest::mouseClick(split, Qt::LeftButton);
    QVERIFY(!d.bar(0)->Changed());

    // The set as the writer writes it unedited: the file every other line is compared with
    // (the writer spells some picture references its own way, edit or not).
    d.next
        = [](QDialog& dlg) { QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton); };
    d.form->findChild<QAction*>(QStringLiteral("mnuSaveSet"))->trigger();
    const QByteArray original = d.pf.readFile(kCity);
    QVERIFY(original.startsWith("#CITY DESIGNER MENU FILE:\r\n"));

    // The legend: bar 3, second place.
    d.bar(3)->focusElement(2, false);
    QCOMPARE(d.box("txtPosition")->text(), QStringLiteral("301"));
    keep(*d.form, QStringLiteral("buttoninfo"));
    const QString oldCmd = d.box("txtCommand")->text();
    QVERIFY(oldCmd.startsWith(QLatin1String("|ScriptM #Scripts\\Legend.scr")));
    d.box("txtTooltip")->setFocus();
    d.box("txtTooltip")->end(false);
    QTest::keyClicks(d.box("txtTooltip"), QStringLiteral(" Key"));
    const QString newCmd = QStringLiteral("|ScriptM #Scripts\\Key.scr");
    retype(d.box("txtCommand"), newCmd);
    QVERIFY(d.bar(3)->Changed());

    d.next
        = [](QDialog& dlg) { QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton); };
    d.form->findChild<QAction*>(QStringLiteral("mnuSaveSet"))->trigger();
    d.next = nullptr;

    // The expected file: the original with the legend's line rebuilt from the edit.
    const QByteArray oldLine = QByteArray("#301,#Icons\\Legend.bmp:[Legend]") + oldCmd.toLatin1();
    QList<QByteArray> expected = linesOf(original);
    int changed = -1;
    for (int i = 0; i < expected.size(); ++i) {
        if (expected[i].startsWith(oldLine)) {
            changed = i;
            expected[i] = QByteArray("#301,#Icons\\Legend.bmp:[Legend Key]") + newCmd.toLatin1()
                + expected[i].mid(oldLine.size());
        }
    }
    QVERIFY(changed >= 0);
    const QByteArray written = d.pf.readFile(kCity);
    QCOMPARE(written, expected.join('\n'));
    QVERIFY(!d.bar(3)->Changed());
}

// The text the bar shows when the pointer rests on a button is the one typed in Button
// Info, at once and after the set is saved.
void TestButtonInfoEndToEnd::hoverTooltipFollowsTheEdit()
{
    Demo d;
    d.pressSet(1);
    IconBar* bar = d.bar(3);
    const auto hover = [bar] {
        const QPoint at = bar->elementRect(2, false).center();
        QHelpEvent help(QEvent::ToolTip, at, bar->mapToGlobal(at));
        QCoreApplication::sendEvent(bar, &help);
        const QString shown = QToolTip::text();
        QToolTip::hideText();
        return shown;
    };
    QCOMPARE(hover(), QStringLiteral("Legend"));
    bar->focusElement(2, false);
    d.box("txtTooltip")->setFocus();
    d.box("txtTooltip")->end(false);
    QTest::keyClicks(d.box("txtTooltip"), QStringLiteral(" Key"));
    QCOMPARE(hover(), QStringLiteral("Legend Key"));
    retype(d.box("txtTooltip"), QStringLiteral("Map key"));
    QCOMPARE(hover(), QStringLiteral("Map key"));
    d.next
        = [](QDialog& dlg) { QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton); };
    d.form->findChild<QAction*>(QStringLiteral("mnuSaveSet"))->trigger();
    d.next = nullptr;
    QCOMPARE(hover(), QStringLiteral("Map key"));

    // A separator's text stays what marks it as one.
    QVERIFY(d.bar(0)->model().isSeparatorPlace(5));
    d.bar(0)->focusElement(5, true);
    retype(d.box("txtTooltip"), QStringLiteral("Gap"));
    QVERIFY(d.bar(0)->model().isSeparatorPlace(5));
    QCOMPARE(d.bar(0)->element(5)->toolTip, QStringLiteral("Separator"));
}

void TestButtonInfoEndToEnd::poolEditsAreInTheFileWhenTheUserMovesOn_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("custom pool") << 52 << kMine
                                 << QByteArray("_#Icons\\Castle.bmp:[A castle!]CASTLE;\r\n"
                                               "_#Icons\\Tower.bmp:[A tower]TOWER2;\r\n");
    QTest::newRow("ALL pool") << 51 << kAll
                              << QByteArray(
                                     "_#Icons\\Castle.bmp:[Walls!]CASTLE;\r\n_#Icons\\Tower.bmp:[Keep]TOWER2;\r\n");
}

void TestButtonInfoEndToEnd::poolEditsAreInTheFileWhenTheUserMovesOn()
{
    QFETCH(int, slot);
    QFETCH(QString, file);
    QFETCH(QByteArray, expected);
    Demo d;
    d.chosenPools = {kMine};
    d.pressPool(51);
    d.pressPool(slot);
    QCOMPARE(int(giCurPool), slot);
    ImageView* view = d.form->pools().PoolImageView;
    view->setSelectedIndex(1);
    QCOMPARE(d.box("txtKey")->text().toUpper(), QStringLiteral("CASTLE"));
    d.box("txtTooltip")->setFocus();
    d.box("txtTooltip")->end(false);
    const QByteArray before = d.pf.readFile(file);
    QTest::keyClicks(d.box("txtTooltip"), QStringLiteral("!"));
    // While the user types, the file waits.
    QCOMPARE(d.pf.readFile(file), before);
    // Another picture: the first edit goes into the file; the second goes in when the
    // focus leaves the box.
    view->setSelectedIndex(2);
    QVERIFY(d.pf.readFile(file) != before);
    d.box("txtCommand")->setFocus();
    d.box("txtCommand")->end(false);
    QTest::keyClicks(d.box("txtCommand"), QStringLiteral("2"));
    view->setFocus();
    QCOMPARE(d.pf.readFile(file), expected);
    // The replaced file went through a work copy: nothing is left beside it (the list of
    // all pictures keeps the copy start-up made of it).
    const QStringList left = QDir(d.pf.nativeOf(QStringLiteral("C:\\Quorvane\\Pools"))).entryList(QDir::Files);
    for (const QString& name : left)
        QVERIFY2(name.endsWith(QLatin1String(".Lst")) || name.endsWith(QLatin1String(".pool"))
                || name == QLatin1String("AllPics.Lst.bak"),
            qPrintable(name));
}

void TestButtonInfoEndToEnd::poolEditIsInTheFileWhenTheWindowCloses()
{
    qvtest::ExitRecorder exits;
    Demo d;
    d.chosenPools = {kMine};
    d.pressPool(52);
    d.form->pools().PoolImageView->setSelectedIndex(1);
    d.box("txtTooltip")->setFocus();
    d.box("txtTooltip")->end(false);
    QTest::keyClicks(d.box("txtTooltip"), QStringLiteral("!"));
    QVERIFY(d.panel().poolWritePending());
    // Closed at once, before a pause in typing has written the edit.
    QVERIFY(d.form->close());
    QCOMPARE(exits.calls, 1);
    QCOMPARE(d.pf.readFile(kMine),
        QByteArray("_#Icons\\Castle.bmp:[A castle!]CASTLE;\r\n_#Icons\\Tower.bmp:[A tower]TOWER;\r\n"));
    modMain::resetExitForTests();
}

void TestButtonInfoEndToEnd::applicationPoolTakesNoEdit()
{
    Demo d;
    const QByteArray city = d.pf.readFile(kCity);
    d.pressPool(1);
    QCOMPARE(int(giCurPool), 1);
    d.form->pools().PoolImageView->setSelectedIndex(1);
    QVERIFY(d.box("txtTooltip")->isReadOnly());
    QTest::keyClicks(d.box("txtTooltip"), QStringLiteral("x"));
    d.box("txtCommand")->setText(QStringLiteral("changed"));
    QCOMPARE(d.pf.readFile(kCity), city);
    QVERIFY(!QFile::exists(d.pf.nativeOf(QStringLiteral("C:\\CC2\\city.Pool"))));
}

void TestButtonInfoEndToEnd::clearingEmptiesThePanel()
{
    Demo d;
    d.chosenPools = {kMine};
    d.pressPool(52);
    d.form->pools().PoolImageView->setSelectedIndex(1);
    QCOMPARE(d.box("txtKey")->text().toUpper(), QStringLiteral("CASTLE"));
    d.form->pools().popmnuClearPool->trigger();
    QCOMPARE(d.panel().selected(), buttoninfo::Selected::None);
    QVERIFY(d.box("txtTooltip")->text().isEmpty());

    d.pressSet(1);
    d.bar(0)->focusElement(2, false);
    QCOMPARE(d.panel().selected(), buttoninfo::Selected::IconBar);
    QVERIFY(!d.box("txtPosition")->text().isEmpty());
    d.pressSet(51);
    QCOMPARE(d.panel().selected(), buttoninfo::Selected::None);
    QVERIFY(d.box("txtPosition")->text().isEmpty());
    QTest::keyClicks(d.box("txtTooltip"), QStringLiteral("x"));
    for (int b = 0; b < 8; ++b)
        QVERIFY(!d.bar(b)->Changed());
}

void TestButtonInfoEndToEnd::splitItemPressesTheButton()
{
    Demo d;
    QAction* item = d.form->findChild<QAction*>(QStringLiteral("mnuSplitCommandLines"));
    QVERIFY(item->isEnabled());
    item->trigger();
    QCOMPARE(
        d.form->findChild<QPushButton*>(QStringLiteral("cmdSplitCommandLines"))->text(), QStringLiteral("<-- Split"));
    QCOMPARE(item->text(), QStringLiteral("Combine Co&mmand Line"));
    QVERIFY(d.box("txtCommand2")->isVisible());
    item->trigger();
    QCOMPARE(item->text(), QStringLiteral("Split Co&mmand Line"));
    QVERIFY(!d.box("txtCommand2")->isVisible());
}

void TestButtonInfoEndToEnd::typedTextsAreInTheSavedLines_data()
{
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("typed");
    for (const qvtest::ButtonTexts& t : qvtest::buttonTextsOfEveryKind())
        QTest::addRow("%s", t.name) << t.tooltip << t.command;
}

// Texts typed into the boxes of a bar button and of a custom pool's picture are in the
// set's and the pool's line exactly as typed, with no message; the panel shows them again.
// A backtick typed into the command box or the tooltip box is refused (the command lists,
// which the command scan takes both into, separate their fields with it) with one box for
// the keys typed at once into a box: the rest of the text goes in.
void TestButtonInfoEndToEnd::typedTextsAreInTheSavedLines()
{
    QFETCH(QString, tooltip);
    QFETCH(QString, typed);
    const QString command = QString(typed).remove(u'`');
    const QString typedTooltip = tooltip;
    tooltip.remove(u'`');
    Demo d;
    d.pressSet(1);
    d.bar(3)->focusElement(2, false);
    QCOMPARE(d.box("txtPosition")->text(), QStringLiteral("301"));
    retype(d.box("txtTooltip"), typedTooltip);
    // The tooltip's refusal shows before the user can go on to the command box.
    QCoreApplication::processEvents();
    retype(d.box("txtCommand"), typed);
    d.next
        = [](QDialog& dlg) { QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton); };
    d.form->findChild<QAction*>(QStringLiteral("mnuSaveSet"))->trigger();
    d.next = nullptr;
    QCOMPARE(lineStarting(d.pf.readFile(kCity), "#301,"),
        QByteArray("#301,#Icons\\Legend.bmp:[" + tooltip.toLatin1() + "]" + command.toLatin1() + ";"));
    d.bar(3)->focusElement(1, false);
    d.bar(3)->focusElement(2, false);
    QCOMPARE(d.box("txtTooltip")->text(), tooltip);
    QCOMPARE(d.box("txtCommand")->text(), command);

    d.chosenPools = {kMine};
    d.pressPool(52);
    ImageView* view = d.form->pools().PoolImageView;
    view->setSelectedIndex(1);
    QCOMPARE(d.box("txtKey")->text().toUpper(), QStringLiteral("CASTLE"));
    retype(d.box("txtTooltip"), typedTooltip);
    QCoreApplication::processEvents();
    retype(d.box("txtCommand"), typed);
    view->setSelectedIndex(2);
    QCOMPARE(lineStarting(d.pf.readFile(kMine), "_#Icons\\Castle.bmp:"),
        QByteArray("_#Icons\\Castle.bmp:[" + tooltip.toLatin1() + "]" + command.toLatin1() + ";"));
    view->setSelectedIndex(1);
    QCOMPARE(d.box("txtTooltip")->text(), tooltip);
    QCOMPARE(d.box("txtCommand")->text(), command);
    QStringList refusals;
    for (int place = 0; place < 2; ++place) {
        if (typedTooltip != tooltip)
            refusals << QStringLiteral(
                "A backtick (`) cannot be used in a tooltip: the command lists use it to separate their fields.");
        if (typed != command)
            refusals << QStringLiteral(
                "A backtick (`) cannot be used in a command: the command lists use it to separate their fields.");
    }
    QCOMPARE(d.prompts.texts(), refusals);
}

QTEST_MAIN(TestButtonInfoEndToEnd)
// A set saved while the panel shows the bar's first button: the panel still shows it, a box
// clicked shows it, and a typed edit and a command row dropped on the panel reach it, not
// the bar's last button.
void TestButtonInfoEndToEnd::editsAfterASaveReachTheButtonChosen()
{
    Demo d;
    d.pressSet(1);
    IconBar* bar = d.bar(0);
    bar->focusElement(1, false);
    QCOMPARE(d.box("txtTooltip")->text(), QStringLiteral("House"));
    const int last = bar->ButtonCount();
    const QString lastTag = bar->element(last)->tag;
    const auto save = [&d] {
        d.next = [](QDialog& dlg) {
            if (dlg.objectName() == QLatin1String("frmSaveIconBarSet"))
                dlg.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        };
        QTest::mouseClick(d.form->findChild<QPushButton*>(QStringLiteral("cmdSaveIconBarSet")), Qt::LeftButton);
        d.next = nullptr;
    };
    save();
    QCOMPARE(bar->CurrentButton(), qint16(1));
    QTest::mouseClick(d.box("txtTooltip"), Qt::LeftButton);
    QCOMPARE(d.box("txtTooltip")->text(), QStringLiteral("House"));

    retype(d.box("txtTooltip"), QStringLiteral("A house"));
    commandrow::Row row;
    row.command = QStringLiteral("CAVE");
    row.tooltip = QStringLiteral("Cave");
    d.form->removal().commandDrop().dropMode = [] { return commanddrop::Mode::Overwrite; };
    d.form->removal().commandDrop().fraButtonInfo_DragDrop(row, commanddrop::Target::Command);
    QCOMPARE(ButtonTag(bar->element(1)->tag).value(u"TIP"), QStringLiteral("A house"));
    QCOMPARE(ButtonTag(bar->element(1)->tag).value(u"CMD"), QStringLiteral("CAVE"));
    QCOMPARE(bar->element(last)->tag, lastTag);
    save();
    const QByteArray file = d.pf.readFile(kCity);
    QVERIFY2(file.contains("#0,#Icons\\House.bmp:[A house]CAVE;\r\n"), file.constData());
    QVERIFY2(file.contains("#7,#200:[City Wall]{|CMENU System\\Draw.mnc;}CITYWALL;\r\n"), file.constData());
}

#include "tst_buttoninfoendtoend.moc"
