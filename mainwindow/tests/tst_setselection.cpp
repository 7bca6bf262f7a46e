/*
 * Tests the main window's set selection through the fixture's Window. Each test sets the globals
 * it depends on after the Window exists: gbAskToOverwriteChanges, gbAutoClear, bStartingUp and the
 * selection's guard flags. It then queues answers for the prompt seam and the fixture's dialog
 * answers, selects or presses a set button, and compares giCurSet, the pressed button, bar 0's
 * places, the changed flag, the MnuFile panel and the questions asked. In these tests slot 0 is
 * the Test set that showTest shows, slot 1 reads kOther, slot 51 clears to Blank and slot 52 goes
 * through the custom set picker.
 */
#include "setselectionfixture.h"

#include "mainwindow/modMainStartup.h"
#include "platform/fileops.h"
#include "setspools/SetSelection.h"

#include <QAction>
#include <QMenu>

using namespace selectiontest;

namespace {

// Asked when slot 51 would clear a changed set; the compare is exact, so the CRLF pairs between
// its three parts must match.
const QString kChangedClear = QStringLiteral(
    "You have changed your current IconBar Set.\r\n\r\nIf you clear the IconBar Set your changes will be lost.\r\n\r\n"
    "Do you really want to clear the IconBar Set?");
// Asked when another set would be loaded over a changed one.
const QString kChangedLoad
    = QStringLiteral("You have changed your current IconBar Set.\r\n\r\nIf you load a new IconBar Set your changes "
                     "will be lost.\r\n\r\nDo you really want to load a new IconBar Set?");

}  // namespace

// The set selection of the main window through its public members, with the questions
// answered through the prompt seams and the dialogs' own controls.
class TestSetSelection : public QObject
{
    Q_OBJECT
private slots:
    void changedQuestion_data();
    void changedQuestion();
    void loadMode_data();
    void loadMode();
    void failedReadLeavesTheBars_data();
    void failedReadLeavesTheBars();
    void overFullSetIsLoadedUpToItsFullBar_data();
    void overFullSetIsLoadedUpToItsFullBar();
    void lineWithoutAPositionIsSkipped();
    void customChoiceLoads();
    void startingUpDoesNothing();
    void reloadGuardDropsTheSelection();
    void setButtonMenu_data();
    void setButtonMenu();
    void exitAsksAboutTheSet();
};

void TestSetSelection::changedQuestion_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("ask");  // [MAIN] AskToOverwriteChanges
    // The slot passed to select; 51 clears the bars instead of loading a set.
    QTest::addColumn<int>("slot");
    // Rows that expect no question carry 0 here; their empty asked column proves nothing was
    // asked.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("asked");
    // The expected giCurSet afterwards, which is also the number the pressed set button must show.
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("bar0");
    QTest::addColumn<QString>("mnuFile");

    const QString loaded = QStringLiteral("IconBar Set: ") + kTest;
    const QString blank = QStringLiteral("IconBar Set: Blank");
    QTest::newRow("51 with nothing loaded: only the status")
        << false << false << true << 51 << 0 << QString() << 51 << QString() << blank;
    QTest::newRow("51 on a changed set, No: nothing changes")
        << true << true << true << 51 << int(modPrompt::vbNo) << kChangedClear << 0 << "A,B,E" << loaded;
    QTest::newRow("51 on a changed set, Yes: cleared")
        << true << true << true << 51 << int(modPrompt::vbYes) << kChangedClear << 51 << QString() << blank;
    QTest::newRow("51 on an unchanged set: cleared without a question")
        << true << false << true << 51 << 0 << QString() << 51 << QString() << blank;
    // With the option off, a changed set is cleared at once: no question, no kept edits.
    QTest::newRow("51 on a changed set, not asking: cleared")
        << true << true << false << 51 << 0 << QString() << 51 << QString() << blank;
    QTest::newRow("another set on a changed set, No: nothing changes")
        << true << true << true << 1 << int(modPrompt::vbNo) << kChangedLoad << 0 << "A,B,E" << loaded;
}

void TestSetSelection::changedQuestion()
{
    QFETCH(bool, loaded);
    QFETCH(bool, edited);
    QFETCH(bool, ask);
    QFETCH(int, slot);
    QFETCH(int, answer);
    QFETCH(QString, asked);
    QFETCH(int, current);
    QFETCH(QString, bar0);
    QFETCH(QString, mnuFile);
    Window w;
    gbAskToOverwriteChanges = ask;
    gbAutoClear = true;
    if (loaded)
        w.showTest();
    if (edited)
        w.editBar0();
    // The answer is queued on every row, so a row whose question is wrongly asked still gets an
    // answer and fails on the texts compare instead of hanging.
    w.prompts.answers = {answer};
    w.select(qint16(slot));

    QCOMPARE(w.prompts.texts(), asked.isEmpty() ? QStringList() : QStringList{asked});
    // vbSystemModal is masked out so the check holds with or without it; what must hold is a
    // Yes/No box with the question icon.
    if (!asked.isEmpty())
        QCOMPARE(
            w.prompts.boxes.front().style & ~int(modPrompt::vbSystemModal), modPrompt::vbYesNo | modPrompt::vbQuestion);
    QCOMPARE(giCurSet, qint16(current));
    QCOMPARE(w.pressed(), QString::number(current));
    QCOMPARE(w.places(0), bar0);
    // A kept set stays changed after the edit; a clear never leaves it changed, e.g. row "51 on a
    // changed set, Yes" expects false.
    QCOMPARE(w.changed(), edited && current != 51);
    QCOMPARE(w.panel(QStringLiteral("MnuFile")), mnuFile);
    // The window is greyed while a selection runs, so each path, including No, must enable it
    // again.
    QVERIFY(w.form->isEnabled());
}

void TestSetSelection::loadMode_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("autoClear");
    // 0 clears, 1 merges on top, 2 merges at the bottom, as the rows below show.
    QTest::addColumn<int>("mode");  // the load mode question's answer; -1 Cancel
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("bar0");
    QTest::addColumn<bool>("changed");

    // With nothing shown there is nothing to merge into, so the mode is never asked and the other
    // set's O,P appears alone.
    QTest::newRow("nothing loaded: no question") << false << false << 0 << 0 << 1 << "O,P" << false;
    // AutoClear skips the question, so mode 2 is never used and O,P replaces A,B.
    QTest::newRow("AutoClear: replaced without a question") << true << true << 2 << 0 << 1 << "O,P" << false;
    QTest::newRow("clear") << true << false << 0 << 1 << 1 << "O,P" << false;
    // Top puts the loaded O,P before the shown A,B; bottom puts them after.
    QTest::newRow("top: merged and changed") << true << false << 1 << 1 << 1 << "O,P,A,B" << true;
    QTest::newRow("bottom: merged and changed") << true << false << 2 << 1 << 1 << "A,B,O,P" << true;
    QTest::newRow("cancel: the set stays") << true << false << -1 << 1 << 0 << "A,B" << false;
}

void TestSetSelection::loadMode()
{
    QFETCH(bool, loaded);
    QFETCH(bool, autoClear);
    QFETCH(int, mode);
    QFETCH(int, questions);
    QFETCH(int, current);
    QFETCH(QString, bar0);
    QFETCH(bool, changed);
    Window w;
    if (loaded)
        w.showTest();
    gbAutoClear = autoClear;
    w.answers.mode = mode;
    w.select(1);

    QCOMPARE(w.answers.modeQuestions, questions);
    QCOMPARE(giCurSet, qint16(current));
    QCOMPARE(w.pressed(), QString::number(current));
    // giPrevSet records what was shown before the selection, even when Cancel keeps it: 0 with the
    // Test set, 51 with nothing.
    QCOMPARE(giPrevSet, qint16(loaded ? 0 : 51));
    QCOMPARE(w.places(0), bar0);
    QCOMPARE(w.changed(), changed);
    QCOMPARE(w.panel(QStringLiteral("MnuFile")), QStringLiteral("IconBar Set: ") + (current == 1 ? kOther : kTest));
    // The load-on-top flag must be reset after every mode, so a top merge does not leak into the
    // next load.
    QVERIFY(!gbLoadOnTop);
    QVERIFY(w.form->isEnabled());
    // A merged set asks before it is lost.
    if (changed) {
        // A merge leaves unsaved changes, so clearing it asks; No keeps slot 1.
        w.prompts.boxes.clear();
        w.prompts.answers = {int(modPrompt::vbNo)};
        w.select(51);
        QCOMPARE(w.prompts.texts().value(0), kChangedClear);
        QCOMPARE(giCurSet, qint16(1));
    }
}

void TestSetSelection::failedReadLeavesTheBars_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("choice");  // how the custom set picker is answered

    // Replace clears the bars before the read, top mode fills them part way: either way the
    // bars come back whole.
    for (const int mode : {0, 1}) {
        // Four failures for each of replace and top: eight rows in all.
        const char* m = mode == 0 ? "replace" : "top";
        QTest::addRow("%s, custom choice cancelled", m) << 52 << mode << "cancel";
        QTest::addRow("%s, custom picker closed", m) << 52 << mode << "close";
        QTest::addRow("%s, a folder without a file", m) << 52 << mode << "folder";
        QTest::addRow("%s, a missing application file", m) << 1 << mode << QString();
    }
}

void TestSetSelection::failedReadLeavesTheBars()
{
    QFETCH(int, slot);
    QFETCH(int, mode);
    QFETCH(QString, choice);
    Window w;
    // The empty folder the "folder" row's picker returns, so the custom read finds no file.
    w.pf.makeFolder(QStringLiteral("C:\\Quorvane\\Sets\\Empty"));
    w.showTest();
    w.editBar0();
    // A known earlier custom file, so the test can show that a failed pick leaves it unchanged.
    gsCustomSetFile = QStringLiteral("C:\\Quorvane\\Sets\\earlier.mnu");
    if (slot == 1)
        plat::deleteFile(kOther);
    w.answers.mode = mode;
    w.answers.pickerCancel = choice == QLatin1String("cancel");
    w.answers.pickerClose = choice == QLatin1String("close");
    if (choice == QLatin1String("folder"))
        w.answers.pickerFolder = QStringLiteral("C:\\Quorvane\\Sets\\Empty");
    // The whole state before the selection; comparing it after proves the bars are restored as a
    // whole, not only bar 0.
    const QString before = w.dump();
    const QString customButton = w.form->setsWindow().setButtonFile(52);
    // Yes to the changed question lets the selection go on to the read that fails.
    w.prompts.answers = {int(modPrompt::vbYes)};

    w.select(qint16(slot));

    QCOMPARE(w.dump(), before);
    QCOMPARE(w.places(0), QStringLiteral("A,B,E"));
    QVERIFY(w.bar(0)->Changed());
    QCOMPARE(giCurSet, qint16(0));
    QCOMPARE(w.pressed(), QStringLiteral("0"));
    QCOMPARE(giPrevSet, qint16(0));
    QCOMPARE(gsCustomSetFile, QStringLiteral("C:\\Quorvane\\Sets\\earlier.mnu"));
    QCOMPARE(w.form->setsWindow().setButtonFile(52), customButton);
    QCOMPARE(w.panel(QStringLiteral("MnuFile")), QStringLiteral("IconBar Set: ") + kTest);
    QVERIFY(!gbLoadOnTop);
    QVERIFY(w.form->isEnabled());
    // The edits are still unsaved: the next selection asks about them.
    w.prompts.boxes.clear();
    w.prompts.answers = {int(modPrompt::vbNo)};
    w.select(51);
    QCOMPARE(w.prompts.texts().value(0), kChangedClear);
}

void TestSetSelection::overFullSetIsLoadedUpToItsFullBar_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("fromBlank");  // no set shown before, else the Test set
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("stopLine");
    QTest::addColumn<int>("notRead");  // button lines from the stop line on
    QTest::addColumn<QString>("places");  // bar 0's first and last places when the read stopped

    // n buttons of bar 0, their positions 0 to 99 and again.
    const auto buttons = [](int n) {
        // Line i has position i % 100 and caption f<i>, so 49 buttons take positions 0 to 48, and
        // 100,000 wrap back to 0 after 99.
        QByteArray out;
        for (int i = 0; i < n; ++i)
            out += "#" + QByteArray::number(i % 100) + ",#Icons\\F.bmp:[f" + QByteArray::number(i) + "]f;\r\n";
        return out;
    };
    // A bar holds 48 buttons, so line #48, the 49th, meets the full bar; it alone is unread and
    // the message says 0 lines after it.
    QTest::newRow("49 buttons on a bar, nothing shown before")
        << buttons(49) << true << 0 << "#48,#Icons\\F.bmp:[f48]f;" << 1 << "F,F";
    QTest::newRow("49 buttons on a bar, in place of a set")
        << buttons(49) << false << 0 << "#48,#Icons\\F.bmp:[f48]f;" << 1 << "F,F";
    // The Test set's A and B already take two places, so only 46 file lines fit; #46, #47 and #48
    // are unread, and the bar ends with B.
    QTest::newRow("on top of a set with two buttons on that bar")
        << buttons(49) << false << 1 << "#46,#Icons\\F.bmp:[f46]f;" << 3 << "F,B";
    // The read stops at line #48 as before, leaving 100000 - 48 = 99952 lines unread, of which the
    // message counts 99951 after the stop line.
    QTest::newRow("100,000 buttons") << buttons(100000) << true << 0 << "#48,#Icons\\F.bmp:[f48]f;" << 100000 - 48
                                     << "F,F";
    // The first line, at position 99, stops the read at once; both lines stay unread.
    QTest::newRow("a first line far along its bar")
        << QByteArray("#99,A:[a]a;\r\n#100,B:[b]b;\r\n") << true << 0 << "#99,A:[a]a;" << 2 << "-,-";
}

// A set file with more buttons for a bar than a bar holds is loaded up to the line that
// met the full bar; one message names the file, the bar and that line, and the log keeps it.
void TestSetSelection::overFullSetIsLoadedUpToItsFullBar()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, fromBlank);
    QFETCH(int, mode);
    QFETCH(QString, stopLine);
    QFETCH(int, notRead);
    QFETCH(QString, places);
    Window w;
    w.pf.writeFile(kOther, file);
    // The buttons' picture (a merge asks about a missing one at every button).
    w.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\F.bmp"), bmpFile());
    if (!fromBlank)
        w.showTest();
    w.answers.mode = mode;

    w.select(1);

    QCOMPARE(giCurSet, qint16(1));
    QCOMPARE(w.panel(QStringLiteral("MnuFile")), QStringLiteral("IconBar Set: ") + kOther);
    QCOMPARE(w.pressed(), QStringLiteral("1"));
    QCOMPARE(w.bar(0)->ButtonCount(), 48);
    const QStringList shown = w.places(0).split(u',');
    QCOMPARE(shown.first() + u',' + shown.last(), places);
    // The Test set's bar 1 stays under a set loaded on top; nothing of the file reaches it.
    QCOMPARE(w.bar(1)->ButtonCount(), mode == 1 ? 1 : 0);
    for (int b = 2; b < 8; ++b)
        QCOMPARE(w.bar(b)->ButtonCount(), 0);
    QCOMPARE(w.changed(), mode != 0);
    QCOMPARE(w.prompts.boxes.size(), 1);
    const QString text = w.prompts.texts().constFirst();
    QVERIFY2(text.startsWith(QStringLiteral("IconBar Set: ") + kOther + QStringLiteral("\r\n")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral(" IconBar (bar 0) holds no more than 48 buttons")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\r\n") + stopLine + QStringLiteral("\r\n")), qPrintable(text));
    // The message counts the lines after the stop line: with notRead 3 it says 2.
    QVERIFY2(
        text.contains(QStringLiteral("That line and the %1 button line(s) after it are not loaded").arg(notRead - 1)),
        qPrintable(text));
    QVERIFY(w.log().contains(stopLine));
}

// A button line without a position is skipped and logged as the other unsound lines are;
// the rest of the set loads.
void TestSetSelection::lineWithoutAPositionIsSkipped()
{
    Window w;
    // The middle line has no number after #, so only O and P load, at positions 0 and 1.
    w.pf.writeFile(kOther, "#0,O:[o]o;\r\n#,ARC:[g]G;\r\n#1,P:[p]p;\r\n");
    w.select(1);
    QCOMPARE(giCurSet, qint16(1));
    QCOMPARE(w.places(0), QStringLiteral("O,P"));
    // A skipped line only goes to the log; no box is shown.
    QCOMPARE(w.prompts.texts(), QStringList());
    QVERIFY(w.log().contains(
        QStringLiteral("1 button line(s) of C:\\CC2\\other.mnu skipped; the first: #,ARC:[g]G; (no position)")));
}

void TestSetSelection::customChoiceLoads()
{
    Window w;
    w.pf.writeFile(QStringLiteral("C:\\Quorvane\\Sets\\mine.mnu"), "#0,M:[m]m;\r\n");
    // The picker answers with a name inside the sets folder, and the load takes the file from
    // there.
    w.answers.pickerFile = QStringLiteral("mine.mnu");
    w.select(52);
    QCOMPARE(w.answers.pickers, 1);
    QCOMPARE(w.answers.pickerTitle, QStringLiteral("Choose Custom IconBar Set"));
    QCOMPARE(giCurSet, qint16(52));
    QCOMPARE(w.places(0), QStringLiteral("M"));
    // Compared in lower case, as the stored path's case may differ from the one written.
    QCOMPARE(gsCustomSetFile.toLower(), QStringLiteral("c:\\quorvane\\sets\\mine.mnu"));
    QCOMPARE(w.form->setsWindow().setButtonFile(52).toLower(), QStringLiteral("c:\\quorvane\\sets\\mine.mnu"));
    // The chosen file's folder is kept in the SETS section as CustomSetDir.
    QCOMPARE(modIniUtil::sGetStringFromIni(QStringLiteral("CustomSetDir"), QString(), QStringLiteral("SETS")).toLower(),
        QStringLiteral("c:\\quorvane\\sets"));
}

void TestSetSelection::startingUpDoesNothing()
{
    Window w;
    // While starting up a selection reads nothing, so giCurSet stays at 51 and the window is
    // enabled.
    bStartingUp = true;
    w.select(0);
    QCOMPARE(giCurSet, qint16(51));
    QCOMPARE(w.places(0), QString());
    QVERIFY(w.form->isEnabled());
    // The start-up restore itself reads.
    w.form->sets().selection().mbStartupSetLoad = true;
    w.select(0);
    QCOMPARE(giCurSet, qint16(0));
    QCOMPARE(w.places(0), QStringLiteral("A,B"));
}

void TestSetSelection::reloadGuardDropsTheSelection()
{
    Window w;
    // With this guard false the selection is dropped: no read, and the window is not left greyed.
    w.form->sets().selection().mbIconBarSet_Reload = false;
    w.select(0);
    QCOMPARE(giCurSet, qint16(51));
    QVERIFY(w.form->isEnabled());
}

void TestSetSelection::setButtonMenu_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<bool>("pops");
    QTest::addColumn<bool>("restoreEnabled");
    // Only the current set's button pops its menu with Restore enabled; another set's button pops
    // nothing; 51 with nothing loaded pops the menu with Restore disabled.
    QTest::newRow("the current set's button") << true << 0 << true << true;
    QTest::newRow("another set's button") << true << 1 << false << false;
    QTest::newRow("51, nothing loaded") << false << 51 << true << false;
}

void TestSetSelection::setButtonMenu()
{
    QFETCH(bool, loaded);
    QFETCH(int, pressed);
    QFETCH(bool, pops);
    QFETCH(bool, restoreEnabled);
    Window w;
    if (loaded)
        w.showTest();
    w.press(pressed, Qt::RightButton);
    auto* menu = w.form->findChild<QMenu*>(QStringLiteral("mnuRightClickSetMenu"));
    QVERIFY(menu);
    QCOMPARE(menu->isVisible(), pops);
    if (pops)
        QCOMPARE(menu->findChild<QAction*>(QStringLiteral("mnuRestoreSetBackup"))->isEnabled(), restoreEnabled);
    menu->hide();
    // A right click never selects: giCurSet is what it was before.
    QCOMPARE(giCurSet, qint16(loaded ? 0 : 51));
}

void TestSetSelection::exitAsksAboutTheSet()
{
    Window w;
    // The recorder counts the program's exit calls, and the reset clears modMain's exit state so
    // Cleanup runs from the start.
    qvtest::ExitRecorder exits;
    modMain::resetExitForTests();
    w.showTest();
    w.editBar0();
    w.prompts.answers = {int(modPrompt::vbNo)};
    // No keeps the changes, and the program.
    QVERIFY(!modMain::Cleanup(QStringLiteral("test")));
    QCOMPARE(exits.calls, 0);
    QCOMPARE(w.prompts.texts(),
        QStringList{QStringLiteral("You have changed your current IconBar Set.\r\n\r\nIf you exit your changes will be "
                                   "lost.\r\n\r\nDo you really want to exit?")});
}

QTEST_MAIN(TestSetSelection)
#include "tst_setselection.moc"
