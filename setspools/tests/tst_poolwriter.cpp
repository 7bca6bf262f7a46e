/*
 * Tests the pool writer and its save dialog against a fake host. Each test first loads a pool into
 * the view through the reader. It then writes it with poolwriter::bWriteToFile, with the quiet
 * save modFrmMain::SaveCurrentPool, or through modFrmMain::SavePool and the frmSaveIconPool
 * dialog, whose modal run the prompts' onModal hook drives by clicking its buttons. The checks
 * cover the bytes written in view order, the backup copy of an overwritten file, the questions and
 * boxes shown, write failures injected with plat::setWriteFaultForTests, and the button file and
 * status panel the window keeps. Each test sets giCurPool itself before the calls that follow.
 */
#include "poolsfixture.h"

#include "setspools/frmSaveIconPool.h"
#include "setspools/poolreader.h"
#include "setspools/poolwriter.h"

#include "files/DirFrame.h"

#include "platform/fileops.h"
#include "platform/winpath.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using pooltest::PoolsHost;

namespace {

const QString kPools = QStringLiteral("C:\\Quorvane\\Pools");
const QString kCustom = QStringLiteral("C:\\Quorvane\\Pools\\mine.pool");
const QString kBackup = QStringLiteral("C:\\Quorvane\\Backup");
// Three records in the line form: a bare name, XYZ, a picture file of the icon folder, and ARC
// with an empty tooltip. kWritten below is what the writer makes of them.
const QByteArray kPool = "_XYZ:[x]{|CMENU a;}[b]c;\r\n_#Icons\\Border.bmp:[Map Border]BORDER;\r\n_ARC:[]ARC;\r\n";
// What the writer puts down for kPool: view order (sorted by key), an empty tooltip as the
// picture's name, a bare name the library lacks as a file of the host icon folder.
const QByteArray kWritten
    = "_ARC:[ARC]ARC;\r\n_#Icons\\Border.bmp:[Map Border]BORDER;\r\n_#Icons\\XYZ.bmp:[x]{|CMENU a;}[b]c;\r\n";

// Reads a pool into the view as the current pool of the slot.
void load(PoolsHost& host, qint16 slot, const QString& file, const QByteArray& bytes = kPool)
{
    // QVERIFY and QCOMPARE here return only from this helper. A failed load is still recorded, but
    // the caller runs on.
    host.pf.writeFile(file, bytes);
    giCurPool = slot;
    QString sFile = file;
    QVERIFY(poolreader::bLoadIconPoolImages(*host.window, slot, sFile));
    // After the read, the window's slot names the file that was read.
    QCOMPARE(host.window->files[std::size_t(slot)], file);
}

// Finds the dialog's path box by its object name txtPath; gives null if there is none.
QLineEdit* pathBox(frmSaveIconPool& d) { return d.findChild<QLineEdit*>(QStringLiteral("txtPath")); }

// The save dialog of the custom pool shown, a name typed into its path box, Yes to a question.
struct TypedSave {
    // host is declared before dialog, so it is built first and can be loaded in dialog's
    // initializer. Swapping the two members would hand the dialog an unbuilt host.
    PoolsHost host;
    frmSaveIconPool dialog;
    explicit TypedSave(const QString& typed) : dialog(*loaded(host).window)
    {
        // The queued Yes answers a question the save may ask, such as the one for a new file.
        host.prompts.answers << int(modPrompt::vbYes);
        pathBox(dialog)->setText(typed);
    }
    // Loads the custom pool into slot 52 and hands the host back, so the load can run inside the
    // member initializer list before the dialog is built.
    static PoolsHost& loaded(PoolsHost& host)
    {
        load(host, 52, kCustom);
        return host;
    }
};

}  // namespace

class TestPoolWriter : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls cleanup after every test function and data row, so an injected write fault
    // never outlasts the row that set it.
    void cleanup() { plat::setWriteFaultForTests({}); }

    void writesViewOrderAfterABackup();
    void separatorAndMissingAreNotWritten();
    void question_data();
    void question();
    void failedWriteLeavesButtonAndStatus_data();
    void failedWriteLeavesButtonAndStatus();
    void quietSave_data();
    void quietSave();
    void emptyPoolQuestion_data();
    void emptyPoolQuestion();
    void dialogWidgets();
    void blankLeadsToTheSaveDialog();
    void dialogPathBox_data();
    void dialogPathBox();
    void ownFileIsRewrittenWithoutAQuestion();
    void cancelWritesNothing();
    void aNameTooLongGivesOneBoxAndTheDialogStays_data();
    void aNameTooLongGivesOneBoxAndTheDialogStays();
};

void TestPoolWriter::writesViewOrderAfterABackup()
{
    PoolsHost host;
    load(host, 52, kCustom);
    QVERIFY(poolwriter::bWriteToFile(*host.window, kCustom, QStringLiteral("mine.pool"), true));
    QCOMPARE(host.pf.readFile(kCustom), kWritten);
    // The first save backs up the file as load wrote it, kPool, under its own name in the backup
    // folder.
    QCOMPARE(host.pf.readFile(kBackup + QStringLiteral("\\mine.pool")), kPool);
    QCOMPARE(host.window->panels.value(QStringLiteral("PoolFile")), QStringLiteral("Pool: ") + kCustom);
    QVERIFY(host.prompts.boxes.isEmpty());

    // Written again, the backup holds the file as it was before this save.
    QVERIFY(poolwriter::bWriteToFile(*host.window, kCustom, QStringLiteral("mine.pool"), true));
    // The second save backs up the file as the first save left it, kWritten, and replaces the
    // older backup.
    QCOMPARE(host.pf.readFile(kBackup + QStringLiteral("\\mine.pool")), kWritten);
}

void TestPoolWriter::separatorAndMissingAreNotWritten()
{
    PoolsHost host;
    load(host, 52, kCustom, "_ARC:[a]1;\r\n_LINE:[l]2;\r\n");
    host.window->view.bAddIcon(
        QStringLiteral("Separator"), QString(), QString(), QStringLiteral("AAA"), QStringLiteral("Separator"));
    host.window->view.bAddIcon(
        QStringLiteral("#Icons\\Missing.bmp"), QString(), QString(), QStringLiteral("BBB"), QStringLiteral("Missing"));
    // The view now holds four images, but only ARC and LINE reach the file. The Separator entry
    // and the picture whose file is missing are left out.
    QCOMPARE(host.window->view.ImageCount(), 4);
    QVERIFY(poolwriter::bWriteToFile(*host.window, kCustom, QStringLiteral("mine.pool"), true));
    QCOMPARE(host.pf.readFile(kCustom), QByteArray("_ARC:[a]1;\r\n_LINE:[l]2;\r\n"));
}

void TestPoolWriter::question_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("written");
    const QString other = kPools + QStringLiteral("\\other.pool");
    const QString newFile
        = QStringLiteral("FILE: ") + other + QStringLiteral("\r\n\r\nFile Is New - Create this file?");
    const QString overwrite = QStringLiteral("FILE: ") + other + QStringLiteral("\r\n\r\nA backup will be created in ")
        + kBackup + QStringLiteral("\r\n\r\nFile exists - Overwrite this file?");
    // The own file is matched regardless of letter case, so no question is asked and the write
    // goes ahead.
    QTest::newRow("own file, other letter case: no question")
        << QStringLiteral("C:\\QUORVANE\\pools\\MINE.pool") << true << 0 << QString() << true;
    QTest::newRow("new file, Yes") << other << false << int(modPrompt::vbYes) << newFile << true;
    QTest::newRow("new file, No") << other << false << int(modPrompt::vbNo) << newFile << false;
    // Only the question for an existing file mentions the backup folder.
    QTest::newRow("existing file, Yes") << other << true << int(modPrompt::vbYes) << overwrite << true;
    QTest::newRow("existing file, No") << other << true << int(modPrompt::vbNo) << overwrite << false;
}

void TestPoolWriter::question()
{
    QFETCH(QString, target);
    QFETCH(bool, exists);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(bool, written);
    PoolsHost host;
    load(host, 52, kCustom);
    const QString name = target.mid(target.lastIndexOf(u'\\') + 1);
    // The own-file row's file already exists from load, so "old" is written only to the other
    // file.
    if (exists && !target.contains(QStringLiteral("MINE")))
        host.pf.writeFile(target, "old");
    host.prompts.answers << answer;
    // Records whether a backup already existed, so a declined save can be checked for leaving that
    // state alone.
    const bool before = plat::pathExists(kBackup + u'\\' + name);

    QCOMPARE(poolwriter::bWriteToFile(*host.window, target, name, false), written);
    QCOMPARE(host.prompts.texts(), question.isEmpty() ? QStringList() : QStringList{question});
    if (!question.isEmpty())
        QCOMPARE(host.prompts.boxes[0].style, int(modPrompt::vbQuestion | modPrompt::vbYesNo));
    // The own-file row names the file in other letter case, so its bytes are read at kCustom, the
    // spelling load wrote it under.
    const QString stored = target.contains(QStringLiteral("MINE")) ? kCustom : target;
    if (written) {
        QCOMPARE(host.pf.readFile(stored), kWritten);
        // The slot takes the target exactly as it was given, letter case included.
        QCOMPARE(host.window->files[52], target);
        QCOMPARE(host.window->panels.value(QStringLiteral("PoolFile")), QStringLiteral("Pool: ") + target);
    } else {
        // Declined: no backup copy, no change of the file, the button or the status.
        QCOMPARE(host.pf.readFile(target), exists ? QByteArray("old") : QByteArray());
        QCOMPARE(plat::pathExists(kBackup + u'\\' + name), before);
        QCOMPARE(host.window->files[52], kCustom);
    }
}

void TestPoolWriter::failedWriteLeavesButtonAndStatus_data()
{
    QTest::addColumn<bool>("backupFails");
    QTest::newRow("the write fails") << false;
    QTest::newRow("the backup copy fails") << true;
}

void TestPoolWriter::failedWriteLeavesButtonAndStatus()
{
    QFETCH(bool, backupFails);
    PoolsHost host;
    load(host, 52, kCustom);
    host.pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\target.pool"), "old target");
    const QString target = QStringLiteral("C:\\Quorvane\\Pools\\target.pool");
    const QString failing = backupFails ? kBackup + QStringLiteral("\\target.pool") : target;
    // The fault hook compares native paths, so the Windows path is mapped through nativeOf first.
    // The hook fails either the target itself or its backup copy.
    const QString native = host.pf.nativeOf(failing);
    plat::setWriteFaultForTests([native](const QString& path) { return path == native; });
    // The panels are copied so that the failed save can be shown to have left every panel as it
    // was.
    const auto panels = host.window->panels;

    QVERIFY(!poolwriter::bWriteToFile(*host.window, target, QStringLiteral("target.pool"), true));
    QCOMPARE(host.pf.readFile(target), QByteArray("old target"));
    QCOMPARE(host.window->files[52], kCustom);
    QCOMPARE(host.window->panels, panels);
    // Said in plain words, with OK alone; the error report goes to the log.
    QCOMPARE(host.prompts.texts(),
        QStringList{backupFails
                ? QStringLiteral("C:\\Quorvane\\Pools\\target.pool could not be saved: its backup copy "
                                 "C:\\Quorvane\\Backup\\target.pool could not be written, as the disk is full.\r\n\r\n"
                                 "The file on disk is unchanged, and so is its previous backup.")
                : QStringLiteral("C:\\Quorvane\\Pools\\target.pool could not be saved: the disk is full.\r\n\r\n"
                                 "The file on disk is unchanged.")});
    // The low four bits of the style hold the buttons, and they must be OK alone.
    QCOMPARE(host.prompts.boxes[0].style & 15, int(modPrompt::vbOKOnly));
    QVERIFY(host.log().contains("frmSaveIconPool.bWriteToFile"));
    // Nothing is left beside the target.
    QDir folder(host.pf.nativeOf(kPools));
    // Hidden files are listed too, so any work copy left beside the target would show up here.
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden),
        (QStringList{QStringLiteral("mine.pool"), QStringLiteral("target.pool")}));

    // The quiet save says so too.
    giCurPool = 52;
    // Pointing slot 52's button at the target makes the quiet save write there, and it fails in
    // the same way.
    host.window->files[52] = target;
    QVERIFY(!modFrmMain::SaveCurrentPool(*host.window));
    QCOMPARE(host.pf.readFile(target), QByteArray("old target"));
}

// Slots 52 and 51 rewrite their own files. Slot 0's host menu file gets a .Pool file beside it. A
// Blank or Combined Pool button writes nothing.
void TestPoolWriter::quietSave_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("buttonFile");
    QTest::addColumn<QString>("target");
    QTest::newRow("custom pool file") << 52 << kCustom << kCustom;
    QTest::newRow("list of all pictures") << 51 << PoolsHost::kAllPics << PoolsHost::kAllPics;
    QTest::newRow("host menu file: its .Pool beside it")
        << 0 << PoolsHost::kMenu << QStringLiteral("C:\\CC2\\test.Pool");
    QTest::newRow("Blank: nothing") << 52 << QStringLiteral("Blank") << QString();
    QTest::newRow("Combined Pool: nothing") << 52 << QStringLiteral("Combined Pool") << QString();
}

void TestPoolWriter::quietSave()
{
    QFETCH(int, slot);
    QFETCH(QString, buttonFile);
    QFETCH(QString, target);
    PoolsHost host;
    // Button names without a backslash are not files, so those rows load kCustom and then set the
    // button name.
    const QString file = buttonFile.contains(u'\\') ? buttonFile : kCustom;
    // The header and trailer lines around kPool do not come back: a written file holds kWritten
    // alone.
    const QByteArray original = "#ICON BARS FOLLOW:\r\n" + kPool + "&File:\r\n";
    load(host, qint16(slot), file, original);
    host.window->files[std::size_t(slot)] = buttonFile;
    // The panels are cleared so that any status seen afterwards comes from this save.
    host.window->panels.clear();

    QVERIFY(modFrmMain::SaveCurrentPool(*host.window));
    QVERIFY(host.prompts.boxes.isEmpty());
    // For Blank and Combined Pool the save still reports success, but it writes nothing, changes
    // nothing and makes no backup folder.
    if (target.isEmpty()) {
        QCOMPARE(host.pf.readFile(file), original);
        QCOMPARE(host.window->files[std::size_t(slot)], buttonFile);
        QVERIFY(host.window->panels.isEmpty());
        QVERIFY(!plat::pathExists(kBackup));
        return;
    }
    QCOMPARE(host.pf.readFile(target), kWritten);
    QCOMPARE(host.window->files[std::size_t(slot)], target);
    QCOMPARE(host.window->panels.value(QStringLiteral("PoolFile")), QStringLiteral("Pool: ") + target);
    if (target != file) {
        // The host menu file is never overwritten, and a new file needs no backup.
        QCOMPARE(host.pf.readFile(file), original);
        QVERIFY(!plat::pathExists(kBackup));
    } else {
        QCOMPARE(host.pf.readFile(kBackup + u'\\' + target.mid(target.lastIndexOf(u'\\') + 1)), original);
    }
}

void TestPoolWriter::emptyPoolQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("dialogs");
    QTest::newRow("No: no dialog") << int(modPrompt::vbNo) << 0;
    QTest::newRow("Yes: the dialog") << int(modPrompt::vbYes) << 1;
}

// A Blank custom pool with nothing loaded draws a warning. Yes opens the save dialog, which this
// hook rejects, so SavePool returns false on either answer.
void TestPoolWriter::emptyPoolQuestion()
{
    QFETCH(int, answer);
    QFETCH(int, dialogs);
    PoolsHost host;
    giCurPool = 52;
    host.window->files[52] = QStringLiteral("Blank");
    host.prompts.answers << answer;
    int shown = 0;
    host.prompts.onModal = [&shown](QDialog& d) {
        if (d.objectName() == QLatin1String("frmSaveIconPool"))
            ++shown;
        return int(QDialog::Rejected);
    };
    QVERIFY(!modFrmMain::SavePool(*host.window));
    QCOMPARE(host.prompts.texts(),
        QStringList{QStringLiteral("Warning: The custom icon pool is empty.\r\n\r\nSaving this will result in an empty "
                                   "icon pool.\r\n\r\nDo you want to save it anyway?")});
    // 0xFF keeps both the icon and the button bits of the style.
    QCOMPARE(host.prompts.boxes[0].style & 0xFF, int(modPrompt::vbCritical | modPrompt::vbYesNo));
    QCOMPARE(shown, dialogs);
}

// Building the dialog alone sets its title, flags, buttons, file mask and starting folder, and
// makes the custom pool folder when it is missing.
void TestPoolWriter::dialogWidgets()
{
    PoolsHost host;
    frmSaveIconPool d(*host.window);
    QCOMPARE(d.windowTitle(), QStringLiteral("Save Custom Icon Pool"));
    QVERIFY(!(d.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(d.findChild<QWidget*>(QStringLiteral("fraFindDir"))->property("Tag").toString(), QStringLiteral("Exit"));
    QCOMPARE(d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->text(), QStringLiteral("Save"));
    QCOMPARE(d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->text(), QStringLiteral("Cancel"));
    QCOMPARE(d.findChild<QPushButton*>(QStringLiteral("cmdHelp"))->toolTip(), QStringLiteral("Save Icon Pool Help"));
    QVERIFY(d.findChild<QWidget*>(QStringLiteral("oDir")));
    QCOMPARE(d.oDir->FileMask(), QStringLiteral("*.pool"));
    // The custom pool folder of the settings, made when missing.
    QVERIFY(plat::pathExists(kPools));
    QCOMPARE(d.oDir->FilePath().toLower(), kPools.toLower());

    qvtest::RecordedShell shell;
    QTest::mouseClick(d.cmdHelp, Qt::LeftButton);
    QCOMPARE(shell.shell().calls.size(), 1);
    // The help button calls the shell once, with the help topic in the first argument.
    QVERIFY(shell.shell().calls.first().arguments.value(0).contains(
        QStringLiteral("@TOP~Save IconBar Pool@REL~Pool;Save@RTF~RUN@")));
}

// The queue answers OK to the "Please choose a file" box and Yes to the new-file question. The
// loaded pool is not empty, so no empty-pool warning is asked.
void TestPoolWriter::blankLeadsToTheSaveDialog()
{
    PoolsHost host;
    load(host, 52, kCustom);
    host.window->files[52] = QStringLiteral("Blank");
    host.prompts.answers << int(modPrompt::vbOK) << int(modPrompt::vbYes);
    QStringList startBoxes;
    host.prompts.onModal = [&host, &startBoxes](QDialog& d) {
        auto& dialog = static_cast<frmSaveIconPool&>(d);
        startBoxes << pathBox(dialog)->text();
        // Save refuses the preset ".pool" and keeps the dialog open.
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        // -1 flags an unexpected path: the preset name was accepted, or the refusal did not give
        // exactly one box.
        if (dialog.result() == QDialog::Accepted || host.prompts.boxes.size() != 1)
            return -1;
        // "fresh.txt" takes the .pool extension and is saved as fresh.pool in the pool folder.
        pathBox(dialog)->setText(QStringLiteral("fresh.txt"));
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        return dialog.result();
    };
    QVERIFY(modFrmMain::SavePool(*host.window));
    QCOMPARE(startBoxes, QStringList{QStringLiteral(".pool")});
    const QString fresh = kPools + QStringLiteral("\\fresh.pool");
    QCOMPARE(host.prompts.texts(),
        (QStringList{QStringLiteral("Please choose a file"),
            QStringLiteral("FILE: ") + fresh.toLower() + QStringLiteral("\r\n\r\nFile Is New - Create this file?")}));
    QCOMPARE(host.pf.readFile(fresh), kWritten);
    QCOMPARE(host.window->files[52].toLower(), fresh.toLower());
}

// Names that are empty, have no dot or start with a dot are refused. Otherwise the last extension
// is replaced, so "a.b.txt" becomes "a.b.pool".
void TestPoolWriter::dialogPathBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("name without .") << QStringLiteral("mine") << QString();
    QTest::newRow("name starting with .") << QStringLiteral(".pool") << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("other extension becomes .pool") << QStringLiteral("set.mnu") << QStringLiteral("set.pool");
    QTest::newRow("two dots") << QStringLiteral("a.b.txt") << QStringLiteral("a.b.pool");
}

void TestPoolWriter::dialogPathBox()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    TypedSave save(typed);
    // bSaveToFile is called directly, without a click, so only its result and its box are checked.
    QCOMPARE(save.dialog.bSaveToFile(), !saved.isEmpty());
    if (saved.isEmpty()) {
        QCOMPARE(save.host.prompts.texts(), QStringList{QStringLiteral("Please choose a file")});
        // Refusals use an information box, with no question buttons.
        QCOMPARE(save.host.prompts.boxes[0].style & 0xFF, int(modPrompt::vbInformation));
    } else {
        QCOMPARE(save.host.pf.readFile(kPools + u'\\' + saved), kWritten);
    }
}

// The dialog starts with the current file's name, mine.pool. The hook clicks Save only if it finds
// that name, and otherwise returns -1.
void TestPoolWriter::ownFileIsRewrittenWithoutAQuestion()
{
    PoolsHost host;
    load(host, 52, kCustom);
    host.prompts.onModal = [](QDialog& d) {
        auto& dialog = static_cast<frmSaveIconPool&>(d);
        if (pathBox(dialog)->text() != QLatin1String("mine.pool"))
            return -1;
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        return dialog.result();
    };
    QVERIFY(modFrmMain::SavePool(*host.window));
    QVERIFY(host.prompts.boxes.isEmpty());
    QCOMPARE(host.pf.readFile(kCustom), kWritten);
    // Rewriting the own file asks nothing, but still backs up the bytes that were there before.
    QCOMPARE(host.pf.readFile(kBackup + QStringLiteral("\\mine.pool")), kPool);
}

// Cancel writes nothing and does not even make the backup folder.
void TestPoolWriter::cancelWritesNothing()
{
    PoolsHost host;
    load(host, 52, kCustom);
    host.prompts.onModal = [](QDialog& d) {
        auto& dialog = static_cast<frmSaveIconPool&>(d);
        QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
        return dialog.result();
    };
    QVERIFY(!modFrmMain::SavePool(*host.window));
    QVERIFY(host.prompts.boxes.isEmpty());
    QCOMPARE(host.pf.readFile(kCustom), kPool);
    QVERIFY(!plat::pathExists(kBackup));
}

// A file's name holds at most 255 bytes on the system, and the work copy the pool is written
// through adds 15 to it: a longer name is refused by one box that says so, nothing is written
// and the dialog stays open; the longest name that fits is saved.
void TestPoolWriter::aNameTooLongGivesOneBoxAndTheDialogStays_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("fits");
    QTest::newRow("300 letters") << QString(300, u'a') + QStringLiteral(".pool") << false;
    // 236 b's plus ".pool" is 241 characters, one more than the 240 left once the 15 are taken
    // from 255.
    QTest::newRow("one letter too many") << QString(236, u'b') + QStringLiteral(".pool") << false;
    // 235 c's plus ".pool" is exactly 240 characters, so it fits and is saved.
    QTest::newRow("the longest name that fits") << QString(235, u'c') + QStringLiteral(".pool") << true;
}

// A refused name leaves the dialog open and not accepted, slot 52 unchanged, mine.pool the only
// file in the folder and no backup folder.
void TestPoolWriter::aNameTooLongGivesOneBoxAndTheDialogStays()
{
    QFETCH(QString, typed);
    QFETCH(bool, fits);
    TypedSave save(typed);
    QTest::mouseClick(save.dialog.cmdOK, Qt::LeftButton);
    const QString file = kPools + u'\\' + typed;
    if (fits) {
        QCOMPARE(save.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(save.host.pf.readFile(file), kWritten);
        return;
    }
    QCOMPARE(save.host.prompts.texts(),
        QStringList{QStringLiteral("The file name is too long: it has %1 characters, and a file name can have at most "
                                   "240 (fewer with letters and signs beyond A to Z).\r\n\r\n%2...")
                        .arg(typed.size())
                        .arg(typed.left(60))});
    QCOMPARE(save.host.prompts.boxes.front().title, QStringLiteral("Name Too Long"));
    QCOMPARE(save.dialog.result(), int(QDialog::Rejected));
    QCOMPARE(save.host.window->files[52], kCustom);
    QCOMPARE(QDir(save.host.pf.nativeOf(kPools)).entryList(QDir::Files), QStringList{QStringLiteral("mine.pool")});
    QVERIFY(!plat::pathExists(kBackup));
}

// QTEST_MAIN supplies main. The moc include compiles the Q_OBJECT code of the test class declared
// here.
QTEST_MAIN(TestPoolWriter)
#include "tst_poolwriter.moc"
