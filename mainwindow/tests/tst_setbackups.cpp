/*
 * Tests the set button's right-click menu and the Sets menu for restoring a set's backup, listing
 * its missing pictures, opening its file in a text editor, and saving it after another program
 * changed its file. Each slot is data-driven. It builds the Window fixture from
 * setselectionfixture, presses the menu actions found by object name, and answers message boxes
 * through prompts.answers or modal dialogs through prompts.onModal. The checks then read the
 * recorded boxes, the set file and its backup, the bar contents, the changed flag and the Misc
 * panel.
 */
#include "setselectionfixture.h"

#include "setspools/SetSelection.h"
#include "setspools/frmSaveIconBarSet.h"
#include "services/core/texteditor.h"
#include "testsupport/rightclick.h"

#include "platform/fileops.h"
#include "platform/shell.h"

#include <QAction>
#include <QMenu>
#include <QTextEdit>

using namespace selectiontest;

namespace {

// The backup of test.mnu, kept under the program folder's Backup folder.
const QString kBackup = QStringLiteral("C:\\Quorvane\\Backup\\test.mnu");
// Two entries, K and L: after a restore from these bytes, bar 0 reads "K,L".
const QByteArray kBackupBytes = "#0,K:[k]k;\r\n#1,L:[l]l;\r\n";

}  // namespace

// Restoring the current set's backup and the missing-picture list, through the set
// button's menu and the Sets menu.
class TestSetBackups : public QObject
{
    Q_OBJECT
private slots:
    void restore_data();
    void restore();
    void missingList_data();
    void missingList();
    void openInTextEditor_data();
    void openInTextEditor();
    void openMnuFileFromTheSetButtonsMenu_data();
    void openMnuFileFromTheSetButtonsMenu();
    void aSetChangedOutsideIsSavedOverOnlyWhenTheUserSays_data();
    void aSetChangedOutsideIsSavedOverOnlyWhenTheUserSays();
};

void TestSetBackups::restore_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("bar0");

    // The question names the set title and the file; every row with a loaded set shows it first.
    const QString question = QStringLiteral("Restore previous backup of Test IconBar Set:\r\n\r\nC:\\CC2\\test.mnu?");
    QTest::newRow("with a backup, Yes: put back and read")
        << true << true << int(modPrompt::vbYes) << QStringList{question} << kBackupBytes << "K,L";
    QTest::newRow("with a backup, No: nothing")
        << true << true << int(modPrompt::vbNo) << QStringList{question} << kTestBytes << "A,B,E";
    QTest::newRow("without a backup: said so")
        << true << false << int(modPrompt::vbYes)
        << QStringList{question, QStringLiteral("No backup for C:\\CC2\\test.mnu exists, cannot restore")} << kTestBytes
        << "A,B,E";
    // With no set loaded, no box is shown, the file stays as it was and bar 0 is empty.
    QTest::newRow("nothing loaded: nothing")
        << false << true << int(modPrompt::vbYes) << QStringList() << kTestBytes << QString();
}

void TestSetBackups::restore()
{
    QFETCH(bool, loaded);
    QFETCH(bool, backup);
    QFETCH(int, answer);
    QFETCH(QByteArray, file);
    QFETCH(QString, bar0);
    Window w;
    if (backup)
        w.pf.writeFile(kBackup, kBackupBytes);
    if (loaded) {
        // Loads the test set and edits bar 0, so the set is changed before the restore.
        w.showTest();
        w.editBar0();
    }
    w.prompts.answers = {answer};
    w.press(giCurSet, Qt::RightButton);
    auto* menu = w.form->findChild<QMenu*>(QStringLiteral("mnuRightClickSetMenu"));
    // The menu is hidden and its action is triggered directly, so no popup stays open during the
    // restore.
    menu->hide();
    menu->findChild<QAction*>(QStringLiteral("mnuRestoreSetBackup"))->trigger();

    QTEST(w.prompts.texts(), "boxes");
    QCOMPARE(w.pf.readFile(kTest), file);
    QCOMPARE(w.places(0), bar0);
    // The restored set is what the file holds: nothing to save.
    QCOMPARE(w.changed(), loaded && file != kBackupBytes);
    QVERIFY(!gbAutoClear);
    // A restore keeps the file it replaced as the backup: a second restore undoes it.
    const bool restored = loaded && backup && answer == modPrompt::vbYes;
    // A restore swaps the files: the backup then holds the old test.mnu bytes. Without a restore,
    // the backup keeps what it held, or stays absent.
    QCOMPARE(w.pf.readFile(kBackup), restored ? kTestBytes : backup ? kBackupBytes : QByteArray());
}

void TestSetBackups::missingList_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("misc");
    QTest::addColumn<QString>("window");

    // Slot 51 is never selected (see missingList), so no set is loaded and the panel keeps "as
    // before".
    QTest::newRow("nothing loaded") << 51 << "No IconBar Set is currently loaded"
                                    << "as before" << QString();
    QTest::newRow("nothing missing") << 1 << "There are no icon pictures missing from C:\\CC2\\other.mnu" << QString()
                                     << QString();
    QTest::newRow("two missing") << 0 << QString() << "Set Missing: [2] Icons"
                                 << "SET:  Test\nFILE: C:\\CC2\\test.mnu\n\nThe following 2 picture files were not "
                                    "found: \n#Icons\\Gone.bmp\nLost\n\nMissing pictures are replaced with the 'X' "
                                    "symbol.\nThe CC2 IconBars may work fine.\n\nTo see the proper pictures use 'Add "
                                    "Icons' to add these to a Pool, then reload this set, or copy the picture from a "
                                    "pool in which it exists.";
}

void TestSetBackups::missingList()
{
    QFETCH(int, slot);
    QFETCH(QString, box);
    QFETCH(QString, misc);
    QFETCH(QString, window);
    Window w;
    // The library named here is never written.
    gsPicDll = QStringLiteral("C:\\CC2\\pics.dll");
    // The pictures of the sets are there, but for two of test.mnu.
    for (const char* name : {"O", "P", "A"})
        w.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\%1.bmp").arg(QLatin1String(name)), bmpFile());
    // test.mnu has three pictures: A.bmp exists, while Gone.bmp and Lost do not. That gives the
    // two missing entries of the report. Both pictures of other.mnu exist.
    w.pf.writeFile(kTest, "#0,#Icons\\A.bmp:[a]a;\r\n#1,#Icons\\Gone.bmp:[g]g;\r\n#100,Lost:[l]l;\r\n");
    w.pf.writeFile(kOther, "#0,#Icons\\O.bmp:[o]o;\r\n#1,#Icons\\P.bmp:[p]p;\r\n");
    if (slot != 51)
        w.select(qint16(slot));
    // The panel text set here shows which rows leave the panel alone.
    w.form->setMiscStatus(QStringLiteral("as before"));
    w.prompts.boxes.clear();
    QString shown;
    QString title;
    // Records the dialog's title and the plain text of its rtfMain editor, then accepts the
    // dialog.
    w.prompts.onModal = [&](QDialog& d) {
        title = d.windowTitle();
        shown = d.findChild<QTextEdit*>(QStringLiteral("rtfMain"))->toPlainText();
        return int(QDialog::Accepted);
    };
    w.form->findChild<QAction*>(QStringLiteral("mnuSetMissingIcons"))->trigger();

    QCOMPARE(w.prompts.texts(), box.isEmpty() ? QStringList() : QStringList{box});
    if (!box.isEmpty())
        QCOMPARE(w.prompts.boxes.front().style & modPrompt::vbInformation, int(modPrompt::vbInformation));
    QCOMPARE(w.panel(QStringLiteral("Misc")), misc);
    QCOMPARE(shown, window);
    if (!window.isEmpty())
        QCOMPARE(title, QStringLiteral("Missing Pictures"));
}

void TestSetBackups::openInTextEditor_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("opened");
    QTest::newRow("the set's file") << kTest << true;
    // A button file of "blank", in any mix of cases, calls no shell at all.
    QTest::newRow("Blank, in any case") << "bLaNk" << false;
}

void TestSetBackups::openInTextEditor()
{
    QFETCH(QString, file);
    QFETCH(bool, opened);
    Window w;
    qvtest::RecordedShell shell;
    w.showTest();
    w.form->setsWindow().setSetButtonFile(0, file);
    w.form->findChild<QAction*>(QStringLiteral("mnuOpenMnuSetFile"))->trigger();
    QCOMPARE(shell.shell().calls.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(shell.shell().calls.front().program, kTest);
}

void TestSetBackups::openMnuFileFromTheSetButtonsMenu_data()
{
    QTest::addColumn<bool>("editor");  // the desktop has a program for text files
    QTest::addColumn<bool>("starts");  // and it starts
    QTest::addColumn<QString>("box");  // "" none, "no editor" or "error report"
    QTest::newRow("opened in the editor") << true << true << QString();
    QTest::newRow("no editor: said so, naming the file") << false << false << "no editor";
    QTest::newRow("an editor that does not start: reported") << true << false << "error report";
}

// "Open Mnu File (Notepad)" chosen in the set button's right-click menu opens the current
// set's file as the pool button's item does, and says so when it cannot.
void TestSetBackups::openMnuFileFromTheSetButtonsMenu()
{
    QFETCH(bool, editor);
    QFETCH(bool, starts);
    QFETCH(QString, box);
    Window w;
    qvtest::RecordedShell shell;
    // textEditor says whether the desktop has a text editor; result says whether starting it
    // succeeds.
    shell.shell().textEditor = editor;
    shell.shell().result = starts;
    w.showTest();
    // Taken before the action, so that only the log lines this action writes are compared.
    const QString logBefore = w.log();

    // A real right-click through the helper; the menu must be on screen before its item is
    // clicked.
    qvtest::rightClick(w.setButton(0));
    auto* menu = w.form->findChild<QMenu*>(QStringLiteral("mnuRightClickSetMenu"));
    QVERIFY(menu->isVisible());
    auto* item = menu->findChild<QAction*>(QStringLiteral("mnuOpenMnuSetFile"));
    QCOMPARE(item->text(), QStringLiteral("Open Mnu File (Notepad)"));
    QVERIFY(qvtest::clickMenuItem(menu, item));

    QCOMPARE(shell.shell().calls.size(), 1);
    QCOMPARE(shell.shell().calls.front().kind, QStringLiteral("edit"));
    QCOMPARE(shell.shell().calls.front().program, kTest);
    const QString logged = w.log().mid(logBefore.size());
    if (box.isEmpty()) {
        QVERIFY2(w.prompts.boxes.isEmpty(), qPrintable(w.prompts.texts().join(u'|')));
        QVERIFY2(logged.isEmpty(), qPrintable(logged));
    } else if (box == QLatin1String("no editor")) {
        // The file is there: the box names it where it lies on this machine.
        const QString native = w.pf.nativeOf(kTest);
        QVERIFY(QFile::exists(native));
        QCOMPARE(w.prompts.texts(), QStringList{services::noTextEditorText(QStringLiteral("the file"), native)});
        QCOMPARE(w.prompts.boxes.constFirst().style & 0xff, int(modPrompt::vbInformation));
        QVERIFY2(logged.contains(native), qPrintable(logged));
    } else {
        QCOMPARE(w.prompts.boxes.size(), 1);
        const QString text = w.prompts.boxes.constFirst().text;
        // The error report must carry the routine name, error code 53 and the file, both in the
        // box and in the log.
        for (const QString& part : {QStringLiteral("[modFrmMain.OpenFileInNotepad]"),
                 QStringLiteral("Error Code [53]"), kTest})
            QVERIFY2(text.contains(part) && logged.contains(part), qPrintable(text + QLatin1Char('|') + logged));
    }
}

void TestSetBackups::aSetChangedOutsideIsSavedOverOnlyWhenTheUserSays_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("unchanged: no question") << false << 0 << true;
    QTest::newRow("changed, Save anyway") << true << int(modPrompt::vbOK) << true;
    QTest::newRow("changed, Cancel") << true << int(modPrompt::vbCancel) << false;
}

// The set read through the strip, edited, and saved with Save Set: when another program
// (the host, a text editor) wrote its file meanwhile, the save asks first. Cancel writes
// nothing and keeps the edit; Save anyway writes the set and keeps the file it replaced
// as the backup.
void TestSetBackups::aSetChangedOutsideIsSavedOverOnlyWhenTheUserSays()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, written);
    Window w;
    w.showTest();
    w.editBar0();
    // Another program's write, one entry longer than the loaded set.
    const QByteArray outside = kTestBytes + "#200,X:[x]x;\r\n";
    if (changed)
        w.pf.writeFile(kTest, outside);
    const QByteArray before = w.pf.readFile(kTest);
    // Presses OK in the save dialog; any other dialog is handled by the fixture's answer.
    w.prompts.onModal = [&w](QDialog& d) {
        if (auto* save = qobject_cast<frmSaveIconBarSet*>(&d)) {
            QTest::mouseClick(save->cmdOK, Qt::LeftButton);
            return 0;
        }
        return w.answer(d);
    };
    w.prompts.boxes.clear();
    // The question comes first, then the box about the library.
    w.prompts.answers = {changed ? answer : int(modPrompt::vbOK), modPrompt::vbOK};
    w.form->findChild<QAction*>(QStringLiteral("mnuSaveSet"))->trigger();

    // The questions the save asked (the picture library of this host cannot be read, which
    // the save says too); the file as the save dialog's picker spells it.
    QList<modPrompt::MsgBoxCall> questions;
    // Keeps only the changed-file questions, which start with "FILE: ".
    for (const modPrompt::MsgBoxCall& box : std::as_const(w.prompts.boxes))
        if (box.text.startsWith(QLatin1String("FILE: ")))
            questions << box;
    if (changed) {
        QCOMPARE(questions.size(), 1);
        // The path is in lower case, as the save dialog's picker spells it.
        QCOMPARE(questions.front().text,
            QStringLiteral("FILE: c:\\cc2\\test.mnu\r\n\r\nThis file has changed since it was loaded: another "
                           "program (or another copy of Quorvane) has written it.\r\n\r\nSave anyway replaces those "
                           "changes; the file as it is now becomes the backup. Cancel saves nothing."));
        QCOMPARE(questions.front().buttonTexts, (QStringList{QStringLiteral("Save anyway"), QStringLiteral("Cancel")}));
    } else {
        QVERIFY(questions.isEmpty());
    }
    if (written) {
        // The saved file carries the edit from editBar0. The backup holds the bytes that were on
        // disk just before the save, and the set is no longer marked as changed.
        QVERIFY(w.pf.readFile(kTest).contains(":[e]e;"));
        QCOMPARE(w.pf.readFile(kBackup), before);
        QVERIFY(!w.changed());
    } else {
        // On Cancel, the outside write survives, no backup is made, and the edit is still pending.
        QCOMPARE(w.pf.readFile(kTest), outside);
        QVERIFY(!plat::pathExists(kBackup));
        QVERIFY(w.changed());
    }
}

QTEST_MAIN(TestSetBackups)
#include "tst_setbackups.moc"
