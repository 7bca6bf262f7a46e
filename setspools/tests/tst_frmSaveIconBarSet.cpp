/*
 * Tests the icon bar set save dialog and the quiet save path against a fake host and a scratch
 * program folder, checking the bytes written, the prompts shown and the host calls made. Host
 * serves the bars' button tags, bar names and set files, and records which set was made current
 * and how often the changed flag was cleared. Fixture lays out the settings file, the host folder
 * and a one-picture library, and scripts answers for the base menu chooser and the folder picker.
 * Each test builds a Fixture, sets any globals it needs, then calls bWriteToFile, bSaveToFile, a
 * button press or a modFrmMain entry and compares the results. Globals such as giCurSet and
 * gMsgHandler outlive a test, so the tests that set them put them back.
 */
#include "setspools/SetWriterHost.h"
#include "setspools/frmChooseMenu.h"
#include "setspools/frmSaveIconBarSet.h"
#include "setspools/modFrmMainSetWriter.h"

#include "files/DirFrame.h"
#include "files/filesglobals.h"
#include "files/frmDir.h"
#include "platform/fileops.h"
#include "platform/knowncontent.h"
#include "platform/winpath.h"
#include "services/core/globals.h"
#include "testsupport/dibbuilder.h"
#include "testsupport/pebuilder.h"
#include "testsupport/qvtest.h"

#include "setspools/modFrmMainSaveSet.h"

#include "services/core/CMessageHandler.h"
#include "services/core/modIniUtil.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <QTest>

#include <array>

namespace {

// The target most tests save. The settings file below gives relative BackupDir and WorkDir values,
// and the expected paths show that they resolve under C:\Quorvane.
const QString kTarget = QStringLiteral("C:\\CC2\\fcw32.mnu");
const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");
// Where the target's previous bytes go before they are overwritten; a test that makes no backup
// checks that this path stays absent.
const QString kBackup = QStringLiteral("C:\\Quorvane\\Backup\\fcw32.mnu");
// Mixes plain menu lines with lines starting with '#'. The save splits it: "#LATE:" goes to the
// _TOP work file and "Menu", the empty line and "End" go to the _BOT work file, as
// savingOverItselfKeepsHeaderAndMenuLines checks.
const QByteArray kOld = "Menu\r\n\r\n#7,OLD:[o]z;\r\n#note\r\nEnd\r\n#LATE:\r\n";
// The old file saved over itself: the header moved to the top, "#note" and the old button
// line gone, the empty line kept, the bars' button lines between.
const QByteArray kOldRewritten
    = "#LATE:\r\n#0,#Icons\\A.bmp:[tA]CA;\r\n#2,#Icons\\B.bmp:[tB]CB;\r\nMenu\r\n\r\nEnd\r\n";
// What a save on the None base (slot 51) writes: only bar 0's button lines. Place 1 gives "#0" and
// place 3 gives "#2"; the empty tag at place 2 gives no line.
const QByteArray kButtonsOnly = "#0,#Icons\\A.bmp:[tA]CA;\r\n#2,#Icons\\B.bmp:[tB]CB;\r\n";

// Builds a tag with KEY, BMP, TIP and CMD fields ended by a backquote. For "A" the save writes
// "#Icons\A.bmp:[tA]CA;": the picture name becomes a path, the tip goes in brackets and the
// command follows.
QString button(const QString& name)
{
    return QStringLiteral("KEY:") + name + QStringLiteral(";BMP:") + name + QStringLiteral(";TIP:t") + name
        + QStringLiteral(";CMD:C") + name + QStringLiteral("`");
}

struct Host : SetWriterHost {
    // Indexed by bar number; only bar 0 starts filled, holding A, an empty place and B.
    std::array<QStringList, 8> tags;
    QString current;
    QList<std::pair<int, QString>> madeCurrent;
    Host() { tags[0] = {button(QStringLiteral("A")), QString(), button(QStringLiteral("B"))}; }
    int buttonCount(int bar) const override { return int(tags[size_t(bar)].size()); }
    // Places are 1-based, so place 1 reads tags[bar][0].
    QString buttonTag(int bar, int place) const override { return tags[size_t(bar)].at(place - 1); }
    QString barName(int bar) const override { return QStringLiteral("Name") + QString::number(bar); }
    QString currentSetFile() const override { return current; }
    // Only slot 52 has a file, taken from custom; every other slot returns an empty name.
    QString setButtonFile(int slot) const override { return slot == 52 ? custom : QString(); }
    // Kept in call order, so a test can check both the slot and the file that a successful save
    // reported.
    void makeCurrentSet(int slot, const QString& file) override { madeCurrent.append({slot, file}); }
    void unsetChanged() override { ++unsetCalls; }
    QString custom;
    // Tests expect 1 after a save that wrote the file and 0 after one that did not.
    int unsetCalls = 0;
};

// A program folder with a host folder, the backup and work folders set, and a picture
// library holding LIB alone.
struct Fixture {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    Host host;
    Fixture()
    {
        // Backup and work folders are given relative to the settings file's folder.
        pf.writeFile(kIni, "[MAIN]\r\nBackupDir=Backup\r\nWorkDir=Work\r\n");
        pf.makeFolder(QStringLiteral("C:\\CC2"));
        // The host folder; paths under it are written as "#..." names, as
        // libraryNameOnlyForTheLibrarysPictures shows.
        gsCC2Path = QStringLiteral("C:\\CC2");
        // A 4x4 picture is stored as a 24-bit DIB under the bitmap resource name LIB, giving a
        // library that holds exactly one picture.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        gsPicDll = QStringLiteral("C:\\CC2\\pics.dll");
        pf.writeFile(gsPicDll,
            qvtest::pe::buildPe({{plat::pe::ResourceId::fromNumber(plat::pe::rtBitmap),
                plat::pe::ResourceId::fromName(QStringLiteral("LIB")), 0x0409, qvtest::img::dibOf(picture, 24)}}));
        // Cleared on entry and again in the destructor, so files globals set by one test never
        // reach the next.
        resetFilesGlobals();
    }
    ~Fixture() { resetFilesGlobals(); }
    // Answers the base menu chooser with a slot (-1: Cancel) and the custom file picker
    // with a folder and file ("CANCEL": Cancel).
    void answerChooser(int slot, const QString& folder = QString(), const QString& file = QString())
    {
        // Runs for each modal dialog the code opens. It captures by value because it is called
        // long after answerChooser has returned, and its return value is the dialog's result.
        prompts.onModal = [slot, folder, file](QDialog& d) {
            if (auto* chooser = qobject_cast<frmChooseMenu*>(&d)) {
                if (slot < 0) {
                    QTest::mouseClick(chooser->cmdCancel, Qt::LeftButton);
                } else {
                    // The slot is set on the chooser before OK is clicked, so OK reports that slot
                    // as the chosen base.
                    chooser->giIconBarSet = slot;
                    QTest::mouseClick(chooser->cmdOK, Qt::LeftButton);
                }
            } else if (qobject_cast<frmDir*>(&d)) {
                // The folder picker is not clicked; the code under test reads these globals
                // afterwards. An empty folder stands for a picker that was closed.
                gsDirResult = folder;
                gsDirFile = file;
            }
            return 0;
        };
    }
};

}  // namespace

// Slots ending in _data give the rows for the slot of the same name; QTest runs that slot once for
// each row.
class TestFrmSaveIconBarSet : public QObject
{
    Q_OBJECT
private slots:
    void existingTargetAsks_data();
    void existingTargetAsks();
    void savingOverItselfKeepsHeaderAndMenuLines();
    void newTargetTakesTheChosenBase_data();
    void newTargetTakesTheChosenBase();
    void failuresLeaveTheTarget_data();
    void failuresLeaveTheTarget();
    void quietSaveOfMissingTargetFails();
    void pleaseChooseAFile_data();
    void pleaseChooseAFile();
    void typedNameGetsTheMaskExtension();
    void aNameTooLongGivesOneBoxAndTheDialogStays_data();
    void aNameTooLongGivesOneBoxAndTheDialogStays();
    void missingLibraryShowsOneBox();
    void overFullBarWarnsAndWritesFortyEight();
    void libraryNameOnlyForTheLibrarysPictures();
    void targetLocking_data();
    void targetLocking();
    void customFolderEndingInABlankIsShown();
    void saveButtonSavesAndUnsetsChanged();
    void quietSave_data();
    void quietSave();
    void emptySetAsks_data();
    void emptySetAsks();
    void chooserCloseBoxIsCancel_data();
    void chooserCloseBoxIsCancel();
};

void TestFrmSaveIconBarSet::existingTargetAsks_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("changedOutside");  // written by another program since it was read
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("written");
    const QString other = QStringLiteral("C:\\CC2\\other.mnu");
    // The current set's file, given in another case, still counts as the same file, so no question
    // is asked and the save proceeds.
    QTest::newRow("the current set's file asks nothing")
        << QStringLiteral("c:\\cc2\\FCW32.MNU") << false << int(modPrompt::vbNo) << false << true;
    QTest::newRow("another file, Yes") << other << false << int(modPrompt::vbYes) << true << true;
    QTest::newRow("another file, No") << other << false << int(modPrompt::vbNo) << true << false;
    // Overwriting it whole is what the question asks: no second question about its changes.
    QTest::newRow("another file changed outside, Yes: one question") << other << true << int(modPrompt::vbYes)
                                                                      << true << true;
}

void TestFrmSaveIconBarSet::existingTargetAsks()
{
    QFETCH(QString, current);
    QFETCH(bool, changedOutside);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, written);
    Fixture fx;
    fx.pf.writeFile(kTarget, kOld);
    // Records earlier content for the target than what is on disk, so the target looks changed by
    // another program since it was read.
    if (changedOutside)
        plat::rememberContent(kTarget, "#0,EARLIER:[e]e;\r\n");
    fx.host.current = current;
    fx.prompts.answers = {answer};
    frmSaveIconBarSet form(fx.host);
    // The slot the dialog saves for; a successful write reports it to makeCurrentSet, as the {3,
    // kTarget} check below expects.
    form.giSaveIconBarSet = 3;
    // With both flags false, an existing target that is not the current set's file gets the
    // Overwrite question before anything is written.
    QCOMPARE(form.bWriteToFile(kTarget, QStringLiteral("fcw32.mnu"), false, false), written);
    if (asked) {
        QCOMPARE(fx.prompts.texts(),
            QStringList{QStringLiteral("FILE: C:\\CC2\\fcw32.mnu\r\n\r\nA backup will be created in "
                                       "C:\\Quorvane\\Backup\r\n\r\nFile Exists - Overwrite this file?")});
        QCOMPARE(fx.prompts.boxes.front().style, modPrompt::vbYesNo | modPrompt::vbQuestion);
    } else {
        QVERIFY(fx.prompts.boxes.isEmpty());
    }
    // On No the target keeps kOld and no backup appears; on Yes kOld is rewritten and its old
    // bytes move to kBackup.
    QCOMPARE(fx.pf.readFile(kTarget), written ? kOldRewritten : kOld);
    QCOMPARE(plat::pathExists(kBackup), written);
    if (written)
        QCOMPARE(fx.host.madeCurrent, (QList<std::pair<int, QString>>{{3, kTarget}}));
    else
        QVERIFY(fx.host.madeCurrent.isEmpty());
}

void TestFrmSaveIconBarSet::savingOverItselfKeepsHeaderAndMenuLines()
{
    Fixture fx;
    fx.pf.writeFile(kTarget, kOld);
    fx.host.current = kTarget;
    frmSaveIconBarSet form(fx.host);
    // The set file and its backup wait for the disk, each with its folder; the work files,
    // which the next start empties, do not.
    QStringList syncs;
    // Records each disk sync. A file is synced through its work copy, named with ".~qvwork-" and a
    // suffix; the name is cut there so the entry shows the final file. Folder entries are kept
    // whole.
    plat::setSyncObserverForTests([&syncs](plat::SyncKind kind, const QString& path) {
        const QString win = plat::toWindows(path);
        const QString file = kind == plat::SyncKind::Folder ? win : win.left(win.indexOf(QLatin1String(".~qvwork-")));
        syncs << (kind == plat::SyncKind::Folder ? QStringLiteral("folder ") : QStringLiteral("file ")) + file;
    });
    const bool saved = form.bWriteToFile(kTarget, QStringLiteral("fcw32.mnu"), true, false);
    // An empty observer is restored at once so later saves in other tests are not recorded.
    plat::setSyncObserverForTests({});
    QVERIFY(saved);
    // The two files are synced before their folders, target first; no Work path appears because
    // work files are not synced.
    QCOMPARE(syncs,
        QStringList({QStringLiteral("file C:\\CC2\\fcw32.mnu"), QStringLiteral("file C:\\Quorvane\\Backup\\fcw32.mnu"),
            QStringLiteral("folder C:\\Quorvane\\Backup"), QStringLiteral("folder C:\\CC2")}));
    QCOMPARE(fx.pf.readFile(kTarget), kOldRewritten);
    QCOMPARE(fx.pf.readFile(kBackup), kOld);
    // The work files hold the split of the old file: the line that leads kOldRewritten and the
    // lines that follow its button lines.
    QCOMPARE(fx.pf.readFile(QStringLiteral("C:\\Quorvane\\Work\\fcw32_TOP.mnu")), QByteArray("#LATE:\r\n"));
    QCOMPARE(fx.pf.readFile(QStringLiteral("C:\\Quorvane\\Work\\fcw32_BOT.mnu")), QByteArray("Menu\r\n\r\nEnd\r\n"));
    QVERIFY(fx.prompts.boxes.isEmpty());
}

void TestFrmSaveIconBarSet::newTargetTakesTheChosenBase_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QByteArray>("written");
    // Slot 0 reads gsPoolFile[0]; slot 52 reads the file picked through the folder answer,
    // c:\bases\base.mnu, which names the same file in another case; slot 51 writes button lines
    // only.
    QTest::newRow("an application's menu file") << 0 << kOldRewritten;
    QTest::newRow("custom base file") << 52 << kOldRewritten;
    QTest::newRow("None") << 51 << kButtonsOnly;
}

void TestFrmSaveIconBarSet::newTargetTakesTheChosenBase()
{
    QFETCH(int, slot);
    Fixture fx;
    fx.pf.writeFile(QStringLiteral("C:\\Bases\\base.mnu"), kOld);
    gsPoolFile[0] = QStringLiteral("C:\\Bases\\base.mnu");
    fx.answerChooser(slot, QStringLiteral("c:\\bases"), QStringLiteral("base.mnu"));
    frmSaveIconBarSet form(fx.host);
    QVERIFY(form.bWriteToFile(kTarget, QStringLiteral("fcw32.mnu"), false, false));
    // A new target gets a single question naming the file, and nothing is backed up because
    // nothing was there before.
    QCOMPARE(fx.prompts.texts(),
        QStringList{QStringLiteral("FILE: C:\\CC2\\fcw32.mnu\r\n\r\nFile Is New - Create this file?")});
    QTEST(fx.pf.readFile(kTarget), "written");
    QVERIFY(!plat::pathExists(kBackup));
    // The base file is read only; its bytes stay as they were.
    QCOMPARE(fx.pf.readFile(QStringLiteral("C:\\Bases\\base.mnu")), kOld);
}

void TestFrmSaveIconBarSet::failuresLeaveTheTarget_data()
{
    QTest::addColumn<QString>("failure");
    // Every non-empty row expects the same form: what could not be saved, why, and what stayed
    // unchanged on disk.
    QTest::addColumn<QString>("box");  // what the user is told, "" for nothing
    QTest::newRow("cancelled chooser") << QStringLiteral("chooser") << QString();
    QTest::newRow("cancelled custom base file") << QStringLiteral("custom") << QString();
    QTest::newRow("custom picker closed") << QStringLiteral("closed") << QString();
    QTest::newRow("failing backup")
        << QStringLiteral("backup")
        << QStringLiteral(
               "C:\\CC2\\fcw32.mnu could not be saved: its backup copy C:\\Quorvane\\Backup\\fcw32.mnu could "
               "not be written, as the file system refused it (Path/File access error).\r\n\r\nThe file "
               "on disk is unchanged, and so is its previous backup.");
    QTest::newRow("failing write") << QStringLiteral("write")
                                   << QStringLiteral("C:\\CC2\\fcw32.mnu could not be saved: the disk is full.\r\n\r\n"
                                                     "The file on disk is unchanged.");
    QTest::newRow("the target read-only")
        << QStringLiteral("read-only")
        << QStringLiteral("C:\\CC2\\fcw32.mnu could not be saved: there is no permission to write it (the file or "
                          "its folder is read-only).\r\n\r\nThe file on disk is unchanged.");
    QTest::newRow("a work file fails")
        << QStringLiteral("work file")
        << QStringLiteral(
               "C:\\CC2\\fcw32.mnu could not be saved: the work file C:\\Quorvane\\Work\\fcw32_TOP.mnu could "
               "not be written, as the disk is full.\r\n\r\nThe file on disk is unchanged.");
    QTest::newRow("unreadable base") << QStringLiteral("base")
                                     << QStringLiteral("C:\\CC2\\fcw32.mnu could not be saved: c:\\nowhere\\base.mnu "
                                                       "could not be read (Path not found).\r\n\r\nThe file on disk is "
                                                       "unchanged.");
}

// Whatever stops a save, the target and the backup of its previous save stay as they were,
// and a failure says in plain words which file failed and why, with OK alone: a failed
// save never offers to end the program. The log keeps the error report.
void TestFrmSaveIconBarSet::failuresLeaveTheTarget()
{
    QFETCH(QString, failure);
    QFETCH(QString, box);
    Fixture fx;
    gMsgHandler = std::make_unique<CMessageHandler>();
    const QByteArray previous = "#0,PREVIOUS:[p]p;\r\n";
    fx.pf.writeFile(kTarget, kOld);
    // A previous backup is seeded except in the backup row, so the check below can tell that a
    // failed save left it alone.
    if (failure != QLatin1String("backup"))
        fx.pf.writeFile(kBackup, previous);
    // The chooser answers pick each failure: Cancel, a cancelled or closed custom picker, an
    // unreadable base, the target itself as base, or None.
    if (failure == QLatin1String("chooser"))
        fx.answerChooser(-1);
    else if (failure == QLatin1String("custom"))
        fx.answerChooser(52, QStringLiteral("CANCEL"));
    else if (failure == QLatin1String("closed"))
        fx.answerChooser(52, QString());
    else if (failure == QLatin1String("base"))
        fx.answerChooser(52, QStringLiteral("c:\\nowhere"), QStringLiteral("base.mnu"));
    else if (failure == QLatin1String("work file"))
        fx.answerChooser(52, QStringLiteral("c:\\cc2"), QStringLiteral("fcw32.mnu"));
    else
        fx.answerChooser(51);
    // A plain file at the Backup folder's path makes the backup copy impossible to create.
    if (failure == QLatin1String("backup"))
        fx.pf.writeFile(QStringLiteral("C:\\Quorvane\\Backup"), "a file where the folder should be");
    // The fault hook fails any write to the named native path: the target itself for "write", the
    // _TOP work file for "work file". In that row the target itself is the base, and its "#LATE:"
    // line needs the _TOP work file.
    if (failure == QLatin1String("write") || failure == QLatin1String("work file")) {
        const QString native = fx.pf.nativeOf(
            failure == QLatin1String("write") ? kTarget : QStringLiteral("C:\\Quorvane\\Work\\fcw32_TOP.mnu"));
        plat::setWriteFaultForTests([native](const QString& path) { return path == native; });
    }
    // Owner and group may read but not write, so the save meets a permission error.
    if (failure == QLatin1String("read-only"))
        QVERIFY(QFile::setPermissions(fx.pf.nativeOf(kTarget), QFile::ReadOwner | QFile::ReadGroup));
    fx.host.current = kTarget;
    frmSaveIconBarSet form(fx.host);
    // The swap shows the chooser for an existing target too.
    QVERIFY(!form.bWriteToFile(kTarget, QStringLiteral("fcw32.mnu"), true, true));
    // Cleared before the checks, so reading the files back and later tests are not hit by the
    // fault.
    plat::setWriteFaultForTests({});
    QCOMPARE(fx.pf.readFile(kTarget), kOld);
    // In the backup row the Backup path is a file, so nothing is read back from inside it.
    QCOMPARE(fx.pf.readFile(kBackup), failure == QLatin1String("backup") ? QByteArray() : previous);
    QCOMPARE(fx.prompts.texts(), box.isEmpty() ? QStringList() : QStringList{box});
    if (!box.isEmpty()) {
        // Masks the style to its low four bits, the part compared with vbOKOnly, so the icon bits
        // do not affect the check.
        QCOMPARE(fx.prompts.boxes.front().style & 15, int(modPrompt::vbOKOnly));
        // The log holds the target path under sMnuFullPath, even though the box shows only plain
        // words.
        QVERIFY(fx.pf.readFile(gMsgHandler->logFilePath()).contains("sMnuFullPath=C:\\CC2\\fcw32.mnu"));
    }
    QVERIFY(fx.host.madeCurrent.isEmpty());
    // Dropped again so later tests run without a message handler.
    gMsgHandler.reset();
}

void TestFrmSaveIconBarSet::quietSaveOfMissingTargetFails()
{
    Fixture fx;
    frmSaveIconBarSet form(fx.host);
    // With the first flag true a missing target asks no "File Is New" question: the save fails on
    // reading it and creates no file.
    QVERIFY(!form.bWriteToFile(kTarget, QStringLiteral("fcw32.mnu"), true, false));
    QVERIFY(!plat::pathExists(kTarget));
    QCOMPARE(fx.prompts.texts(),
        QStringList{QStringLiteral("C:\\CC2\\fcw32.mnu could not be saved: C:\\CC2\\fcw32.mnu could not be read (File "
                                   "not found).\r\n\r\nThe file on disk is unchanged.")});
}

void TestFrmSaveIconBarSet::pleaseChooseAFile_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << QString();
    // A name that starts with a dot counts as no file chosen, just as an empty one does.
    QTest::newRow("starts with a dot") << QStringLiteral(".mnu");
}

void TestFrmSaveIconBarSet::pleaseChooseAFile()
{
    QFETCH(QString, typed);
    Fixture fx;
    frmSaveIconBarSet form(fx.host);
    // Sets the dialog's typed path without clicking, so only bSaveToFile's own check runs.
    form.oDir->SetPathText(typed);
    QVERIFY(!form.bSaveToFile());
    QCOMPARE(fx.prompts.texts(), QStringList{QStringLiteral("Please choose a file")});
    QCOMPARE(fx.prompts.boxes.front().style & modPrompt::vbInformation, int(modPrompt::vbInformation));
}

void TestFrmSaveIconBarSet::typedNameGetsTheMaskExtension()
{
    Fixture fx;
    fx.answerChooser(51);
    frmSaveIconBarSet form(fx.host);
    // The mask supplies ".mnu" for a name typed without an extension; drive and folder are set
    // first so "myset" resolves to C:\CC2\myset.mnu.
    QVERIFY(form.oDir->SetMask(QStringLiteral("*.mnu")));
    form.oDir->SetDrive(QStringLiteral("c:"));
    form.oDir->SetDir(QStringLiteral("C:\\CC2"));
    form.oDir->SetPathText(QStringLiteral("myset"));
    QVERIFY(form.bSaveToFile());
    QCOMPARE(fx.pf.readFile(QStringLiteral("C:\\CC2\\myset.mnu")), kButtonsOnly);
}

// A file's name holds at most 255 bytes on the system, and the work copy a file is written
// through adds 15 to it; a save of a set on an application's menu lines also writes them
// into work files named after the set with "_TOP" and "_BOT" added: a longer name typed into
// the dialog is refused by one box that says so, nothing is written and the dialog stays
// open; the longest name that fits is saved, work files and all.
void TestFrmSaveIconBarSet::aNameTooLongGivesOneBoxAndTheDialogStays_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");
    const QString tooLong = QStringLiteral("The file name is too long: it has %1 characters, and a file name can have "
                                           "at most 236 (fewer with letters and signs beyond A to Z).\r\n\r\n%2...");
    // 300 letters plus ".mnu" make 304 characters; the box repeats the first 60 characters and
    // ends with "...".
    QTest::newRow("300 letters") << QString(300, u'a') << tooLong.arg(304).arg(QString(60, u'a'));
    // 236 letters plus ".mnu" make 240, which would fit on its own, but the _TOP and _BOT work
    // files add 4 more.
    QTest::newRow("the set's file fits, its work files not")
        << QString(236, u'd') << tooLong.arg(240).arg(QString(60, u'd'));
    // 233 letters plus ".mnu" make 237, one over the 236 limit.
    QTest::newRow("one letter too many") << QString(233, u'b') << tooLong.arg(237).arg(QString(60, u'b'));
    // 117 letters are 121 characters with ".mnu", but at two bytes each they take 234 + 4 = 238
    // bytes, over 236.
    QTest::newRow("accented letters take two bytes each")
        << QString(117, QChar(0x00E9)) << tooLong.arg(121).arg(QString(60, QChar(0x00E9)));
    // 232 letters plus ".mnu" make 236; the work file adds "_TOP" for 240, and its work copy adds
    // 15 more for exactly 255.
    QTest::newRow("the longest name that fits") << QString(232, u'c') << QString();
}

void TestFrmSaveIconBarSet::aNameTooLongGivesOneBoxAndTheDialogStays()
{
    QFETCH(QString, typed);
    QFETCH(QString, box);
    Fixture fx;
    fx.pf.writeFile(QStringLiteral("C:\\Bases\\base.mnu"), kOld);
    gsPoolFile[0] = QStringLiteral("C:\\Bases\\base.mnu");
    fx.answerChooser(0);
    frmSaveIconBarSet form(fx.host);
    QVERIFY(form.oDir->SetMask(QStringLiteral("*.mnu")));
    form.oDir->SetDrive(QStringLiteral("c:"));
    form.oDir->SetDir(QStringLiteral("C:\\CC2"));
    form.oDir->SetPathText(typed);
    // Answers the "File Is New" question for the row that saves.
    fx.prompts.answers = {int(modPrompt::vbYes)};
    // Clicks the named button so the dialog's own handler runs; result() then shows whether it
    // accepted or stayed open.
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    const QString file = QStringLiteral("C:\\CC2\\") + typed + QStringLiteral(".mnu");
    if (box.isEmpty()) {
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(fx.prompts.boxes.size(), 1);
        QVERIFY(fx.prompts.boxes.front().text.endsWith(QStringLiteral("File Is New - Create this file?")));
        QCOMPARE(fx.pf.readFile(file), kOldRewritten);
        return;
    }
    QCOMPARE(fx.prompts.texts(), QStringList{box});
    QCOMPARE(fx.prompts.boxes.front().title, QStringLiteral("Name Too Long"));
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QCOMPARE(fx.host.unsetCalls, 0);
    QVERIFY(fx.host.madeCurrent.isEmpty());
    // "*.mnu*" also matches work copies named after the file, so this checks that neither the
    // set's file nor any copy of it was left.
    QCOMPARE(QDir(fx.pf.nativeOf(QStringLiteral("C:\\CC2"))).entryList({QStringLiteral("*.mnu*")}, QDir::Files),
        QStringList());
}

void TestFrmSaveIconBarSet::missingLibraryShowsOneBox()
{
    Fixture fx;
    // Points at a library that does not exist: the save still writes the file, after one box about
    // loading it.
    gsPicDll = QStringLiteral("C:\\CC2\\missing.dll");
    fx.pf.writeFile(kTarget, kOld);
    fx.host.current = kTarget;
    frmSaveIconBarSet form(fx.host);
    QVERIFY(form.bWriteToFile(kTarget, QStringLiteral("fcw32.mnu"), true, false));
    QCOMPARE(fx.prompts.boxes.size(), 1);
    QVERIFY(fx.prompts.boxes.front().text.startsWith(QLatin1String("Can't load library ")));
    QCOMPARE(fx.pf.readFile(kTarget), kOldRewritten);
}

void TestFrmSaveIconBarSet::overFullBarWarnsAndWritesFortyEight()
{
    Fixture fx;
    // Bar 0 is emptied so only bar 4's 60 buttons, P0 to P59, are saved.
    fx.host.tags[0].clear();
    for (int i = 0; i < 60; ++i)
        fx.host.tags[4].append(button(QStringLiteral("P") + QString::number(i)));
    // Returns true when any bar holds more than 48 buttons; the box lists each such bar with its
    // number, name and count.
    QVERIFY(modFrmMain::bWarnIfIconBarsFull(fx.host));
    QCOMPARE(fx.prompts.texts(),
        QStringList{QStringLiteral("The following IconBars have more than 48 items.\r\n"
                                   "When saving an IconBar Set only the first 48 will be saved.\r\n"
                                   "Other undesirable results may occur due to an over-full bar.\r\n"
                                   "You have been warned.\r\n\r\n"
                                   "#4 Name4\t has \t60\t icons\r\n")});
    QCOMPARE(fx.prompts.boxes.front().style & modPrompt::vbExclamation, int(modPrompt::vbExclamation));

    fx.answerChooser(51);
    frmSaveIconBarSet form(fx.host);
    QVERIFY(form.bWriteToFile(kTarget, QStringLiteral("fcw32.mnu"), true, true));
    const QList<QByteArray> lines = fx.pf.readFile(kTarget).split('\n');
    // Splitting on '\n' leaves an empty piece after the last line, so 48 written lines give 49
    // pieces.
    QCOMPARE(lines.size(), 48 + 1);
    // Bar 4, place 48 is written as "#447", matching bar * 100 + place - 1 as "#0" and "#2" do for
    // bar 0; the '\r' stays because the split was on '\n' alone.
    QCOMPARE(lines[47], QByteArray("#447,#Icons\\P47.bmp:[tP47]CP47;\r"));

    // At exactly 48 buttons there is no warning.
    fx.host.tags[4].resize(48);
    QVERIFY(!modFrmMain::bWarnIfIconBarsFull(fx.host));
}

void TestFrmSaveIconBarSet::libraryNameOnlyForTheLibrarysPictures()
{
    Fixture fx;
    // A picture file whose name the library also holds keeps its path; a bare name the
    // library holds is written as the library's.
    fx.host.tags[0] = {QStringLiteral("BMP:LIB;TIP:t;CMD:c`BMPPATH:#Icons\\lib.bmp;DLL:0;"),
        QStringLiteral("BMP:Tree;TIP:u;CMD:d`BMPPATH:c:\\CC2\\Icons\\Tree.bmp;"),
        QStringLiteral("BMP:LIB;TIP:v;CMD:e`BMPPATH:LIB;DLL:1;")};
    fx.answerChooser(51);
    frmSaveIconBarSet form(fx.host);
    QVERIFY(form.bWriteToFile(kTarget, QStringLiteral("fcw32.mnu"), false, false));
    // The second tag's path, under the host folder C:\CC2, is written as "#Icons\Tree.bmp".
    QCOMPARE(fx.pf.readFile(kTarget),
        QByteArray("#0,#Icons\\lib.bmp:[t]c;\r\n#1,#Icons\\Tree.bmp:[u]d;\r\n#2,LIB:[v]e;\r\n"));
}

void TestFrmSaveIconBarSet::targetLocking_data()
{
    QTest::addColumn<int>("current");  // giCurSet when the dialog loads
    QTest::addColumn<int>("press");  // a later press on the dialog's button, -1 none
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("locked");

    // Each row gives giCurSet, an optional press, and the target, folder, file name and lock state
    // expected afterwards.
    QTest::newRow("no set loaded: the custom target, the custom set's file") << 51 << -1 << 52 << "c:\\quorvane\\sets"
                                                                             << "mine.mnu" << false;
    QTest::newRow("an application: locked to its menu file in the host folder") << 0 << -1 << 0 << "c:\\cc2"
                                                                                << "fcw32.mnu" << true;
    QTest::newRow("the custom set") << 52 << -1 << 52 << "c:\\quorvane\\sets"
                                    << "mine.mnu" << false;
    QTest::newRow("pressing an application locks") << 52 << 0 << 0 << "c:\\cc2"
                                                   << "fcw32.mnu" << true;
    QTest::newRow("pressing Custom unlocks") << 0 << 52 << 52 << "c:\\quorvane\\sets"
                                             << "mine.mnu" << false;
    QTest::newRow("a right press changes nothing") << 0 << -2 << 0 << "c:\\cc2"
                                                   << "fcw32.mnu" << true;
}

void TestFrmSaveIconBarSet::targetLocking()
{
    QFETCH(int, current);
    QFETCH(int, press);
    Fixture fx;
    // IconPoolCC2 lists fcw32.mnu first, and gsSetName[0] is "CC2", which give slot 0 its menu
    // file in the host folder; CustomSetDir gives the custom set its folder.
    fx.pf.writeFile(kIni,
        "[MAIN]\r\nBackupDir=Backup\r\nWorkDir=Work\r\n[APPS]\r\nIconPoolCC2=fcw32.mnu;fcw32.pool\r\n"
        "[SETS]\r\nCustomSetDir=Sets\r\n");
    gsSetName[0] = QStringLiteral("CC2");
    fx.pf.writeFile(kTarget, kOld);
    // Extra files so the folder and file lists hold more than the expected file.
    fx.pf.writeFile(QStringLiteral("C:\\CC2\\city.mnu"), kOld);
    fx.pf.writeFile(QStringLiteral("C:\\Quorvane\\Sets\\a.mnu"), kOld);
    fx.pf.writeFile(QStringLiteral("C:\\Quorvane\\Sets\\mine.mnu"), kOld);
    fx.host.custom = QStringLiteral("C:\\Somewhere\\Mine.mnu");
    // The dialog reads this global when it loads; it is set back to 51 at the end so later tests
    // start with no set loaded.
    giCurSet = qint16(current);
    frmSaveIconBarSet form(fx.host);
    // -1 means no press, and -2 means a right press on slot 52, which must leave the target where
    // it was.
    if (press >= 0)
        form.optIconBarSet_MouseDown(press, Qt::LeftButton);
    else if (press == -2)
        form.optIconBarSet_MouseDown(52, Qt::RightButton);

    QTEST(form.giSaveIconBarSet, "target");
    QTEST(form.oDir->FilePath(), "folder");
    QTEST(form.findChild<QLineEdit*>(QStringLiteral("txtPath"))->text(), "path");
    QFETCH(bool, locked);
    // When locked, the typed path is read-only and the folder, drive and file lists are disabled.
    QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("txtPath"))->isReadOnly(), locked);
    QCOMPARE(form.findChild<QWidget*>(QStringLiteral("lbDir"))->isEnabled(), !locked);
    QCOMPARE(form.findChild<QWidget*>(QStringLiteral("lbDrive"))->isEnabled(), !locked);
    QCOMPARE(form.findChild<QWidget*>(QStringLiteral("lbFileName"))->isEnabled(), !locked);
    QCOMPARE(form.windowTitle(), QStringLiteral("Save Icon Bar Set"));
    QCOMPARE(form.findChild<QPushButton*>(QStringLiteral("cmdOK"))->text(), QStringLiteral("Save"));
    // The dialog has no close button in its title bar.
    QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
    giCurSet = 51;
}

// The custom set's folder may end in a blank; the settings file keeps it with its closing "\".
void TestFrmSaveIconBarSet::customFolderEndingInABlankIsShown()
{
    Fixture fx;
    // The folder value ends in a blank followed by a closing backslash.
    fx.pf.writeFile(kIni, "[MAIN]\r\nBackupDir=Backup\r\nWorkDir=Work\r\n[SETS]\r\nCustomSetDir=c:\\quorvane\\trail \\\r\n");
    fx.pf.writeFile(QStringLiteral("C:\\Quorvane\\Trail \\mine.mnu"), kOld);
    fx.host.custom = QStringLiteral("C:\\Quorvane\\Trail \\mine.mnu");
    giCurSet = 52;
    const QStringList before = QDir(fx.pf.nativePath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    frmSaveIconBarSet form(fx.host);
    // The shown folder keeps its blank and drops the closing backslash.
    QCOMPARE(form.oDir->FilePath(), QStringLiteral("c:\\quorvane\\trail "));
    QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("txtPath"))->text(), QStringLiteral("mine.mnu"));
    QCOMPARE(fx.prompts.texts(), QStringList());
    // Opening the dialog creates no folder: the listing matches the one taken before.
    QCOMPARE(QDir(fx.pf.nativePath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), before);
    giCurSet = 51;
}

void TestFrmSaveIconBarSet::saveButtonSavesAndUnsetsChanged()
{
    Fixture fx;
    // The custom set folder is the host folder and the custom file is the target, so the dialog
    // opens on fcw32.mnu.
    fx.pf.writeFile(kIni, "[MAIN]\r\nBackupDir=Backup\r\nWorkDir=Work\r\n[SETS]\r\nCustomSetDir=C:\\CC2\r\n");
    fx.pf.writeFile(kTarget, kOld);
    fx.host.custom = kTarget;
    // Answers the Overwrite question, since the target already exists.
    fx.prompts.answers = {int(modPrompt::vbYes)};
    frmSaveIconBarSet form(fx.host);
    QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("txtPath"))->text(), QStringLiteral("fcw32.mnu"));
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(fx.host.unsetCalls, 1);
    QCOMPARE(fx.pf.readFile(kTarget), kOldRewritten);
    QCOMPARE(fx.host.madeCurrent.size(), 1);
    // The custom set is the slot recorded after the save.
    QCOMPARE(fx.host.madeCurrent.front().first, 52);
}

void TestFrmSaveIconBarSet::quietSave_data()
{
    QTest::addColumn<QString>("file");  // the file the current set's button names
    QTest::addColumn<QString>("shown");  // the file the bars' set came from, empty: the same
    QTest::addColumn<int>("answer");  // to the one question, 0: none asked
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("written");

    // The question names the file the set was loaded from as well.
    const QString replace = QStringLiteral(
        "FILE: C:\\CC2\\fcw32.mnu\r\n\r\nThe IconBar Set shown was loaded from C:\\CC2\\city.mnu, not from this "
        "file; its button names this file now.\r\n\r\nA backup will be created in C:\\Quorvane\\Backup\r\n\r\nFile "
        "Exists - Replace it with the set loaded from C:\\CC2\\city.mnu?");
    const QString city = QStringLiteral("C:\\CC2\\city.mnu");
    // The extension check ignores case, so "Other.MnU" is saved like "fcw32.mnu".
    QTest::newRow("a menu file") << kTarget << QString() << 0 << false << QString() << true;
    QTest::newRow("any case of .mnu") << QStringLiteral("C:\\CC2\\Other.MnU") << QString() << 0 << false << QString()
                                      << true;
    // A file without ".mnu" is refused with a box and left unwritten.
    QTest::newRow("not a menu file: nothing written")
        << QStringLiteral("C:\\CC2\\fcw32.pool") << QString() << 0 << false
        << QStringLiteral("Can't save C:\\CC2\\fcw32.pool - invalid file") << false;
    // The write fault makes the save fail; its box text is not compared here.
    QTest::newRow("a failed write keeps the bars changed") << kTarget << QString() << 0 << true << QString() << false;
    // The button was pointed at another set's file after the bars' set was read.
    QTest::newRow("the button names another file, No: nothing written")
        << kTarget << city << int(modPrompt::vbNo) << false << replace << false;
    QTest::newRow("the button names another file, Yes: written")
        << kTarget << city << int(modPrompt::vbYes) << false << replace << true;
    QTest::newRow("the set's file in another case asks nothing")
        << kTarget << QStringLiteral("c:\\cc2\\FCW32.MNU") << 0 << false << QString() << true;
}

void TestFrmSaveIconBarSet::quietSave()
{
    QFETCH(QString, file);
    QFETCH(QString, shown);
    QFETCH(int, answer);
    QFETCH(bool, fails);
    QFETCH(QString, box);
    QFETCH(bool, written);
    Fixture fx;
    gMsgHandler = std::make_unique<CMessageHandler>();
    fx.pf.writeFile(file, kOld);
    fx.host.custom = file;
    // With no separate shown file, the set shown came from the very file the button names.
    fx.host.current = shown.isEmpty() ? file : shown;
    fx.prompts.answers = {answer};
    // The quiet save works on the current set; slot 52 makes it the custom set, whose file comes
    // from setButtonFile(52).
    giCurSet = 52;
    if (fails) {
        const QString native = fx.pf.nativeOf(file);
        plat::setWriteFaultForTests([native](const QString& path) { return path == native; });
    }
    modFrmMain::SaveSetNoForm(fx.host, false);
    plat::setWriteFaultForTests({});
    giCurSet = 51;

    // A failed write says so in a box of its own.
    if (!fails)
        QCOMPARE(fx.prompts.texts(), box.isEmpty() ? QStringList() : QStringList{box});
    if (!box.isEmpty())
        QCOMPARE(
            fx.prompts.boxes.front().style & 0xF0, int(answer != 0 ? modPrompt::vbQuestion : modPrompt::vbCritical));
    QCOMPARE(fx.pf.readFile(file), written ? kOldRewritten : kOld);
    // The changed flag is cleared only when the file was actually written.
    QCOMPARE(fx.host.unsetCalls, written ? 1 : 0);
    gMsgHandler.reset();
}

void TestFrmSaveIconBarSet::emptySetAsks_data()
{
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("shown");
    QTest::newRow("an empty set, No: nothing shown") << true << int(modPrompt::vbNo) << false;
    QTest::newRow("an empty set, Yes: the dialog") << true << int(modPrompt::vbYes) << true;
    QTest::newRow("a set with buttons: no question") << false << 0 << true;
}

void TestFrmSaveIconBarSet::emptySetAsks()
{
    QFETCH(bool, empty);
    QFETCH(int, answer);
    QFETCH(bool, shown);
    Fixture fx;
    if (empty)
        fx.host.tags[0].clear();
    fx.prompts.answers = {answer};
    int dialogs = 0;
    // Counts only the save dialog and rejects it, so nothing is ever written.
    fx.prompts.onModal = [&dialogs](QDialog& d) {
        dialogs += qobject_cast<frmSaveIconBarSet*>(&d) != nullptr;
        return int(QDialog::Rejected);
    };
    // Asks about an empty set first; on No the dialog is never opened.
    modFrmMain::SaveIconBarSet(fx.host);
    QCOMPARE(dialogs, shown ? 1 : 0);
    if (empty) {
        QCOMPARE(fx.prompts.texts(),
            QStringList{QStringLiteral("Warning: The current icon set is empty, there are no icons placed.\r\n\r\n"
                                       "Saving this will result in an empty icon set.\r\n\r\n"
                                       "Do you want to continue?")});
        QCOMPARE(fx.prompts.boxes.front().style, modPrompt::vbYesNo | modPrompt::vbCritical);
    } else {
        QVERIFY(fx.prompts.boxes.isEmpty());
    }
    // The custom set folder is there and named in full before the dialog shows.
    QCOMPARE(modIniUtil::sGetStringFromIni(QStringLiteral("CustomSetDir"), QString(), QStringLiteral("SETS")),
        shown ? QStringLiteral("C:\\Quorvane\\Sets") : QString());
}

void TestFrmSaveIconBarSet::chooserCloseBoxIsCancel_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("close box") << "close" << true;
    QTest::newRow("Esc") << "esc" << true;
    QTest::newRow("Cancel") << "cancel" << true;
    QTest::newRow("OK") << "ok" << false;
}

void TestFrmSaveIconBarSet::chooserCloseBoxIsCancel()
{
    QFETCH(QString, how);
    Fixture fx;
    fx.prompts.onModal = [how](QDialog& d) {
        // Only the chooser is expected to open; any other dialog would make this reference cast
        // throw.
        auto& chooser = dynamic_cast<frmChooseMenu&>(d);
        if (how == QLatin1String("close"))
            chooser.close();
        else if (how == QLatin1String("esc"))
            QTest::keyClick(&chooser, Qt::Key_Escape);
        else
            QTest::mouseClick(chooser.findChild<QPushButton*>(
                                  how == QLatin1String("ok") ? QStringLiteral("cmdOK") : QStringLiteral("cmdCancel")),
                Qt::LeftButton);
        return 0;
    };
    // A readable base for slot 0, so choosing OK can complete the save.
    gsPoolFile[0] = QStringLiteral("C:\\Bases\\base.mnu");
    fx.pf.writeFile(gsPoolFile[0], kOld);
    frmSaveIconBarSet form(fx.host);
    // Answers the "File Is New" question.
    fx.prompts.answers = {int(modPrompt::vbYes)};
    QFETCH(bool, cancel);
    // A new target asks for the base menu; without an answer nothing is written.
    QCOMPARE(form.bWriteToFile(kTarget, QStringLiteral("fcw32.mnu"), false, false), !cancel);
    QCOMPARE(plat::pathExists(kTarget), !cancel);
    QCOMPARE(fx.host.madeCurrent.isEmpty(), cancel);
}

// Creates the application and runs every private slot; the moc output is included because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestFrmSaveIconBarSet)
#include "tst_frmSaveIconBarSet.moc"
