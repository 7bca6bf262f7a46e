/*
 * Drives the program's start-up end to end under QtTest. Each slot builds a Scene, which is a
 * temporary program folder with a settings file, optional registry hive files, scripted prompt
 * answers and an exit recorder that only counts. The slot then calls modMain::Main or one of its
 * host-folder lookups and checks the globals, the settings keys, the copied files, the boxes shown
 * and the log. Scene's destructor removes the main form, the message handler, the test hooks and
 * the file globals, so every slot starts from the same process state. Data-driven slots pair a
 * _data method that adds rows with a body that fetches those columns by name.
 */
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/modMainStartup.h"

#include "services/core/CMessageHandler.h"
#include "files/filesglobals.h"
#include "files/frmDir.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/frmAbout.h"
#include "services/modPrompt.h"
#include "services/modUtilPos.h"
#include "testsupport/pebuilder.h"
#include "testsupport/qvtest.h"

#include "files/DirFrame.h"
#include "platform/fileops.h"
#include "platform/registry.h"
#include "platform/screen.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

// The settings file each Scene writes before anything else; the write-fault test matches its
// native path.
const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");
// Prefix of the log line written for each registry source that yields no path; the registry
// entry's name follows it. Counting these lines tells how many sources were tried and missed.
const QString kCantRetrieve = QStringLiteral("Can't retrieve CC2 application path from the ");
// Expected when the host folder exists but holds no fcw32.exe; the "fcw32.exe missing" row of
// firstRun expects exactly this one box.
const QString kNoHostExe = QStringLiteral(
    "Can't find fcw32.exe in the CC2 folder C:\\CC2.\r\n\r\nQuorvane goes on without knowing the CC2 version.");
// Expected once when the folder the registry names is not there; start-up continues after it.
const QString kNoHostFolder = QStringLiteral(
    "The CC2 folder C:\\CC2 does not exist.\r\n\r\nQuorvane starts without CC2's icon bars. To work on them, "
    "choose the folder CC2 is installed in with Options > Find CC2 Folder.");
// %1 takes the product version read from fcw32.exe, for example "6.1a" in the "no number" row.
const QString kNotANumber
    = QStringLiteral("The CC2 version \"%1\" of C:\\CC2\\fcw32.exe is not a version number Quorvane can read.\r\n"
                     "\r\nQuorvane goes on as with CC2 6.038 or older.");

// Reads a file from the test data folder. A missing fixture stops the whole run with qFatal,
// because no test that asks for one can go on without its bytes.
QByteArray fixture(const QString& name)
{
    // QV_TEST_DATA_DIR is a string literal, so it joins "/" at compile time.
    QFile f(QStringLiteral(QV_TEST_DATA_DIR "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

// A host executable whose version resource names that product version.
QByteArray hostExe(const QString& productVersion)
{
    // One string table keyed "040904E4" holds only ProductVersion. The translation entry puts
    // language 0x0409 in the low word and code page 1252 (0x04E4) in the high word, giving
    // 0x04E40409, which matches the table key.
    const QByteArray block = qvtest::pe::buildVersionBlock(
        {{QStringLiteral("040904E4"), {{QStringLiteral("ProductVersion"), productVersion}}}}, {0x0409 | 1252u << 16});
    // Wraps that version block in an executable image that the start-up can read as
    // C:\CC2\fcw32.exe.
    return qvtest::pe::buildVersionPe(block);
}

QString ini(const QString& key, const QString& section = QStringLiteral("MAIN"))
{
    return modIniUtil::sGetStringFromIni(key, QStringLiteral("<none>"), section);
}

// One start-up scene: a program folder with its settings and shipped data, registry files
// in the prefix, answered prompts, and an end of the process that only records.
struct Scene {
    // The program folder every path in the scene lives in; writeFile, readFile and nativeOf map
    // program paths such as C:\Quorvane\... to it.
    qvtest::ProgramFolder pf;
    // Records each message box and answers it from answers. It also routes every modal dialog
    // through onModal.
    qvtest::Prompts prompts;
    // Counts calls to the end of the process instead of ending it, so a test can go on after the
    // program exits.
    qvtest::ExitRecorder exits;
    // Counts modal dialogs. The default handler increments it, and a handler a test installs must
    // increment it itself.
    int dialogs = 0;

    // The default settings mark a later run (Virgin=0), so the first-run copies happen only where
    // a test asks for Virgin=1.
    Scene(const QByteArray& settings = "[MAIN]\r\nVirgin=0\r\n")
    {
        // The settings file is in place before any start-up state is settled or read.
        pf.writeFile(kIni, settings);
        // The main window's own load as on a settled installation: these cases are about
        // what the start-up does before it.
        qvtest::settleStartup();
        // File globals and the exit state are process-wide, so values left by the slot before are
        // cleared here.
        resetFilesGlobals();
        modMain::resetExitForTests();
        // By default every modal dialog is rejected and counted. The host folder dialog therefore
        // closes without a choice, which noHostFolderAfterTwoSearches relies on.
        prompts.onModal = [this](QDialog& d) {
            ++dialogs;
            d.reject();
            return int(QDialog::Rejected);
        };
    }
    ~Scene()
    {
        // Deletes the main form if Main created one; deleting a null pointer does nothing.
        // Flushing deferred deletes then removes widgets queued with deleteLater before the next
        // slot.
        delete modMain::mainForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Clears the hooks that slots install, so a question or abnormal-close callback never
        // outlives its test's lambdas and captured locals.
        modMain::setUnsavedChangeQuestions({}, {});
        modMain::resetExitForTests();
        CMessageHandler::setAbnormalCloseHook({});
        frmAbout::setCommandsList({});
        // The global message handler goes last among the handlers, after the form that may log
        // through it is gone.
        gMsgHandler.reset();
        resetFilesGlobals();
    }

    // Writes the named fixtures as the user and system hives in the prefix. An empty name leaves
    // that hive absent, so every source in it misses.
    void registry(const QString& userReg, const QString& systemReg) const
    {
        if (!userReg.isEmpty())
            writeNative(QStringLiteral("/user.reg"), fixture(userReg));
        if (!systemReg.isEmpty())
            writeNative(QStringLiteral("/system.reg"), fixture(systemReg));
    }
    // Truncates so that a hive written earlier leaves no trailing bytes. A failed open records the
    // failure and returns from this helper only.
    void writeNative(const QString& name, const QByteArray& bytes) const
    {
        QFile f(pf.prefix() + name);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Joins every file in the Log folder in QDir's default name order, so counts and positions
    // span all the log files.
    QString log() const
    {
        const QDir dir(pf.nativeOf(QStringLiteral("C:\\Quorvane\\Log")));
        QString all;
        // Entries are read as Latin-1, which keeps each byte as one character for the searches the
        // tests make.
        for (const QString& name : dir.entryList(QDir::Files))
            all += QString::fromLatin1(pf.readFile(QStringLiteral("C:\\Quorvane\\Log\\") + name));
        return all;
    }
};

// The shipped first-run files, each holding its own name so that a copy shows its source.
void shipData(const qvtest::ProgramFolder& pf)
{
    // Each backup file holds its own name and CRLF. A copied list therefore shows which edition's
    // file was picked, for example Cmd\commands.qvn holding "commands_pro.qvn".
    for (const char* name : {"commands_pro.qvn", "commands_6038.qvn", "Lang_Pro.Lst", "Lang_6038.Lst",
             "AllPics_Pro.Lst", "AllPics_6038.Lst"})
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Backup\\") + QLatin1String(name), QByteArray(name) + "\r\n");
    // The help settings file that the first run is expected to back up; firstRun checks that the
    // backup contains UseXML.
    pf.writeFile(QStringLiteral("C:\\Quorvane\\Lexovia.ini"), "[HELP]\r\nUseXML=True\r\n");
    // Holds only a GIF header.
    pf.writeFile(QStringLiteral("C:\\Quorvane\\ExePics\\Missing.gif"), "GIF89a");
}

}  // namespace

// Each private slot is one test case. For a slot with a _data twin, QtTest runs the body once per
// row.
class TestModMainStartup : public QObject
{
    Q_OBJECT

private slots:
    // The columns are the user hive, the system hive, the folder expected and the number of
    // registry misses logged. For example, the "source 3" row misses sources 1 and 2, so it
    // expects 2 lines, and C:\CC2 without the trailing backslash.
    void findsTheHostFolder_data()
    {
        QTest::addColumn<QString>("userReg");
        QTest::addColumn<QString>("systemReg");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("registryLines");  // "Can't retrieve" entries in the log
        // Source 1 answers first, so no miss is logged and the system hive is never needed.
        QTest::newRow("source 1") << "source1.user.reg"
                                  << "source2.system.reg"
                                  << "D:\\Games\\CC2" << 0;
        QTest::newRow("source 2: the icon file's folder") << ""
                                                          << "source2.system.reg"
                                                          << "C:\\CC2" << 1;
        // A source 1 that is present but empty is logged as a miss, exactly like an absent one.
        QTest::newRow("an empty source 1 counts as missing") << "source1empty.user.reg"
                                                             << "source2.system.reg"
                                                             << "C:\\CC2" << 1;
        QTest::newRow("source 2 before source 3") << ""
                                                  << "source2and3.system.reg"
                                                  << "F:\\FastCAD" << 1;
        QTest::newRow("source 3: the folder less its backslash") << ""
                                                                 << "source3.system.reg"
                                                                 << "C:\\CC2" << 2;
        QTest::newRow("source 3 in name=folder form") << ""
                                                      << "source3named.system.reg"
                                                      << "E:\\Maps\\CC2" << 2;
    }
    // A message handler must exist before the lookup, because misses are logged through
    // gMsgHandler. The returned path, gsCC2Path and the stored CC2Dir must all agree, and the
    // lookup shows no dialog and no box.
    void findsTheHostFolder()
    {
        QFETCH(QString, userReg);
        QFETCH(QString, systemReg);
        QFETCH(QString, expected);
        QFETCH(int, registryLines);
        Scene s;
        s.registry(userReg, systemReg);
        gMsgHandler = std::make_unique<CMessageHandler>();
        QCOMPARE(modMain::sGetCC2Path(), expected);
        QCOMPARE(gsCC2Path, expected);
        QCOMPARE(ini(QStringLiteral("CC2Dir")), expected);
        QCOMPARE(s.dialogs, 0);
        QCOMPARE(int(s.log().count(kCantRetrieve)), registryLines);
        // With one miss, the first source logged is EvolutionComputing. With two, the FCAD line
        // must come after it, which pins the order in which the sources are searched.
        if (registryLines > 0)
            QVERIFY(s.log().contains(kCantRetrieve + QStringLiteral("EvolutionComputing registry entry.")));
        if (registryLines > 1)
            QVERIFY(s.log().indexOf(QStringLiteral("FCAD registry entry."))
                > s.log().indexOf(QStringLiteral("EvolutionComputing registry entry.")));
        QVERIFY(s.prompts.boxes.isEmpty());
    }

    // All three registry sources miss here, so 3 lines are logged. DontShowDirForm=1 then takes
    // the stored folder without a dialog, and "E:\CC2\" comes back without its trailing backslash.
    void takesTheStoredFolderWithoutTheDialog()
    {
        Scene s("[MAIN]\r\nVirgin=0\r\nDontShowDirForm=1\r\nCC2Dir=E:\\CC2\\\r\n");
        gMsgHandler = std::make_unique<CMessageHandler>();
        QCOMPARE(modMain::sGetCC2Path(), QStringLiteral("E:\\CC2"));
        QCOMPARE(gsCC2Path, QStringLiteral("E:\\CC2"));
        QCOMPARE(s.dialogs, 0);
        QCOMPARE(int(s.log().count(kCantRetrieve)), 3);
        QCOMPARE(ini(QStringLiteral("CC2Dir")), QStringLiteral("E:\\CC2"));

        // The menu command forces the dialog; the check box is not offered then.
        bool boxShown = true;
        QString caption;
        // This handler notes the caption and whether the check box can be seen, then clicks Cancel
        // the way a user would.
        s.prompts.onModal = [&](QDialog& d) {
            ++s.dialogs;
            boxShown = static_cast<frmDir&>(d).chkDontShowDirForm->isVisibleTo(&d);
            caption = d.windowTitle();
            static_cast<frmDir&>(d).cmdCancel->click();
            return int(QDialog::Rejected);
        };
        // Passing true forces the dialog even though DontShowDirForm is set. Cancelling returns
        // "CANCEL" and leaves gsCC2Path as it was.
        QCOMPARE(modMain::sGetCC2PathFromUser(true), QStringLiteral("CANCEL"));
        QCOMPARE(s.dialogs, 1);
        QCOMPARE(caption, QStringLiteral("Find CC2 Directory"));
        QVERIFY(!boxShown);
        QCOMPARE(gsCC2Path, QStringLiteral("E:\\CC2"));
    }

    void aDriveRootLosesItsBackslash()
    {
        Scene s;
        bool boxShown = false;
        QString startFolder;
        s.prompts.onModal = [&](QDialog& d) {
            auto& dir = static_cast<frmDir&>(d);
            boxShown = dir.chkDontShowDirForm->isVisibleTo(&d);
            startFolder = dir.oDir->FilePath();
            // The handler moves the dialog's folder view to the root before OK, so the dialog's
            // folder is what the lookup returns.
            dir.oDir->SetDir(QStringLiteral("C:\\"));
            dir.cmdOK->click();
            return int(QDialog::Accepted);
        };
        s.pf.makeFolder(QStringLiteral("C:\\CC2"));
        gMsgHandler = std::make_unique<CMessageHandler>();
        // The root comes back as "c:", lower-case and without a backslash, in the return value,
        // the global and the setting.
        QCOMPARE(modMain::sGetCC2Path(), QStringLiteral("c:"));
        QCOMPARE(gsCC2Path, QStringLiteral("c:"));
        QCOMPARE(ini(QStringLiteral("CC2Dir")), QStringLiteral("c:"));
        QVERIFY(boxShown);
        QCOMPARE(startFolder, QStringLiteral("c:\\cc2"));  // [MAIN] DefaultCC2Dir's default
    }

    // A first run (Virgin=1) whose folder dialog is cancelled ends through the exit recorder
    // exactly once. No main form remains, Virgin stays 1 and the handler is released.
    void cancellingTheDialogEndsTheProgram()
    {
        Scene s("[MAIN]\r\nVirgin=1\r\n");
        s.prompts.onModal = [&](QDialog& d) {
            ++s.dialogs;
            static_cast<frmDir&>(d).cmdCancel->click();
            return int(QDialog::Rejected);
        };
        modMain::Main();
        QCOMPARE(s.exits.calls, 1);
        QCOMPARE(s.dialogs, 1);
        QVERIFY(s.prompts.boxes.isEmpty());
        QVERIFY(!modMain::mainForm());
        QCOMPARE(ini(QStringLiteral("Virgin")), QStringLiteral("1"));
        QVERIFY(!gMsgHandler);

        const QString log = s.log();
        // On this path the third registry source logs under the name FCW32.
        const qsizetype third = log.indexOf(kCantRetrieve + QStringLiteral("FCW32 registry entry."));
        QVERIFY(log.indexOf(kCantRetrieve + QStringLiteral("EvolutionComputing")) >= 0);
        QVERIFY(log.indexOf(kCantRetrieve + QStringLiteral("FCAD")) >= 0);
        QVERIFY(third > log.indexOf(kCantRetrieve + QStringLiteral("FCAD")));
        // The cleanup entry from Main() must follow the three misses, and the log must end with
        // the handler's closing line.
        const qsizetype cleanup = log.indexOf(QStringLiteral("] Cleanup Source:Main()\r\n"));
        QVERIFY(cleanup > third);
        QVERIFY(log.trimmed().endsWith(CMessageHandler::endLine()));
    }

    // The default Scene rejects the dialog without a choice. Main searches twice, giving 3 misses
    // times 2 = 6 lines and 2 dialogs, then shows one exclamation box and exits once.
    void noHostFolderAfterTwoSearches()
    {
        Scene s;  // the dialog closes without a choice, twice
        modMain::Main();
        QCOMPARE(s.dialogs, 2);
        QCOMPARE(
            s.prompts.texts(), QStringList{QStringLiteral("Can't locate CC2 installation directory on this machine")});
        // Masking the low byte keeps other flag bits out of the compare.
        QCOMPARE(s.prompts.boxes.first().style & 0xFF, int(modPrompt::vbExclamation));
        QCOMPARE(s.prompts.boxes.first().title, QStringLiteral("Quorvane"));
        QCOMPARE(s.exits.calls, 1);
        QVERIFY(!modMain::mainForm());
        QCOMPARE(int(s.log().count(kCantRetrieve)), 6);
        // The "Can't locate" box text is shown but never written to the log.
        QVERIFY(!s.log().contains(QStringLiteral("Can't locate")));
    }

    // The columns are the version in fcw32.exe, the expected InternalCC2PicsAreIcons value, the
    // edition suffix of the copied files and the exact boxes. For example, "6.038" gives edition
    // 6038 with icons False, while "6.04" gives Pro with icons True.
    void firstRun_data()
    {
        QTest::addColumn<QString>("version");  // "" for a missing fcw32.exe
        QTest::addColumn<QString>("icons");
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("6.1") << "6.1"
                             << "True"
                             << "Pro" << QStringList();
        QTest::newRow("6.038") << "6.038"
                               << "False"
                               << "6038" << QStringList();
        QTest::newRow("6.04") << "6.04"
                              << "True"
                              << "Pro" << QStringList();
        // A version that is no number, or none at all, is said once in words, never as a
        // program error.
        QTest::newRow("no number") << "6.1a"
                                   << "False"
                                   << "6038" << QStringList{kNotANumber.arg(QStringLiteral("6.1a"))};
        // With no executable the edition falls back to 6038, yet InternalCC2PicsAreIcons is still
        // True.
        QTest::newRow("fcw32.exe missing") << ""
                                           << "True"
                                           << "6038" << QStringList{kNoHostExe};
    }
    // A first run with pool, set and icon folders set, a user hive naming the host and the shipped
    // data in Backup. Main must finish with a main form and no exit.
    void firstRun()
    {
        QFETCH(QString, version);
        QFETCH(QString, icons);
        QFETCH(QString, edition);
        QFETCH(QStringList, boxes);
        Scene s("[MAIN]\r\nVirgin=1\r\n[POOLS]\r\nCustomPoolDir=Pools\r\n[SETS]\r\nCustomSetDirDefault=Sets\r\n"
                "[PICS]\r\nQVNIcons=Icons\r\n");
        s.registry(QStringLiteral("host.user.reg"), QString());
        shipData(s.pf);
        s.pf.makeFolder(QStringLiteral("C:\\CC2"));
        if (!version.isEmpty())
            s.pf.writeFile(QStringLiteral("C:\\CC2\\fcw32.exe"), hostExe(version));

        modMain::Main();
        QVERIFY(modMain::mainForm());
        QCOMPARE(s.exits.calls, 0);
        // gsCC2Version keeps the raw ProductVersion, even "6.1a", and is empty when the executable
        // is missing.
        QCOMPARE(gsCC2Version, version);
        QCOMPARE(bPicsAreIcons, icons == QLatin1String("True"));
        QCOMPARE(ini(QStringLiteral("InternalCC2PicsAreIcons")), icons);
        QVERIFY(!bStartingUp);

        QStringList texts;
        // Any box mentioning "Type mismatch" is cut to those words, so an unexpected program error
        // shows plainly in the diff. Joining with "|" compares the boxes in order.
        for (const auto& b : s.prompts.boxes)
            texts << (b.text.contains(QStringLiteral("Type mismatch")) ? QStringLiteral("Type mismatch") : b.text);
        QCOMPARE(texts.join(QStringLiteral("|")), boxes.join(QStringLiteral("|")));

        const QByteArray cmd = s.pf.readFile(QStringLiteral("C:\\Quorvane\\Cmd\\commands.qvn"));
        // The command list is named in lower case. Edition "Pro" gives commands_pro.qvn, and
        // "6038" is unchanged.
        QCOMPARE(cmd, "commands_" + edition.toLower().toLatin1() + ".qvn\r\n");
        QCOMPARE(
            s.pf.readFile(QStringLiteral("C:\\Quorvane\\Pools\\Lang.Lst")), "Lang_" + edition.toLatin1() + ".Lst\r\n");
        QCOMPARE(s.pf.readFile(QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst")),
            "AllPics_" + edition.toLatin1() + ".Lst\r\n");
        // Kept as installed, for restoring the two list pools before they have backups.
        QCOMPARE(s.pf.readFile(QStringLiteral("C:\\Quorvane\\Backup\\Lang 4 Install .Lst")),
            "Lang_" + edition.toLatin1() + ".Lst\r\n");
        QCOMPARE(s.pf.readFile(QStringLiteral("C:\\Quorvane\\Backup\\AllPics 4 INSTALL .lst")),
            "AllPics_" + edition.toLatin1() + ".Lst\r\n");
        // The settings backup still holds Virgin=1, so it was taken before the first run marked
        // itself done.
        QVERIFY(s.pf.readFile(QStringLiteral("C:\\Quorvane\\Backup\\Quorvane.ini")).contains("Virgin=1"));
        QVERIFY(s.pf.readFile(QStringLiteral("C:\\Quorvane\\Backup\\Lexovia.ini")).contains("UseXML"));

        // The folders of the settings, and the end of the first run by the main window.
        QCOMPARE(gsPicDll, QStringLiteral("C:\\CC2\\fcwlang.dll"));
        QCOMPARE(gsCC2IconDir, QStringLiteral("C:\\CC2\\Icons"));
        QCOMPARE(gsIconDir, QStringLiteral("C:\\Quorvane\\Icons"));
        QCOMPARE(gsBackupDir, QStringLiteral("C:\\Quorvane\\Backup"));
        QCOMPARE(gsCmdDir, QStringLiteral("C:\\Quorvane\\Cmd"));
        QCOMPARE(gsCustomPoolDir, QStringLiteral("C:\\Quorvane\\Pools"));
        // The start-up ends with glMaxFileSize at 8200 in every row.
        QCOMPARE(glMaxFileSize, 8200);
        // These folders must exist afterwards even though only the settings named them.
        for (const char* folder : {"C:\\Quorvane\\Icons", "C:\\Quorvane\\Sets", "C:\\CC2\\Icons"})
            QVERIFY2(plat::isFolder(QLatin1String(folder)), folder);
        // Virgin=0 marks the first run as complete.
        QCOMPARE(ini(QStringLiteral("Virgin")), QStringLiteral("0"));
    }

    // A master command file setting that leads out of the command folder is refused: the
    // first run copies the list under its default name, inside the folder.
    void theFirstRunCopyStaysInTheCommandFolder()
    {
        // MasterCommandFile=..\..\x would lead out of Cmd. The copy must land at neither C:\x nor
        // C:\Quorvane\x, go under its default name, and be logged as refused.
        Scene s("[MAIN]\r\nVirgin=1\r\n[POOLS]\r\nCustomPoolDir=Pools\r\n[CMDBLDR]\r\nMasterCommandFile=..\\..\\x\r\n");
        s.registry(QStringLiteral("host.user.reg"), QString());
        shipData(s.pf);
        s.pf.makeFolder(QStringLiteral("C:\\CC2"));
        s.pf.writeFile(QStringLiteral("C:\\CC2\\fcw32.exe"), hostExe(QStringLiteral("6.1")));
        modMain::Main();
        QVERIFY(modMain::mainForm());
        QVERIFY(!plat::pathExists(QStringLiteral("C:\\x")));
        QVERIFY(!plat::pathExists(QStringLiteral("C:\\Quorvane\\x")));
        QCOMPARE(s.pf.readFile(QStringLiteral("C:\\Quorvane\\Cmd\\commands.qvn")), QByteArray("commands_pro.qvn\r\n"));
        QVERIFY(s.log().contains(QStringLiteral("Setting refused: [CMDBLDR] MasterCommandFile=..\\..\\x")));
    }

    // Work copies that killed writes left go at start-up, in every folder the program
    // writes files into; a user's file of a like name, and a work copy a running save may
    // still own (changed within the last minute), stay.
    void startUpRemovesStaleWorkCopies_data()
    {
        // One row per folder that the start-up cleans.
        QTest::addColumn<QString>("folder");
        QTest::newRow("program folder") << QStringLiteral("C:\\Quorvane");
        QTest::newRow("backup folder") << QStringLiteral("C:\\Quorvane\\Backup");
        QTest::newRow("pool folder") << QStringLiteral("C:\\Quorvane\\Pools");
        QTest::newRow("set folder") << QStringLiteral("C:\\Quorvane\\Sets");
        QTest::newRow("command list folder") << QStringLiteral("C:\\Quorvane\\Cmd");
        QTest::newRow("host folder") << QStringLiteral("C:\\CC2");
        QTest::newRow("host icon folder") << QStringLiteral("C:\\CC2\\Icons");
        QTest::newRow("host menu copies") << QStringLiteral("C:\\CC2\\QVN Backup\\mnu");
        QTest::newRow("the last custom set's folder") << QStringLiteral("C:\\Elsewhere");
    }
    void startUpRemovesStaleWorkCopies()
    {
        QFETCH(QString, folder);
        // [STARTUP] SetFile under C:\Elsewhere makes that folder one the start-up cleans as well.
        Scene s("[MAIN]\r\nVirgin=0\r\n[POOLS]\r\nCustomPoolDir=Pools\r\n[SETS]\r\nCustomSetDirDefault=Sets\r\n"
                "[STARTUP]\r\nSetFile=C:\\Elsewhere\\mine.mnu\r\n");
        s.registry(QStringLiteral("host.user.reg"), QString());
        // Only the ".~qvwork-" work copy may go. The ".backup" and ".ABCDEF" names must stay, as
        // must a work copy changed just now.
        const QStringList names{QStringLiteral("Quorvane.ini.~qvwork-Ab12Cd"), QStringLiteral("Quorvane.ini.backup"),
            QStringLiteral("Quorvane.ini.ABCDEF"), QStringLiteral("fresh.mnu.~qvwork-Ab12Cd")};
        // One hour back is well past the one-minute window that protects a work copy a running
        // save may still own.
        const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
        for (const QString& name : names) {
            const QString path = folder + u'\\' + name;
            s.pf.writeFile(path, "x");
            QFile f(s.pf.nativeOf(path));
            // setFileTime needs an open file. The "fresh" work copy keeps its new time and so must
            // survive.
            if (!name.startsWith(QLatin1String("fresh")))
                QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        modMain::Main();
        QVERIFY(!plat::pathExists(folder + QStringLiteral("\\Quorvane.ini.~qvwork-Ab12Cd")));
        QVERIFY(plat::pathExists(folder + QStringLiteral("\\Quorvane.ini.backup")));
        QVERIFY(plat::pathExists(folder + QStringLiteral("\\Quorvane.ini.ABCDEF")));
        QVERIFY(plat::pathExists(folder + QStringLiteral("\\fresh.mnu.~qvwork-Ab12Cd")));
        // Each removal is logged with its full path.
        QVERIFY(s.log().contains(folder + QStringLiteral("\\Quorvane.ini.~qvwork-Ab12Cd")));
    }

    // Before the ALL or DLL pool has a backup of its own, its restore takes the list the
    // first run installed, of the host's edition.
    void aListPoolWithoutABackupComesBackAsInstalled_data()
    {
        // slot is passed to optIconPoolClick and must become giCurPool. list is the live pool
        // file, name is the word used in the restore question, and installed is what the first run
        // copied.
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("installed");
        QTest::newRow("ALL") << 51 << "C:\\Quorvane\\Pools\\AllPics.Lst" << "ALL" << QByteArray("AllPics_Pro.Lst\r\n");
        QTest::newRow("DLL") << 53 << "C:\\Quorvane\\Pools\\Lang.Lst" << "DLL" << QByteArray("Lang_Pro.Lst\r\n");
    }
    void aListPoolWithoutABackupComesBackAsInstalled()
    {
        QFETCH(int, slot);
        QFETCH(QString, list);
        QFETCH(QString, name);
        QFETCH(QByteArray, installed);
        // A first run that names both list pools, so that Main installs them and their "as
        // installed" copies.
        Scene s("[MAIN]\r\nVirgin=1\r\nBackupDir=Backup\r\n[PICS]\r\nAllPics=AllPics.Lst\r\nQVNIcons=Icons\r\n"
                "[POOLS]\r\nCustomPoolDir=Pools\r\nCustomPoolDirDefault=Pools\r\nDLLPool=Lang.Lst\r\n");
        s.registry(QStringLiteral("host.user.reg"), QString());
        shipData(s.pf);
        s.pf.makeFolder(QStringLiteral("C:\\CC2"));
        s.pf.writeFile(QStringLiteral("C:\\CC2\\fcw32.exe"), hostExe(QStringLiteral("6.1")));
        modMain::Main();
        frmMain* form = modMain::mainForm();
        QVERIFY(form);
        form->optIconPoolClick(qint16(slot));
        QCOMPARE(giCurPool, qint16(slot));
        // No backup named after the list's file name (the part after the last backslash) may exist
        // yet, so the restore cannot take one.
        QVERIFY(!plat::pathExists(QStringLiteral("C:\\Quorvane\\Backup\\") + list.mid(list.lastIndexOf(u'\\') + 1)));
        // Spoils the live list, so that after the restore the file shows which source was used.
        s.pf.writeFile(list, "_#Icons\\Spoilt.bmp:[Spoilt]SPOILT;\r\n");

        // Only the restore question is to be compared, so earlier boxes are cleared. The single
        // Yes answers it.
        s.prompts.boxes.clear();
        s.prompts.answers = {modPrompt::vbYes};
        form->pools().popmnuRestorePoolBackup->trigger();
        QCOMPARE(s.prompts.texts(),
            QStringList{QStringLiteral("Restore previous backup of ") + name + QStringLiteral(" Icon Pool:\r\n\r\n")
                + list + u'?'});
        QCOMPARE(s.pf.readFile(list), installed);
    }

    // On a later run the shipped data is present, yet nothing may be copied into Pools or Cmd.
    void aLaterRunCopiesNothing()
    {
        Scene s("[MAIN]\r\nVirgin=0\r\n[POOLS]\r\nCustomPoolDir=Pools\r\n");
        s.registry(QStringLiteral("host.user.reg"), QString());
        shipData(s.pf);
        modMain::Main();
        QVERIFY(modMain::mainForm());
        QVERIFY(!plat::pathExists(QStringLiteral("C:\\Quorvane\\Pools\\Lang.Lst")));
        QVERIFY(!plat::pathExists(QStringLiteral("C:\\Quorvane\\Cmd\\commands.qvn")));
        // Only the window's option toggle writes the picture kind, as it does at every start.
        QCOMPARE(ini(QStringLiteral("InternalCC2PicsAreIcons")), QStringLiteral("False"));
        // The registry names a host folder that is not there: said once, by its name, and
        // start-up goes on.
        QVERIFY(!plat::pathExists(QStringLiteral("C:\\CC2")));
        // The hive names a host folder that is not there. This gives exactly one exclamation box
        // with kNoHostFolder, the same sentence in the log, and an empty version.
        QCOMPARE(s.prompts.texts(), QStringList{kNoHostFolder});
        QCOMPARE(s.prompts.boxes.first().style & 0xFF, int(modPrompt::vbExclamation));
        QVERIFY(s.log().contains(QStringLiteral("The CC2 folder C:\\CC2 does not exist.")));
        QCOMPARE(gsCC2Version, QString());
    }

    // A first run without Backup data still opens the main form. All five failed copies are
    // gathered into one box in copy order, Virgin stays 1 and bFirstRunUnfinished reads false once
    // Main has returned.
    void aFirstRunWithoutItsDataStaysOpenUntilItsCopiesSucceed()
    {
        Scene s("[MAIN]\r\nVirgin=1\r\n[POOLS]\r\nCustomPoolDir=Pools\r\n");
        s.registry(QStringLiteral("host.user.reg"), QString());
        s.pf.makeFolder(QStringLiteral("C:\\CC2"));
        s.pf.writeFile(QStringLiteral("C:\\CC2\\fcw32.exe"), hostExe(QStringLiteral("6.1")));
        s.pf.writeFile(QStringLiteral("C:\\Quorvane\\Lexovia.ini"), "[HELP]\r\n");
        s.pf.writeFile(QStringLiteral("C:\\Quorvane\\ExePics\\Missing.gif"), "GIF89a");
        modMain::Main();
        QVERIFY(modMain::mainForm());
        QCOMPARE(s.prompts.boxes.size(), 1);
        const modPrompt::MsgBoxCall box = s.prompts.boxes.first();
        QCOMPARE(box.title, QStringLiteral("Error Copying File"));
        QCOMPARE(box.text,
            QStringLiteral("Cannot copy C:\\Quorvane\\Backup\\commands_pro.qvn to C:\\Quorvane\\Cmd\\commands.qvn: "
                           "File not found\r\n"
                           "Cannot copy C:\\Quorvane\\Backup\\Lang_Pro.Lst to C:\\Quorvane\\Pools\\Lang.Lst: "
                           "File not found\r\n"
                           "Cannot copy C:\\Quorvane\\Backup\\AllPics_Pro.Lst to C:\\Quorvane\\Pools\\AllPics.Lst: "
                           "File not found\r\n"
                           "Cannot copy C:\\Quorvane\\Backup\\Lang_Pro.Lst to "
                           "C:\\Quorvane\\Backup\\Lang 4 Install .Lst: File not found\r\n"
                           "Cannot copy C:\\Quorvane\\Backup\\AllPics_Pro.Lst to "
                           "C:\\Quorvane\\Backup\\AllPics 4 INSTALL .lst: File not found\r\n\r\n"
                           "The first-run setup is not complete; the next start tries again."));
        QVERIFY(s.log().contains(QStringLiteral("Backup\\AllPics_Pro.Lst to")));
        QCOMPARE(ini(QStringLiteral("Virgin")), QStringLiteral("1"));
        QVERIFY(!modMain::bFirstRunUnfinished());

        // The data is back: the next start copies it and ends the first run. The settings
        // backups made the first time are offered for replacing.
        delete modMain::mainForm();
        modMain::resetExitForTests();
        gMsgHandler.reset();
        s.prompts.boxes.clear();
        shipData(s.pf);
        modMain::Main();
        QVERIFY(modMain::mainForm());
        // Besides: the start-up set the first run chose is the host's menu file, which this
        // host lacks.
        for (const auto& b : std::as_const(s.prompts.boxes))
            if (b.title != QLatin1String("Get Number of IconBars"))
                QCOMPARE(b.title, QStringLiteral("Confirm File Replace"));
        QCOMPARE(s.pf.readFile(QStringLiteral("C:\\Quorvane\\Cmd\\commands.qvn")), QByteArray("commands_pro.qvn\r\n"));
        QCOMPARE(s.pf.readFile(QStringLiteral("C:\\Quorvane\\Pools\\Lang.Lst")), QByteArray("Lang_Pro.Lst\r\n"));
        QCOMPARE(ini(QStringLiteral("Virgin")), QStringLiteral("0"));
    }

    // Every write to the settings file fails. Of the four keys that could not be set, only the
    // first, CC2Dir, gets a box, and all four appear in the log.
    void aSettingsFileThatCannotBeWrittenGivesOneBoxForTheStart()
    {
        Scene s("[MAIN]\r\nVirgin=1\r\n[CMDBLDR]\r\nCmdDir=\r\n");
        s.registry(QStringLiteral("host.user.reg"), QString());
        s.pf.makeFolder(QStringLiteral("C:\\CC2"));
        s.pf.writeFile(QStringLiteral("C:\\CC2\\fcw32.exe"), hostExe(QStringLiteral("6.1")));
        shipData(s.pf);
        const QString settings = s.pf.nativeOf(kIni);
        // The predicate matches the settings file's native path exactly and is captured by value.
        // It is removed right after Main, so later writes are not refused.
        plat::setWriteFaultForTests([settings](const QString& native) { return native == settings; });
        modMain::Main();
        plat::setWriteFaultForTests({});
        QVERIFY(modMain::mainForm());
        QStringList failed;
        for (const auto& b : std::as_const(s.prompts.boxes))
            if (b.text.startsWith(QStringLiteral("Failed to set ")))
                failed << b.text;
        QCOMPARE(failed,
            QStringList{QStringLiteral("Failed to set C:\\Quorvane\\Quorvane.ini[MAIN] information: \r\n"
                                       "SET CC2Dir to C:\\CC2.")});
        // Every key that could not be set is in the log.
        const QString log = s.log();
        for (const char* key : {"SET CC2Dir to", "SET InternalCC2PicsAreIcons to", "SET CmdDir to", "SET Virgin to"})
            QVERIFY2(log.contains(QLatin1String(key)), key);
    }

    // Without CustomPoolDir the pool folder is the program folder, kept with its trailing
    // backslash, and both lists are copied there.
    void withoutAPoolFolderSettingTheListsGoToTheProgramFolder()
    {
        Scene s("[MAIN]\r\nVirgin=1\r\n");
        s.registry(QStringLiteral("host.user.reg"), QString());
        shipData(s.pf);
        modMain::Main();
        QCOMPARE(gsCustomPoolDir, QStringLiteral("C:\\Quorvane\\"));
        QVERIFY(plat::pathExists(QStringLiteral("C:\\Quorvane\\Lang.Lst")));
        QVERIFY(plat::pathExists(QStringLiteral("C:\\Quorvane\\AllPics.Lst")));
    }

    // The custom pool chooser keeps a folder inside the program folder relative to it, and
    // any other whole; the next start finds the same folder either way.
    void aChosenPoolFolderIsTheSameAtTheNextStart_data()
    {
        // A relative setting is resolved under the program folder, and an absolute one is kept
        // whole.
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<QString>("folder");
        QTest::newRow("inside the program folder") << QByteArray("pools\\old") << "C:\\Quorvane\\pools\\old";
        QTest::newRow("elsewhere") << QByteArray("C:\\Elsewhere\\Pools") << "C:\\Elsewhere\\Pools";
    }
    void aChosenPoolFolderIsTheSameAtTheNextStart()
    {
        QFETCH(QByteArray, setting);
        QFETCH(QString, folder);
        Scene s("[MAIN]\r\nVirgin=0\r\n[POOLS]\r\nCustomPoolDir=" + setting + "\r\n");
        s.registry(QStringLiteral("host.user.reg"), QString());
        modMain::Main();
        QCOMPARE(gsCustomPoolDir, folder);
    }

    // A CmdDir of only spaces counts as blank. It is stored back as "Cmd", and that folder is
    // created.
    void aBlankCommandFolderSettingBecomesCmd()
    {
        Scene s("[MAIN]\r\nVirgin=0\r\n[CMDBLDR]\r\nCmdDir=   \r\n");
        s.registry(QStringLiteral("host.user.reg"), QString());
        modMain::Main();
        QCOMPARE(ini(QStringLiteral("CmdDir"), QStringLiteral("CMDBLDR")), QStringLiteral("Cmd"));
        QCOMPARE(gsCmdDir, QStringLiteral("C:\\Quorvane\\Cmd"));
        QVERIFY(plat::isFolder(QStringLiteral("C:\\Quorvane\\Cmd")));
    }

    // Virgin=yes raises an error report naming modMain.Main(). The start still goes on as a first
    // run and writes InternalCC2PicsAreIcons=True.
    void aVirginValueThatIsNoNumberMeansAFirstRun()
    {
        Scene s("[MAIN]\r\nVirgin=yes\r\n");
        s.registry(QStringLiteral("host.user.reg"), QString());
        modMain::Main();
        QVERIFY(s.prompts.texts().join(QString()).contains(QStringLiteral("Location   [modMain.Main()]")));
        QCOMPARE(ini(QStringLiteral("InternalCC2PicsAreIcons")), QStringLiteral("True"));
    }

    // With 12 twips per pixel, TPPx1 to TPPx5 are 12 times 1 to 5, which is 12, 24, 36, 48 and 60.
    void pixelSizesFollowTheScreen()
    {
        Scene s;
        s.registry(QStringLiteral("host.user.reg"), QString());
        plat::setTwipsPerPixelForTests(12.0f, 12.0f);
        modMain::Main();
        QCOMPARE(QList<int>({TPPx1, TPPx2, TPPx3, TPPx4, TPPx5}), QList<int>({12, 24, 36, 48, 60}));
    }

    // After Main, a fresh About box's Commands button must open a dialog titled "Quorvane Commands
    // List". The handler records the title and rejects the dialog.
    void startUpGivesTheAboutBoxTheCommandsList()
    {
        Scene s;
        s.registry(QStringLiteral("host.user.reg"), QString());
        modMain::Main();
        QString shown;
        s.prompts.onModal = [&](QDialog& d) {
            shown = d.windowTitle();
            d.reject();
            return int(QDialog::Rejected);
        };
        frmAbout about;
        QTest::mouseClick(about.cmdCommands, Qt::LeftButton);
        QCOMPARE(shown, QStringLiteral("Quorvane Commands List"));
    }

    // Moving to (100, 200) must give 1500 twips for the left edge, and later 3000 for the top,
    // which is 15 twips per pixel in this scene.
    void theExitAsksAboutUnsavedChanges()
    {
        Scene s;
        s.registry(QStringLiteral("host.user.reg"), QString());
        modMain::Main();
        QPointer<frmMain> window = modMain::mainForm();
        QVERIFY(window);
        window->move(100, 200);
        window->resize(400, 300);
        const modUtilPos::TwipsRect placed = modUtilPos::formRect(*window);
        QCOMPARE(placed.left, 1500);
        int asked = 0;
        // The question hook returns true when the answer is No, and close() is then refused. The
        // second hook is left empty.
        modMain::setUnsavedChangeQuestions(
            [&](const QString& action) {
                ++asked;
                return modPrompt::msgBox(QStringLiteral("Do you really want to ") + action + QLatin1Char('?'),
                           modPrompt::vbYesNo + modPrompt::vbQuestion)
                    == modPrompt::vbNo;
            },
            {});
        const QString before = s.log();

        // A No keeps the window open and visible, ends nothing and leaves the log untouched.
        s.prompts.answers = {modPrompt::vbNo};
        QVERIFY(!window->close());
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(s.exits.calls, 0);
        QCOMPARE(s.log(), before);
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Do you really want to exit?"));

        // A Yes closes the window, saves its position under POSITION and exits once. The log then
        // ends with the form's cleanup, the close line and the handler's end line.
        s.prompts.answers = {modPrompt::vbYes};
        QVERIFY(window->close());
        QCOMPARE(asked, 2);
        QCOMPARE(s.exits.calls, 1);
        QCOMPARE(ini(QStringLiteral("frmMainWindowState"), QStringLiteral("POSITION")), QStringLiteral("0"));
        QCOMPARE(ini(QStringLiteral("frmMainLeft"), QStringLiteral("POSITION")), QStringLiteral("1500"));
        QCOMPARE(ini(QStringLiteral("frmMainTop"), QStringLiteral("POSITION")), QStringLiteral("3000"));
        QCOMPARE(ini(QStringLiteral("frmMainHeight"), QStringLiteral("POSITION")), QString::number(placed.height));
        QVERIFY(!gMsgHandler);
        const QStringList lines = s.log().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QVERIFY(lines.size() >= 3);
        QVERIFY(lines.at(lines.size() - 3).endsWith(QStringLiteral("] Cleanup Source:frmMain.Form_QueryUnload")));
        QVERIFY(lines.at(lines.size() - 2).endsWith(QStringLiteral("] Close Application - Quorvane.exe")));
        QCOMPARE(lines.last(), CMessageHandler::endLine());
        // The form is deleted through a deferred delete, so the QPointer turns null only after
        // these events are flushed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);  // unloaded with every other form

        // An exit under way: every later entry returns at once and asks or logs nothing.
        const QString after = s.log();
        // Once an exit is under way, Cleanup returns true at once without asking, exiting again or
        // logging.
        QVERIFY(modMain::Cleanup(QStringLiteral("frmMain.Form_Unload")));
        QCOMPARE(asked, 2);
        QCOMPARE(s.exits.calls, 1);
        QCOMPARE(s.log(), after);
    }

    // Answering No to the error box logs a cleanup whose source names the caller and ErrorHandler,
    // then ends through the exit. The handler itself stays alive.
    void theErrorBoxsNoEndsTheProgramThroughTheExit()
    {
        Scene s;
        s.registry(QStringLiteral("host.user.reg"), QString());
        modMain::Main();
        QVERIFY(modMain::mainForm());
        s.prompts.answers = {modPrompt::vbNo};
        msgHandler().ErrorHandler(plat::VbError(plat::vbErrFileNotFound), QStringLiteral("modX.Y"));
        QVERIFY(s.log().contains(QStringLiteral("] Cleanup Source:modX.Y CMessageHandler.ErrorHandler\r\n")));
        // The handler is still at work inside its report: it stays until the process ends.
        QVERIFY(gMsgHandler);
        QVERIFY(s.exits.calls >= 1);
        QVERIFY(modMain::Cleanup(QStringLiteral("again")));
    }
};

// QTEST_MAIN supplies main, which creates the application and runs every slot. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestModMainStartup)
#include "tst_modMainStartup.moc"
