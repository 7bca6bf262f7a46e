// The host backup folder, Restore Original, the per-version upkeep steps and the start-up
// rules, called without a window on a program folder and a host folder of their own.
#include "mainwindow/modFrmMainStartup.h"
#include "mainwindow/modFrmMainUpkeep.h"

#include "files/scanfronts.h"
#include "platform/screen.h"
#include "services/frmAbout.h"

#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "testsupport/qvtest.h"

#include "platform/fileops.h"
#include "platform/winpath.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <memory>

namespace {

// The program's settings file, in the Windows form that the program folder helper maps onto its
// own tree. Each Host writes its settings text here before any step runs.
const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");

QString ini(const QString& key, const QString& section = QStringLiteral("MAIN"))
{
    return modIniUtil::sGetStringFromIni(key, QStringLiteral("<none>"), section);
}

// Builds the expected listings. Comparisons against Host::files() must give the names in that
// call's order, which is by name with letter case ignored.
QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list)
        out << QLatin1String(n);
    return out;
}

// A program folder and a host folder of their own, with every box recorded by qvtest::Prompts
// instead of shown. The constructor sets the globals that the upkeep steps read: the host path,
// its picture folder and the custom pool folder.
struct Host {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;

    // By default the settings name only the backup folder. Tests pass their own settings text to
    // change what the steps see. An empty array gives an empty settings file with no sections at
    // all.
    explicit Host(const QByteArray& settings = "[MAIN]\r\nBackupDir=Backup\r\n")
    {
        pf.writeFile(kIni, settings);
        // The steps log through gMsgHandler, so it must exist before any step runs; the
        // picture-folder test reads its log file afterwards.
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        gsCustomPoolDir = QStringLiteral("C:\\Quorvane\\Pools");
        // The host's picture folder always exists, so an empty folder is a different case from a
        // missing one.
        pf.makeFolder(QStringLiteral("C:\\CC2\\Icons"));
    }
    // Drops the handler and resets the service globals, so no host path, version or handler
    // carries over into the next test.
    ~Host()
    {
        gMsgHandler.reset();
        resetServiceGlobals();
    }
    bool exists(const QString& win) const { return QFileInfo::exists(pf.nativeOf(win)); }
    // Lists only the files directly in the folder, sorted by name with letter case ignored. That
    // is why "City.MNU" comes before "fcw32.mnu" in the expected lists.
    QStringList files(const QString& win) const
    {
        return QDir(pf.nativeOf(win)).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    }
};

// Counts the paints of the splash window's widgets.
struct SplashPaints : QObject {
    int count = 0;
    // Returns false so every paint still reaches its widget. It counts only widgets whose window
    // is the current splash form, and counts nothing while no splash exists.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && w && modFrmMain::splashForm() && w->window() == modFrmMain::splashForm())
            ++count;
        return false;
    }
};

// Where the splash window is and how often it was painted, each time the scan reports.
struct ScanWatch : modFrmMain::ScanStatus {
    // Held by reference: the SplashPaints must outlive this watch.
    const SplashPaints& paints;
    QList<QPoint> places;
    QList<int> paintCounts;
    explicit ScanWatch(const SplashPaints& p) : paints(p) { }
    // Called once per scan report. It records the splash position, or (-1, -1) when there is no
    // splash, so a report made without a splash fails the corner comparison.
    void setMiscStatus(const QString&) override
    {
        frmAbout* splash = modFrmMain::splashForm();
        places << (splash ? splash->pos() : QPoint(-1, -1));
        paintCounts << paints.count;
    }
};

}  // namespace

class TestUpkeep : public QObject
{
    Q_OBJECT
private slots:
    void backupKeepsTheFirstVersionOnly();
    void backupWithoutFilesMakesNoFolder();
    void backupOfManyPicturesReadsItsFolderOnce();
    void aPictureFolderThatCannotBeReadIsOneBoxPerBackup_data();
    void aPictureFolderThatCannotBeReadIsOneBoxPerBackup();
    void virginMenuFile_data();
    void virginMenuFile();
    void restoreStandardMenu_data();
    void restoreStandardMenu();
    void restoreRefusedWhenTheUsersFileCannotBeKept();
    void freshSettingsRunEveryStepOnce();
    void exclusionList_data();
    void exclusionList();
    void olderHostGetsNoScan();
    void newerHostScanKeepsTheSplashInTheCorner();
    void copiesNeverReplace();
    void movesLeaveNothingBehind();
    void killWorkFiles_data();
    void killWorkFiles();
    void startupSlot_data();
    void startupSlot();
};

// The first backup copies only the top-level menu files, with the extension matched regardless of
// case, and only the pictures whose pattern is asked for. A second backup after edits keeps the
// first copies and adds only files that were not there before.
void TestUpkeep::backupKeepsTheFirstVersionOnly()
{
    Host h;
    h.pf.writeFile(QStringLiteral("C:\\CC2\\fcw32.mnu"), "first\r\n");
    h.pf.writeFile(QStringLiteral("C:\\CC2\\City.MNU"), "city\r\n");
    h.pf.writeFile(QStringLiteral("C:\\CC2\\Sub\\deep.mnu"), "deep\r\n");
    h.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\a.bmp"), "a1");
    h.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\b.dib"), "b1");
    h.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\c.gif"), "c1");
    // The same three calls run twice, so the second run finds a backup already in place.
    const auto backUp = [] {
        modFrmMain::BackupStandardMenus();
        modFrmMain::BackupCC2Icons(QStringLiteral("*.bmp"));
        modFrmMain::BackupCC2Icons(QStringLiteral("*.dib"));
    };
    backUp();
    // Sub\deep.mnu is absent: the menu backup does not go into subfolders. c.gif is absent because
    // no "*.gif" pattern was backed up.
    QCOMPARE(h.files(QStringLiteral("C:\\CC2\\QVN Backup\\mnu")), names({"City.MNU", "fcw32.mnu"}));
    QCOMPARE(h.files(QStringLiteral("C:\\CC2\\QVN Backup\\Icons")), names({"a.bmp", "b.dib"}));

    h.pf.writeFile(QStringLiteral("C:\\CC2\\fcw32.mnu"), "changed\r\n");
    h.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\a.bmp"), "a2");
    h.pf.writeFile(QStringLiteral("C:\\CC2\\new.mnu"), "new\r\n");
    backUp();
    // The kept copies still hold the first contents ("first", "a1"), while new.mnu, which was not
    // kept before, is copied this time.
    QCOMPARE(h.pf.readFile(QStringLiteral("C:\\CC2\\QVN Backup\\mnu\\fcw32.mnu")), QByteArray("first\r\n"));
    QCOMPARE(h.pf.readFile(QStringLiteral("C:\\CC2\\QVN Backup\\Icons\\a.bmp")), QByteArray("a1"));
    QCOMPARE(h.pf.readFile(QStringLiteral("C:\\CC2\\QVN Backup\\mnu\\new.mnu")), QByteArray("new\r\n"));
    QVERIFY(h.prompts.boxes.isEmpty());
}

// A host with a stray text file but no menu file or picture: neither backup creates the QVN Backup
// folder, and no box appears.
void TestUpkeep::backupWithoutFilesMakesNoFolder()
{
    Host h;
    h.pf.writeFile(QStringLiteral("C:\\CC2\\readme.txt"), "x");
    modFrmMain::BackupStandardMenus();
    modFrmMain::BackupCC2Icons(QStringLiteral("*.bmp"));
    QVERIFY(!h.exists(QStringLiteral("C:\\CC2\\QVN Backup")));
    QVERIFY(h.prompts.boxes.isEmpty());
}

void TestUpkeep::aPictureFolderThatCannotBeReadIsOneBoxPerBackup_data()
{
    QTest::addColumn<bool>("oneOperation");
    QTest::addColumn<int>("boxes");
    // With a shared CHostWrites, both patterns' failures gather in one operation that reports them
    // in one box. With no operation, each call reports its own failure, which gives two boxes.
    QTest::newRow("one backup of both patterns") << true << 1;
    QTest::newRow("each pattern a backup of its own") << false << 2;
}

// The host's pictures' folder cannot be listed: each pattern's backup fails reading it and
// logs it; the box, in the words a save uses for a file it could not read, comes once per
// backup operation.
void TestUpkeep::aPictureFolderThatCannotBeReadIsOneBoxPerBackup()
{
    QFETCH(bool, oneOperation);
    QFETCH(int, boxes);
    Host h;
    h.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\a.bmp"), "a1");
    const QString icons = h.pf.nativeOf(QStringLiteral("C:\\CC2\\Icons"));
    // Only the host's picture folder fails to list. It is compared through QDir, so a different
    // spelling of the same path still matches. The fault is cleared on the next lines so later
    // tests list folders normally.
    plat::setListFaultForTests([icons](const QString& folder) { return QDir(folder) == QDir(icons); });
    modFrmMain::CHostWrites backup;
    // A null operation makes each BackupCC2Icons call report on its own. The local backup then
    // collects nothing, and its sayFailures calls add no box.
    modFrmMain::CHostWrites* operation = oneOperation ? &backup : nullptr;
    modFrmMain::BackupCC2Icons(QStringLiteral("*.bmp"), {}, operation);
    modFrmMain::BackupCC2Icons(QStringLiteral("*.dib"), {}, operation);
    // The operation says it once, when its writes are over.
    backup.sayFailures();
    // The second call must add nothing: in the one-operation row the count stays at one box.
    backup.sayFailures();
    plat::setListFaultForTests({});
    // QStringList(count, text) builds a list of that many identical box texts, one or two
    // according to the row.
    QCOMPARE(h.prompts.texts(),
        QStringList(boxes,
            QStringLiteral("The backup of CC2's menu files and icons could not be made: C:\\CC2\\Icons could not be "
                           "read (Permission denied).\r\n\r\nCC2's own files are unchanged.")));
    const QString log = QString::fromLatin1(h.pf.readFile(gMsgHandler->logFilePath()));
    // Each pattern logs its failure once, so the log count is 2 in both rows whatever the number
    // of boxes.
    QCOMPARE(log.count(QStringLiteral("Location [modFrmMain.BackupCC2Icons]")), 2);
    QVERIFY(!h.exists(QStringLiteral("C:\\CC2\\QVN Backup")));
}

// 400 pictures back up with only a handful of folder reads, and the progress callback reports
// (done, total) from (0, 400) to (400, 400) without going back.
void TestUpkeep::backupOfManyPicturesReadsItsFolderOnce()
{
    Host h;
    constexpr int kPictures = 400;
    for (int i = 0; i < kPictures; ++i)
        h.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\p%1.bmp").arg(i), QByteArray::number(i));
    // One kept by an earlier first run, spelled otherwise.
    h.pf.writeFile(QStringLiteral("C:\\CC2\\QVN Backup\\Icons\\P7.BMP"), "earlier");
    QList<std::pair<int, int>> heard;
    // folderReadCount is a running total, so the reads made by this backup alone are the
    // difference between the counts taken before and after.
    const qint64 before = plat::folderReadCount();
    modFrmMain::BackupCC2Icons(QStringLiteral("*.bmp"), [&heard](int done, int total) { heard.append({done, total}); });
    const qint64 reads = plat::folderReadCount() - before;
    // The host's folder and the backup folder, each read a few times at most rather than
    // once a picture.
    QVERIFY2(reads < 10, qPrintable(QString::number(reads)));
    QCOMPARE(h.files(QStringLiteral("C:\\CC2\\QVN Backup\\Icons")).size(), kPictures);
    // The earlier copy P7.BMP counts as the same file as p7.bmp, so it keeps its contents. No
    // second file is added beside it, which keeps the total at exactly 400.
    QCOMPARE(h.pf.readFile(QStringLiteral("C:\\CC2\\QVN Backup\\Icons\\P7.BMP")), QByteArray("earlier"));
    QCOMPARE(h.pf.readFile(QStringLiteral("C:\\CC2\\QVN Backup\\Icons\\p399.bmp")), QByteArray("399"));
    QVERIFY(!heard.isEmpty());
    QCOMPARE(heard.first(), std::make_pair(0, kPictures));
    QCOMPARE(heard.last(), std::make_pair(kPictures, kPictures));
    for (qsizetype i = 1; i < heard.size(); ++i)
        QVERIFY(heard.at(i).first >= heard.at(i - 1).first);
    QVERIFY(h.prompts.boxes.isEmpty());
}

// The menu file is the text before the semicolon. When nothing comes before it, the whole value is
// returned unchanged, as in ";CC2.bmp".
void TestUpkeep::virginMenuFile_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("menu");
    QTest::newRow("menu and picture") << QStringLiteral("fcw32.mnu;CC2.bmp") << QStringLiteral("fcw32.mnu");
    QTest::newRow("menu alone") << QStringLiteral("fcw32.mnu") << QStringLiteral("fcw32.mnu");
    QTest::newRow("nothing before the semicolon") << QStringLiteral(";CC2.bmp") << QStringLiteral(";CC2.bmp");
    QTest::newRow("default") << QStringLiteral("FCW32.mnu") << QStringLiteral("FCW32.mnu");
}

void TestUpkeep::virginMenuFile()
{
    QFETCH(QString, value);
    QFETCH(QString, menu);
    QCOMPARE(modFrmMain::virginMenuFile(value), menu);
}

// Slot 1 matches giCurSet, so a restore reloads the set shown; slot 2 restores without a reload.
// For the subfolder file there is no kept copy, so the only box is the missing-file message and
// the question is never asked.
void TestUpkeep::restoreStandardMenu_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<bool>("reloaded");
    QTest::addColumn<QString>("box");
    const QString question = QStringLiteral(
        "You are about to restore the city.mnu file \r\nwhich existed before Quorvane\r\nwas run the first time."
        "\r\n\r\nDo you want to continue?");
    QTest::newRow("the set shown") << QStringLiteral("city.mnu") << 1 << int(modPrompt::vbYes) << true << true
                                   << question;
    QTest::newRow("another application") << QStringLiteral("city.mnu") << 2 << int(modPrompt::vbYes) << true << false
                                         << question;
    QTest::newRow("answered No") << QStringLiteral("city.mnu") << 1 << int(modPrompt::vbNo) << false << false
                                 << question;
    QTest::newRow("no kept copy (sub folder)")
        << QStringLiteral("Sub\\deep.mnu") << 1 << int(modPrompt::vbYes) << false << false
        << QStringLiteral("The file 'C:\\CC2\\QVN Backup\\mnu\\Sub\\deep.mnu' does not exist!");
}

void TestUpkeep::restoreStandardMenu()
{
    QFETCH(QString, file);
    QFETCH(int, slot);
    QFETCH(int, answer);
    QFETCH(bool, restored);
    QFETCH(bool, reloaded);
    QFETCH(QString, box);
    Host h;
    h.pf.writeFile(QStringLiteral("C:\\CC2\\QVN Backup\\mnu\\city.mnu"), "original\r\n");
    h.pf.writeFile(QStringLiteral("C:\\CC2\\city.mnu"), "mine\r\n");
    h.pf.writeFile(QStringLiteral("C:\\CC2\\Sub\\deep.mnu"), "deep\r\n");
    // Slot 1 becomes the set shown. gbAutoClear starts false, so the reload can show that it was
    // true only while the reload ran.
    giCurSet = 1;
    gbAutoClear = false;
    bool autoClearDuringReload = false;
    int reloads = 0;
    h.prompts.answers = {answer};
    // The callback counts reloads and takes a snapshot of gbAutoClear during each one. Afterwards
    // the global must be false again.
    const bool result = modFrmMain::RestoreStandardMenu(file, qint16(slot), [&] {
        ++reloads;
        autoClearDuringReload = gbAutoClear;
    });
    QCOMPARE(result, restored);
    QCOMPARE(h.prompts.texts(), QStringList({box}));
    QCOMPARE(h.pf.readFile(QStringLiteral("C:\\CC2\\city.mnu")), restored ? QByteArray("original\r\n") : "mine\r\n");
    // The user's file waits where the set's Restore Previous Backup finds it.
    QCOMPARE(h.exists(QStringLiteral("C:\\Quorvane\\Backup\\city.mnu")), restored);
    // The user's replaced menu is moved with its own contents into the program's Backup folder.
    if (restored)
        QCOMPARE(h.pf.readFile(QStringLiteral("C:\\Quorvane\\Backup\\city.mnu")), QByteArray("mine\r\n"));
    QCOMPARE(reloads, reloaded ? 1 : 0);
    QCOMPARE(autoClearDuringReload, reloaded);
    QCOMPARE(gbAutoClear, false);
}

// A file named Backup blocks the folder where the user's menu would be kept. The restore returns
// false and leaves the host's menu as it was. Two boxes appear: the question, answered Yes, and
// one more.
void TestUpkeep::restoreRefusedWhenTheUsersFileCannotBeKept()
{
    Host h;
    h.pf.writeFile(QStringLiteral("C:\\CC2\\QVN Backup\\mnu\\city.mnu"), "original\r\n");
    h.pf.writeFile(QStringLiteral("C:\\CC2\\city.mnu"), "mine\r\n");
    // The backup folder's name is taken by a file: the user's menu cannot be kept there.
    h.pf.writeFile(QStringLiteral("C:\\Quorvane\\Backup"), "in the way");
    h.prompts.answers = {modPrompt::vbYes, modPrompt::vbYes};
    // Slot 3 is not giCurSet, so no reload could hide the outcome either way.
    QVERIFY(!modFrmMain::RestoreStandardMenu(QStringLiteral("city.mnu"), 3));
    QCOMPARE(h.pf.readFile(QStringLiteral("C:\\CC2\\city.mnu")), QByteArray("mine\r\n"));
    QCOMPARE(h.prompts.boxes.size(), 2);
}

// With settings that hold no step flags, RunUpkeepSteps runs every step once and returns the names
// in order. Each step's flag is left at "False", and its defaults such as IconPoolCC2 and
// MaxFileSize are written. A second call runs nothing.
void TestUpkeep::freshSettingsRunEveryStepOnce()
{
    Host h;
    gsCC2Version = QStringLiteral("6.038");
    const QStringList steps = names({"RunMaintenance", "RunMaintenance1_0_5", "RunMaintenance1_0_6",
        "RunMaintenance1_1_0", "RunMaintenance1_2_1", "RunMaintenance1_3_0", "RunMaintenance1_3_2"});
    QCOMPARE(modFrmMain::RunUpkeepSteps(), steps);
    for (const QString& flag : steps)
        QCOMPARE(ini(flag), QStringLiteral("False"));
    QCOMPARE(ini(QStringLiteral("CopyIconsToCC2")), QStringLiteral("False"));
    QCOMPARE(ini(QStringLiteral("IconPoolCC2"), QStringLiteral("APPS")), QStringLiteral("fcw32.mnu"));
    QCOMPARE(ini(QStringLiteral("MaxFileSize"), QStringLiteral("PICS")), QStringLiteral("8200"));
    QCOMPARE(modFrmMain::RunUpkeepSteps(), QStringList());

    // Setting one flag back to "True" makes exactly that step run again, after which it clears the
    // flag once more.
    modIniUtil::WriteToIni(QStringLiteral("CopyIconsToCC2"), QStringLiteral("True"), QStringLiteral("MAIN"));
    QCOMPARE(modFrmMain::RunUpkeepSteps(), names({"CopyIconsToCC2"}));
    QCOMPARE(ini(QStringLiteral("CopyIconsToCC2")), QStringLiteral("False"));
    QVERIFY(h.prompts.boxes.isEmpty());
}

// The step appends "*FR.MNU" to the exclusion list unless the list already holds it with the same
// case. "*fr.mnu" therefore still gets it appended, and a missing key stays missing.
void TestUpkeep::exclusionList_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty stays empty") << QStringLiteral("") << QStringLiteral("<none>");
    QTest::newRow("appended") << QStringLiteral("*.BAK") << QStringLiteral("*.BAK*FR.MNU");
    QTest::newRow("already there") << QStringLiteral("*.BAK*FR.MNU") << QStringLiteral("*.BAK*FR.MNU");
    QTest::newRow("lower case only") << QStringLiteral("*fr.mnu") << QStringLiteral("*fr.mnu*FR.MNU");
}

void TestUpkeep::exclusionList()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    // An empty row writes an empty settings file, so there is no SCAN section for the step to
    // find.
    Host h(before.isEmpty() ? QByteArray() : QByteArray("[SCAN]\r\nScanExclusionList=") + before.toLatin1() + "\r\n");
    gsCC2Version = QStringLiteral("6.038");
    modFrmMain::RunMaintenance1_0_6();
    QCOMPARE(ini(QStringLiteral("ScanExclusionList"), QStringLiteral("SCAN")), after);
}

// On the older host version, step 1_0_6 leaves the user's Lang.Lst and the fix list untouched, but
// it still marks both step 1_0_5 and step 1_0_6 as done.
void TestUpkeep::olderHostGetsNoScan()
{
    Host h;
    gsCC2Version = QStringLiteral("6.038");
    h.pf.writeFile(QStringLiteral("C:\\Quorvane\\Lang_Pro_Fix.Lst"), "fix\r\n");
    h.pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\Lang.Lst"), "mine\r\n");
    modFrmMain::RunMaintenance1_0_6();
    QCOMPARE(h.pf.readFile(QStringLiteral("C:\\Quorvane\\Pools\\Lang.Lst")), QByteArray("mine\r\n"));
    QVERIFY(h.exists(QStringLiteral("C:\\Quorvane\\Lang_Pro_Fix.Lst")));
    QCOMPARE(ini(QStringLiteral("RunMaintenance1_0_5")), QStringLiteral("False"));
    QCOMPARE(ini(QStringLiteral("RunMaintenance1_0_6")), QStringLiteral("False"));
}

// On a newer host the upgrade step scans for pictures behind its splash window: the scan
// moves the splash into the screen's top-left corner and repaints it after every pass and
// once more at its end, where it stays until the start-up closes it.
void TestUpkeep::newerHostScanKeepsTheSplashInTheCorner()
{
    // The settings name the pool folder and the AllPics list, so the upgrade step can find the
    // list it merges the fix file into.
    Host h("[MAIN]\r\nBackupDir=Backup\r\n[POOLS]\r\nCustomPoolDirDefault=Pools\r\n[PICS]\r\nAllPics=AllPics.Lst\r\n");
    gsCC2Version = QStringLiteral("6.2");
    h.pf.writeFile(QStringLiteral("C:\\Quorvane\\AllPics_Pro_Fix.Lst"), "_#Icons\\Fixed.bmp:[Fixed]FIXED;\r\n");
    h.pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst"), "_#Icons\\Old.bmp:[Old]OLD;\r\n");
    h.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\Tree.bmp"), "BM");
    SplashPaints paints;
    // The filter is installed for the whole application to see the splash window's paints, and
    // removed after the step so it counts nothing outside it.
    qApp->installEventFilter(&paints);
    ScanWatch watch(paints);
    // The status hook is cleared right after the step, so nothing keeps pointing at the watch on
    // this stack.
    modFrmMain::setScanStatus(&watch);
    modFrmMain::RunMaintenance1_0_6();
    modFrmMain::setScanStatus(nullptr);
    qApp->removeEventFilter(&paints);

    frmAbout* splash = modFrmMain::splashForm();
    QVERIFY(splash);
    // The corner is the top-left of plat::screenGeometry(), which need not be (0, 0).
    const QPoint corner = plat::screenGeometry().topLeft();
    QVERIFY(!watch.places.isEmpty());
    for (const QPoint& p : std::as_const(watch.places))
        QCOMPARE(p, corner);
    QCOMPARE(splash->pos(), corner);
    // Painted while the passes ran, and again after the last report.
    QVERIFY2(watch.paintCounts.last() > watch.paintCounts.first(), qPrintable(QString::number(paints.count)));
    QVERIFY(paints.count > watch.paintCounts.last());
    // The FIXED entry of the fix file must reach the pool's AllPics.Lst. On failure the message
    // prints that file's contents.
    QVERIFY2(h.pf.readFile(QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst")).contains("FIXED"),
        h.pf.readFile(QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst")).constData());
    // The splash is still up after the step. It stays until UnloadSplashForm closes it and clears
    // splashForm.
    modFrmMain::UnloadSplashForm();
    QVERIFY(!modFrmMain::splashForm());
}

void TestUpkeep::copiesNeverReplace()
{
    // QVNIcons names the program's own picture folder, which CopyIconsToCC2 copies from.
    Host h("[PICS]\r\nQVNIcons=Icons\r\n");
    h.pf.writeFile(QStringLiteral("C:\\Quorvane\\Icons\\Ours.bmp"), "ours");
    h.pf.writeFile(QStringLiteral("C:\\Quorvane\\Icons\\Theirs.bmp"), "ours too");
    h.pf.writeFile(QStringLiteral("C:\\Quorvane\\Icons\\Note.txt"), "not a bitmap");
    h.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\theirs.BMP"), "host's");
    h.pf.writeFile(QStringLiteral("C:\\CC2\\SYMSET1.bmp"), "newer");
    h.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\SYMSET1.bmp"), "kept");
    // Only .bmp files are copied, so Note.txt stays behind. Theirs.bmp is skipped because
    // theirs.BMP already exists under another case, and the existing SYMSET1.bmp keeps its
    // contents.
    modFrmMain::CopyIconsToCC2();
    modFrmMain::CopySymSet1Bmp();
    QCOMPARE(h.files(QStringLiteral("C:\\CC2\\Icons")), names({"Ours.bmp", "SYMSET1.bmp", "theirs.BMP"}));
    QCOMPARE(h.pf.readFile(QStringLiteral("C:\\CC2\\Icons\\theirs.BMP")), QByteArray("host's"));
    QCOMPARE(h.pf.readFile(QStringLiteral("C:\\CC2\\Icons\\SYMSET1.bmp")), QByteArray("kept"));
    QCOMPARE(ini(QStringLiteral("CopyIconsToCC2")), QStringLiteral("False"));
}

// Steps 1_0_5 and 1_3_0 together move commands_6038.qvn into Backup, About.gif into ExePics,
// qvn_changes.txt into Docs and Properties.bmp into the host's Icons, leaving only the settings
// file and the help file in the program folder.
void TestUpkeep::movesLeaveNothingBehind()
{
    Host h;
    for (const char* f : {"commands_6038.qvn", "About.gif", "tHelp.xml", "qvn_changes.txt", "Properties.bmp"})
        h.pf.writeFile(QStringLiteral("C:\\Quorvane\\") + QLatin1String(f), f);
    h.pf.makeFolder(QStringLiteral("C:\\Quorvane\\ExePics"));
    // No HTML folder: the help file stays where it is.
    modFrmMain::RunMaintenance1_0_5();
    modFrmMain::RunMaintenance1_3_0();
    QCOMPARE(h.files(QStringLiteral("C:\\Quorvane")), names({"Quorvane.ini", "tHelp.xml"}));
    QCOMPARE(h.pf.readFile(QStringLiteral("C:\\Quorvane\\Backup\\commands_6038.qvn")), QByteArray("commands_6038.qvn"));
    QVERIFY(h.exists(QStringLiteral("C:\\Quorvane\\ExePics\\About.gif")));
    QVERIFY(h.exists(QStringLiteral("C:\\Quorvane\\Docs\\qvn_changes.txt")));
    QVERIFY(h.exists(QStringLiteral("C:\\CC2\\Icons\\Properties.bmp")));
    QVERIFY(h.prompts.boxes.isEmpty());
}

// Top-level files of the work folder are deleted only when WorkDir names an existing folder inside
// the program folder, with letter case ignored. An empty value, ".", a folder outside, or a
// missing folder deletes nothing. Subfolders, the program folder's own files and the host are
// never touched.
void TestUpkeep::killWorkFiles_data()
{
    QTest::addColumn<QString>("workDir");
    QTest::addColumn<QStringList>("programLeft");
    QTest::addColumn<QStringList>("workLeft");
    const QStringList program = names({"keep.txt", "Quorvane.ini"});
    QTest::newRow("no setting") << QStringLiteral("") << program << names({"a.tmp", "b"});
    QTest::newRow("the work folder") << QStringLiteral("Work") << program << QStringList();
    QTest::newRow("letter case") << QStringLiteral("WORK") << program << QStringList();
    QTest::newRow("the program folder itself") << QStringLiteral(".") << program << names({"a.tmp", "b"});
    QTest::newRow("outside the program folder") << QStringLiteral("..\\CC2") << program << names({"a.tmp", "b"});
    QTest::newRow("no such folder") << QStringLiteral("Gone") << program << names({"a.tmp", "b"});
}

void TestUpkeep::killWorkFiles()
{
    QFETCH(QString, workDir);
    QFETCH(QStringList, programLeft);
    QFETCH(QStringList, workLeft);
    // The settings carry only WorkDir. In the "no setting" row it is written with an empty value.
    Host h(QByteArray("[MAIN]\r\nWorkDir=") + workDir.toLatin1() + "\r\n");
    h.pf.writeFile(QStringLiteral("C:\\Quorvane\\keep.txt"), "x");
    h.pf.writeFile(QStringLiteral("C:\\Quorvane\\Work\\a.tmp"), "x");
    h.pf.writeFile(QStringLiteral("C:\\Quorvane\\Work\\b"), "x");
    h.pf.writeFile(QStringLiteral("C:\\Quorvane\\Work\\Sub\\c.tmp"), "x");
    h.pf.writeFile(QStringLiteral("C:\\CC2\\host.mnu"), "x");
    modFrmMain::KillWorkFiles();
    QCOMPARE(h.files(QStringLiteral("C:\\Quorvane")), programLeft);
    QCOMPARE(h.files(QStringLiteral("C:\\Quorvane\\Work")), workLeft);
    QVERIFY(h.exists(QStringLiteral("C:\\Quorvane\\Work\\Sub\\c.tmp")));
    QVERIFY(h.exists(QStringLiteral("C:\\CC2\\host.mnu")));
}

// giNumApps is 3, so slots 0 to 2 are applications. Slot 52 (custom) is valid for both sets and
// pools, and 53 only for pools. Anything else falls back to 51, including "-1", 3, 70000, words
// and fractions.
void TestUpkeep::startupSlot_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("pool");
    QTest::addColumn<int>("slot");
    QTest::newRow("absent") << QStringLiteral("-1") << true << 51;
    QTest::newRow("an application") << QStringLiteral("2") << true << 2;
    QTest::newRow("an unregistered application") << QStringLiteral("3") << false << 51;
    QTest::newRow("custom") << QStringLiteral("52") << false << 52;
    QTest::newRow("DLL pool") << QStringLiteral("53") << true << 53;
    QTest::newRow("DLL is no set") << QStringLiteral("53") << false << 51;
    QTest::newRow("far out") << QStringLiteral("70000") << true << 51;
    QTest::newRow("not a number") << QStringLiteral("two") << true << 51;
    QTest::newRow("a fraction") << QStringLiteral("1.5") << true << 51;
}

void TestUpkeep::startupSlot()
{
    QFETCH(QString, stored);
    QFETCH(bool, pool);
    QFETCH(int, slot);
    // No Host is built here. giNumApps is set for this call alone and put back to 0 so no other
    // test sees registered applications.
    giNumApps = 3;
    QCOMPARE(int(modFrmMain::startupSlot(stored, pool)), slot);
    giNumApps = 0;
}

// QTEST_MAIN creates the QApplication that the splash window and the application-wide event filter
// need.
QTEST_MAIN(TestUpkeep)
#include "tst_upkeep.moc"
