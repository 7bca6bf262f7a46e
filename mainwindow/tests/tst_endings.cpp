// The ways the program ends, started as the executable starts it (modMain::Main) on a copy of
// the demo host: a box of the start-up answered No or left by a TERM before the window
// exists, an error report's No while a set has unsaved changes, a TERM where nobody can
// answer, and a start whose host folder has gone.
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/frmMainStrips.h"
#include "mainwindow/modMainStartup.h"
#include "mainwindow/signalexit.h"

#include "buttonedit/core/globals.h"
#include "files/DirFrame.h"
#include "files/filesglobals.h"
#include "files/frmDir.h"
#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "services/core/ButtonTag.h"
#include "services/core/CMessageHandler.h"
#include "services/core/exithook.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/frmAbout.h"
#include "services/modUtilPos.h"
#include "setspools/AppStrip.h"
#include "testsupport/qvtest.h"
#include "tests/e2e/installation.h"

#include "platform/fileops.h"
#include "platform/profile.h"
#include "platform/termsignals.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryFile>
#include <QTest>

#include <csignal>

#include <unistd.h>

namespace {

using e2e::keysOf;
using e2e::panelText;

const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");
const QString kMenu = QStringLiteral("C:\\CC2\\fcw32.mnu");

QByteArray nativeBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An installation past its first run: the shipped settings settled, the CC2 set and a blank
// pool remembered, a placement of the window remembered.
QByteArray settledSettings()
{
    QByteArray ini = nativeBytes(QStringLiteral(QV_SOURCE_DIR "/data/Quorvane.ini"));
    ini.replace("Virgin=1", "Virgin=0");
    return ini
        + "[STARTUP]\r\nSetOpt=0\r\nSetFile=C:\\CC2\\fcw32.mnu\r\nPoolOpt=52\r\nPoolFile=Blank\r\n"
          "[POSITION]\r\nfrmMainLeft=1500\r\nfrmMainTop=1200\r\nfrmMainWidth=12000\r\nfrmMainHeight=9000\r\n"
          "frmMainWindowState=0\r\n";
}

// The test process may have been started with a signal ignored, and QtTest has handlers
// of its own; these tests deliver real signals and give QtTest its handlers back.
struct SignalsToDefault {
    struct sigaction saved[2];
    static constexpr int kSignals[2] = {SIGINT, SIGTERM};
    SignalsToDefault()
    {
        for (int i = 0; i < 2; ++i) {
            ::sigaction(kSignals[i], nullptr, &saved[i]);
            std::signal(kSignals[i], SIG_DFL);
        }
    }
    ~SignalsToDefault()
    {
        for (int i = 0; i < 2; ++i)
            ::sigaction(kSignals[i], &saved[i], nullptr);
    }
};

// Standard error into a file for as long as it lives.
struct CapturedStderr {
    QTemporaryFile file;
    int saved = -1;
    CapturedStderr()
    {
        file.open();
        std::fflush(stderr);
        saved = ::dup(2);
        ::dup2(file.handle(), 2);
    }
    QString text()
    {
        std::fflush(stderr);
        file.seek(0);
        return QString::fromLocal8Bit(file.readAll());
    }
    ~CapturedStderr()
    {
        std::fflush(stderr);
        ::dup2(saved, 2);
        ::close(saved);
    }
};

// A copy of the demo host (C:\CC2 unless told otherwise) named by the host's registry
// entry, the settled settings, answered prompts, a recorded shell, the TERM watched as the
// program watches it, and an end of the process that records what the process would leave
// behind at that moment: its settings file and its log.
struct Installation {
    SignalsToDefault defaults;
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    qvtest::RecordedShell shell;
    plat::TerminationSignals termination;
    int exits = 0;
    QList<int> codes;
    QByteArray iniAtExit;
    QString logAtExit;
    bool windowShownAtExit = false;

    explicit Installation(const QString& hostAt = QStringLiteral("C:\\CC2"),
        const QString& registryNames = QStringLiteral("C:\\CC2"))
    {
        if (!hostAt.isEmpty())
            QVERIFY(pf.copyTree(qvtest::demoHost(), hostAt));
        pf.copyTree(QStringLiteral(QV_SOURCE_DIR "/data/ExePics"), QStringLiteral("C:\\Quorvane\\ExePics"));
        pf.writeFile(kIni, settledSettings());
        if (!registryNames.isEmpty())
            qvtest::writeHostRegistry(pf, registryNames);
        resetFilesGlobals();
        modMain::resetExitForTests();
        QObject::connect(&termination, &plat::TerminationSignals::received, &signalexit::onTerminationSignal);
        services::setEndProcessHook([this](int code) {
            codes << code;
            if (exits++ == 0) {
                iniAtExit = pf.readFile(kIni);
                logAtExit = log();
                const frmMain* form = modMain::mainForm();
                windowShownAtExit = form && form->isVisible();
            }
        });
        prompts.onModal = [](QDialog& d) {
            d.reject();
            return int(QDialog::Rejected);
        };
    }
    ~Installation()
    {
        e2e::endProgram();
        services::setEndProcessHook({});
        qunsetenv(signalexit::kUnseenDisplay);
    }

    void setting(const char* section, const char* key, const char* value) const
    {
        QVERIFY(plat::profile::writeString(kIni, QLatin1String(section), QLatin1String(key), QLatin1String(value)));
    }

    // One start of the program, as its main() makes it: the window it shows, if any.
    frmMain* start()
    {
        modMain::Main();
        frmMain* form = modMain::mainForm();
        if (!form || !form->isVisible())
            return nullptr;
        if (!QTest::qWaitForWindowExposed(form))
            return nullptr;
        QCoreApplication::processEvents();
        return form;
    }

    QString log() const { return pf.logText(); }

    // A setting of the settings file as the ended process left it.
    QString iniAtExitValue(const char* section, const char* key) const
    {
        const QString copy = QStringLiteral("C:\\Quorvane\\atexit.ini");
        pf.writeFile(copy, iniAtExit);
        return modIniUtil::sGetStringFromIni(QLatin1String(key), QStringLiteral("<none>"), QLatin1String(section), copy);
    }

    // Sends the program a TERM and lets the event loop deliver it, as it does while a box
    // waits for its answer.
    bool term()
    {
        const int before = exits;
        if (::kill(::getpid(), SIGTERM) != 0)
            return false;
        return QTest::qWaitFor([&] { return exits > before; }, 5000);
    }
};

// The lines of a log from its last BEGIN line on.
QStringList lastRun(const QString& log)
{
    const QStringList lines = log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const qsizetype begin = lines.lastIndexOf(CMessageHandler::beginLine());
    return begin < 0 ? lines : lines.mid(begin);
}

QLineEdit* box(frmMain& form, const char* name) { return form.findChild<QLineEdit*>(QLatin1String(name)); }

// The mountains button of bar 3 gets a new tooltip through Button Info.
void editMountains(frmMain& form)
{
    IconBar& terrain = *form.cc2IconBar[3];
    QTest::mouseClick(&terrain, Qt::LeftButton, Qt::NoModifier, terrain.elementRect(1, false).center());
    QLineEdit* tip = box(form, "txtTooltip");
    tip->setFocus();
    tip->selectAll();
    QTest::keyClicks(tip, QStringLiteral("Peaks"));
}

// What the pool frame shows: the status bar's pool, the pool buttons pressed, the pool
// view's pictures, and which of Add Icons and Save Pool are enabled.
QString poolDisplay(frmMain& form)
{
    QStringList pressed;
    for (StripButton* b : form.strips().poolStrip->elements()) {
        if (b->isChecked())
            pressed << QString::number(b->index());
    }
    const ImageView& view = *form.pools().PoolImageView;
    QStringList keys;
    for (qint32 i = 1; i <= view.ImageCount(); ++i)
        keys << view.sGetImgKey(i);
    // The holder's pictures, each with the file it shows and whether that is missing.
    auto* holder = form.findChild<ImageView*>(QStringLiteral("ImageViewHolder"));
    QStringList held;
    for (qint32 i = 1; holder && i <= holder->ImageCount(); ++i) {
        holder->LoadImagePicture(i);
        held << holder->sGetImgKey(i) + u'=' + holder->sGetImgPath(i).toLower()
                + (holder->sGetImgMissing(i) == QLatin1String("1") ? QStringLiteral(" (missing)") : QString());
    }
    return QStringLiteral("%1 | pressed %2 | %3 | add %4 save %5 | holder %6")
        .arg(panelText(form, "PoolFile").toLower(), pressed.join(u','), keys.join(u','))
        .arg(form.strips().cmdAddPoolIcons->isEnabled())
        .arg(form.strips().cmdSavePool->isEnabled())
        .arg(held.join(u','));
}

const QString kSetQuestion = QStringLiteral("You have changed your current IconBar Set.\r\n\r\nIf you exit your changes "
                                            "will be lost.\r\n\r\nDo you really want to exit?");

}  // namespace

class TestEndings : public QObject
{
    Q_OBJECT
private slots:
    void anEndBeforeTheWindowExistsSavesNothingOfIt_data();
    void anEndBeforeTheWindowExistsSavesNothingOfIt();
    void anErrorReportsNoAsksAboutTheChangedSetFirst();
    void aTermWhereNobodyCanAnswerNamesTheUnsavedSet();
    void aTermOnASeenDisplayAsksAndASecondOneEnds();
    void aMissingHostFolderIsOneBoxAndTheRememberedSetStays();
    void findingTheHostFolderLoadsTheWindowOnIt_data();
    void findingTheHostFolderLoadsTheWindowOnIt();
    void findingTheHostFolderKeepsTheSetTheUserChose();
    void aSettingsFileThatCannotBeReadIsSaidOnce_data();
    void aSettingsFileThatCannotBeReadIsSaidOnce();
    void aLibrarysExitDuringTheStartUpKeepsTheLogsTimes();
};

void TestEndings::anEndBeforeTheWindowExistsSavesNothingOfIt_data()
{
    QTest::addColumn<QString>("setting");  // section|key|value to set, or a case of its own
    QTest::addColumn<QString>("boxHolds");  // text of the box the end comes from
    QTest::addColumn<bool>("byTerm");  // a TERM while the box waits, else its No
    QTest::addColumn<QString>("source");  // the exit's "Cleanup Source:" for a No

    const struct {
        const char* name;
        const char* setting;
        const char* boxHolds;
        bool yesNo;
        const char* source;
    } boxes[] = {
        // Before the window: start-up's own reads and folders, the host.
        {"Virgin no number", "MAIN|Virgin|abc", "[MAIN] Virgin=abc", true, "modMain.Main()"},
        {"own icon folder", "PICS|QVNIcons|Icons\\a\\b", "Location   [modMain.GetIniSettings]", true,
            "modMain.GetIniSettings"},
        {"fcw32.exe missing", "no fcw32.exe", "fcw32.exe", false, ""},
        {"host folder gone", "host gone", "C:\\Gone", false, ""},
        {"host folder dialog", "no registry", "", false, ""},
        // The window being built: the command builder's mode, before the window is known.
        {"command builder mode", "CMDBLDR|CB_Overwrite|abc", "CB_Overwrite=abc", true,
            "frmMain.SetCommandListOptions"},
        // The window's load: its option toggles.
        {"pool labels toggle", "POOLS|ShowLabels|abc", "ShowLabels=abc", true, "frmMain.InitVars"},
    };
    for (const auto& b : boxes) {
        if (b.yesNo)
            QTest::newRow(qPrintable(QLatin1String(b.name) + QStringLiteral(", No")))
                << QString::fromLatin1(b.setting) << QString::fromLatin1(b.boxHolds) << false
                << QString::fromLatin1(b.source);
        QTest::newRow(qPrintable(QLatin1String(b.name) + QStringLiteral(", TERM")))
            << QString::fromLatin1(b.setting) << QString::fromLatin1(b.boxHolds) << true << QString();
    }
}

void TestEndings::anEndBeforeTheWindowExistsSavesNothingOfIt()
{
    QFETCH(QString, setting);
    QFETCH(QString, boxHolds);
    QFETCH(bool, byTerm);
    QFETCH(QString, source);

    const bool hostGone = setting == QLatin1String("host gone");
    const bool noRegistry = setting == QLatin1String("no registry");
    Installation inst(QStringLiteral("C:\\CC2"),
        hostGone ? QStringLiteral("C:\\Gone") : noRegistry ? QString() : QStringLiteral("C:\\CC2"));
    if (setting == QLatin1String("no fcw32.exe"))
        QVERIFY(QFile::remove(inst.pf.nativeOf(QStringLiteral("C:\\CC2\\fcw32.exe"))));
    const QStringList parts = setting.split(u'|');
    if (parts.size() == 3)
        inst.setting(qPrintable(parts[0]), qPrintable(parts[1]), qPrintable(parts[2]));

    // The first box that holds the text is where the user (or the signal) ends the program.
    bool acted = false;
    const auto act = [&](int answerWhenTerm) {
        acted = true;
        if (!byTerm)
            return int(modPrompt::vbNo);
        [&] { QVERIFY(inst.term()); }();
        return answerWhenTerm;
    };
    inst.prompts.onBox = [&](const modPrompt::MsgBoxCall& call) {
        if (!acted && !boxHolds.isEmpty() && call.text.contains(boxHolds))
            return act(modPrompt::firstButtonAnswer(call.style));
        return modPrompt::firstButtonAnswer(call.style);
    };
    inst.prompts.onModal = [&](QDialog& d) {
        if (!acted && boxHolds.isEmpty())
            act(0);
        d.reject();
        return int(QDialog::Rejected);
    };

    inst.start();
    QVERIFY2(acted, "the box did not come");
    QVERIFY(inst.exits >= 1);
    // The end as any other end: status 0, the window never shown.
    QCOMPARE(inst.codes.first(), 0);
    QVERIFY(!inst.windowShownAtExit);
    // The log closed.
    const QStringList run = lastRun(inst.logAtExit);
    QVERIFY2(run.contains(CMessageHandler::endLine()), qPrintable(run.join(u'\n')));
    if (byTerm) {
        QVERIFY2(run.last() == CMessageHandler::endLine(), qPrintable(run.join(u'\n')));
        QVERIFY(run.at(run.size() - 2).endsWith(QStringLiteral("] Close Application - Quorvane.exe")));
        QVERIFY(run.at(run.size() - 3).endsWith(QStringLiteral("] Cleanup Source:SIGTERM")));
    } else {
        QVERIFY2(run.last().contains(QStringLiteral("] Cleanup Source:") + source), qPrintable(run.join(u'\n')));
        QVERIFY(run.last().endsWith(QStringLiteral(" CMessageHandler.ErrorHandler")));
        QCOMPARE(run.at(run.size() - 2), CMessageHandler::endLine());
    }
    // Nothing of the window saved: the remembered set, pool and placement stay.
    QCOMPARE(inst.iniAtExitValue("STARTUP", "SetOpt"), QStringLiteral("0"));
    QCOMPARE(inst.iniAtExitValue("STARTUP", "SetFile"), QStringLiteral("C:\\CC2\\fcw32.mnu"));
    QCOMPARE(inst.iniAtExitValue("STARTUP", "PoolOpt"), QStringLiteral("52"));
    QCOMPARE(inst.iniAtExitValue("STARTUP", "PoolFile"), QStringLiteral("Blank"));
    QCOMPARE(inst.iniAtExitValue("POSITION", "frmMainLeft"), QStringLiteral("1500"));
    QCOMPARE(inst.iniAtExitValue("POSITION", "frmMainTop"), QStringLiteral("1200"));
    QCOMPARE(inst.iniAtExitValue("POSITION", "frmMainWidth"), QStringLiteral("12000"));
    QCOMPARE(inst.iniAtExitValue("POSITION", "frmMainHeight"), QStringLiteral("9000"));
}

void TestEndings::anErrorReportsNoAsksAboutTheChangedSetFirst()
{
    Installation inst;
    const QByteArray original = inst.pf.readFile(kMenu);
    frmMain* form = inst.start();
    QVERIFY(form);
    QCOMPARE(inst.prompts.texts(), QStringList());
    QCOMPARE(keysOf(*form->cc2IconBar[3]).section(u',', 0, 0), QStringLiteral("Mountain"));
    editMountains(*form);
    QVERIFY(form->cc2IconBar[3]->Changed());

    // Options > Ini File, the text editor failing to open the file: the error report; No to
    // it, then No to the exit's question keeps the program where it was.
    inst.shell.shell().result = false;
    QAction* iniFile = form->findChild<QAction*>(QStringLiteral("mnuLoadIniFile"));
    QVERIFY(iniFile);
    inst.prompts.answers = {modPrompt::vbNo, modPrompt::vbNo};
    iniFile->trigger();
    QCOMPARE(inst.prompts.boxes.size(), 2);
    QVERIFY(inst.prompts.texts().at(0).endsWith(QStringLiteral("Continue program? ")));
    QCOMPARE(inst.prompts.texts().at(1), kSetQuestion);
    QCOMPARE(inst.exits, 0);
    QVERIFY(form->isVisible());
    QVERIFY(form->cc2IconBar[3]->Changed());
    QCOMPARE(box(*form, "txtTooltip")->text(), QStringLiteral("Peaks"));
    QVERIFY(!lastRun(inst.log()).contains(CMessageHandler::endLine()));
    QVERIFY(!inst.log().contains(QStringLiteral("Abnormal Close Application")));

    // The program goes on as before: another edit, and the same box ended with Yes to the
    // question ends it, asked before the log closes.
    QTest::keyClicks(box(*form, "txtTooltip"), QStringLiteral(" High"));
    inst.prompts.boxes.clear();
    inst.prompts.answers = {modPrompt::vbNo, modPrompt::vbYes};
    iniFile->trigger();
    QCOMPARE(inst.prompts.texts().at(1), kSetQuestion);
    QVERIFY(inst.exits >= 1);
    const QStringList run = lastRun(inst.logAtExit);
    QVERIFY(run.at(run.size() - 3).endsWith(QStringLiteral("Abnormal Close Application")));
    QCOMPARE(run.at(run.size() - 2), CMessageHandler::endLine());
    QVERIFY(run.last().endsWith(QStringLiteral("] Cleanup Source:modIniUtil.LoadIniFile() CMessageHandler.ErrorHandler")));
    // Ending saves no set: the user chose to lose the changes.
    QCOMPARE(inst.pf.readFile(kMenu), original);
}

void TestEndings::aTermWhereNobodyCanAnswerNamesTheUnsavedSet()
{
    Installation inst;
    const QByteArray original = inst.pf.readFile(kMenu);
    frmMain* form = inst.start();
    QVERIFY(form);
    editMountains(*form);
    form->setGeometry(80, 70, 640, 480);
    QCoreApplication::processEvents();
    const int left = modUtilPos::formRect(*form).left;
    QVERIFY(left != 1500);

    qputenv(signalexit::kUnseenDisplay, "1");
    CapturedStderr err;
    QVERIFY(inst.term());
    const QString said = err.text();
    QCOMPARE(inst.exits, 1);
    QCOMPARE(inst.codes.first(), 0);
    // No box waited; the terminal says which set was not saved, and so does the log.
    QCOMPARE(inst.prompts.boxes.size(), 0);
    const QString unsaved = QStringLiteral("The IconBar Set C:\\CC2\\fcw32.mnu had unsaved changes; they are not saved.");
    QVERIFY2(said.contains(QStringLiteral("Quorvane: SIGTERM: ") + unsaved), qPrintable(said));
    QVERIFY(inst.logAtExit.contains(unsaved));
    QCOMPARE(inst.pf.readFile(kMenu), original);
    // What a close saves is saved: the set shown, the placement, the log's closing lines.
    QCOMPARE(inst.iniAtExitValue("STARTUP", "SetOpt"), QStringLiteral("0"));
    QCOMPARE(inst.iniAtExitValue("POSITION", "frmMainLeft"), QString::number(left));
    const QStringList run = lastRun(inst.logAtExit);
    QCOMPARE(run.last(), CMessageHandler::endLine());
    QVERIFY(run.at(run.size() - 3).endsWith(QStringLiteral("] Cleanup Source:SIGTERM")));
}

void TestEndings::aTermOnASeenDisplayAsksAndASecondOneEnds()
{
    Installation inst;
    frmMain* form = inst.start();
    QVERIFY(form);
    editMountains(*form);

    // A display someone sees: the exit's question, and its No keeps the program.
    inst.prompts.answers = {modPrompt::vbNo};
    QCOMPARE(::kill(::getpid(), SIGTERM), 0);
    QVERIFY(QTest::qWaitFor([&] { return !inst.prompts.boxes.isEmpty(); }, 5000));
    QCOMPARE(inst.prompts.texts(), QStringList{kSetQuestion});
    QCOMPARE(inst.exits, 0);
    QVERIFY(form->isVisible());

    // A second signal while the question waits ends the program without a second box.
    inst.prompts.boxes.clear();
    CapturedStderr err;
    inst.prompts.onBox = [&](const modPrompt::MsgBoxCall&) {
        if (inst.prompts.boxes.size() == 1)
            [&] { QVERIFY(inst.term()); }();
        return int(modPrompt::vbNo);
    };
    QCOMPARE(::kill(::getpid(), SIGTERM), 0);
    QVERIFY(QTest::qWaitFor([&] { return inst.exits > 0; }, 5000));
    QCOMPARE(inst.prompts.texts(), QStringList{kSetQuestion});
    QCOMPARE(inst.exits, 1);
    QVERIFY(err.text().contains(QStringLiteral("The IconBar Set C:\\CC2\\fcw32.mnu had unsaved changes")));
    QCOMPARE(lastRun(inst.logAtExit).last(), CMessageHandler::endLine());
}

void TestEndings::aMissingHostFolderIsOneBoxAndTheRememberedSetStays()
{
    // CC2 was moved: the registry still names C:\CC2.
    Installation inst(QStringLiteral("C:\\Games\\CC2"));
    frmMain* form = inst.start();
    QVERIFY(form);
    const QString said = QStringLiteral(
        "The CC2 folder C:\\CC2 does not exist.\r\n\r\nQuorvane starts without CC2's icon bars. To work on them, "
        "choose the folder CC2 is installed in with Options > Find CC2 Folder.");
    QCOMPARE(inst.prompts.texts(), QStringList{said});
    QCOMPARE(giCurSet, qint16(51));
    QCOMPARE(panelText(*form, "MnuFile"), QStringLiteral("IconBar Set: Blank"));
    for (IconBar* bar : form->cc2IconBar)
        QCOMPARE(bar->ButtonCount(), 0);
    QVERIFY(!plat::pathExists(QStringLiteral("C:\\CC2")));

    // Closed as it is, the next start still has the set it remembered.
    QVERIFY(form->close());
    QCOMPARE(inst.exits, 1);
    QCOMPARE(inst.iniAtExitValue("STARTUP", "SetOpt"), QStringLiteral("0"));
    QCOMPARE(inst.iniAtExitValue("STARTUP", "SetFile"), QStringLiteral("C:\\CC2\\fcw32.mnu"));
    QCOMPARE(inst.iniAtExitValue("STARTUP", "PoolOpt"), QStringLiteral("52"));
    QCOMPARE(inst.iniAtExitValue("MAIN", "Virgin"), QStringLiteral("0"));
}

void TestEndings::findingTheHostFolderLoadsTheWindowOnIt_data()
{
    QTest::addColumn<QString>("poolOpt");
    QTest::addColumn<QString>("poolFile");
    QTest::addColumn<QString>("shown");  // the pool status and the pool button pressed
    QTest::addColumn<QString>("buttons");  // Add Icons and Save Pool
    // The blank custom pool can be filled and saved, as a cleared one can.
    QTest::newRow("a blank custom pool remembered")
        << "52" << "Blank" << "pool: blank | pressed 52 |" << "add 1 save 1";
    QTest::newRow("the host's application pool remembered")
        << "0" << "C:\\CC2\\fcw32.mnu" << "pool: c:\\games\\cc2\\fcw32.mnu | pressed 0 | ARC," << "add 0 save 0";
    QTest::newRow("ALL remembered") << "51" << "C:\\Quorvane\\Pools\\AllPics.Lst"
                                    << "pool: c:\\quorvane\\pools\\allpics.lst | pressed 51 | HILL,TREE |"
                                    << "add 1 save 0";
    QTest::newRow("the library's pool remembered") << "53" << "C:\\Quorvane\\Pools\\Lang.Lst"
                                                   << "pool: c:\\quorvane\\pools\\lang.lst | pressed 53 | SCALE |"
                                                   << "add 0 save 0";
    QTest::newRow("a custom pool remembered") << "52" << "C:\\Quorvane\\Pools\\Mine.pool"
                                              << "pool: c:\\quorvane\\pools\\mine.pool | pressed 52 | MOUNTAIN |"
                                              << "add 1 save 1";
}

void TestEndings::findingTheHostFolderLoadsTheWindowOnIt()
{
    QFETCH(QString, poolOpt);
    QFETCH(QString, poolFile);
    QFETCH(QString, shown);
    QFETCH(QString, buttons);
    Installation inst(QStringLiteral("C:\\Games\\CC2"));
    inst.pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst"),
        "_#Icons\\Tree.bmp:[]TREE;\r\n_#Icons\\Hill.bmp:[]HILL;\r\n");
    inst.pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\Lang.Lst"), "_SCALE:[];\r\n");
    inst.pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\Mine.pool"), "_#Icons\\Mountain.bmp:[Peaks]MOUNTAIN;\r\n");
    // The holder's stand-in pictures, as a real host has them.
    const QByteArray forest = inst.pf.readFile(QStringLiteral("C:\\Games\\CC2\\Icons\\Forest.bmp"));
    QVERIFY(!forest.isEmpty());
    for (int k = 0; k <= 9; ++k)
        inst.pf.writeFile(QStringLiteral("C:\\Games\\CC2\\Icons\\Proxy%1.bmp").arg(k), forest);
    inst.setting("STARTUP", "PoolOpt", qPrintable(poolOpt));
    inst.setting("STARTUP", "PoolFile", qPrintable(poolFile));
    frmMain* form = inst.start();
    QVERIFY(form);
    QCOMPARE(inst.prompts.boxes.size(), 1);
    inst.prompts.boxes.clear();

    // Options > Find CC2 Folder, and the folder CC2 now lives in. Any other window (the
    // list of a pool's missing pictures) is closed.
    int pickers = 0;
    QStringList others;
    inst.prompts.onModal = [&](QDialog& d) {
        auto* dir = qobject_cast<frmDir*>(&d);
        if (!dir) {
            others << d.objectName();
            d.reject();
            return int(QDialog::Rejected);
        }
        ++pickers;
        dir->oDir->SetDir(QStringLiteral("C:\\Games\\CC2"));
        dir->cmdOK->click();
        return int(QDialog::Accepted);
    };
    QAction* find = form->findChild<QAction*>(QStringLiteral("mnuFindCC2Directory"));
    QVERIFY(find);
    find->trigger();
    QCOMPARE(pickers, 1);
    const QStringList othersOnFind = others;

    // The window, without a restart, on the chosen folder: the remembered set and pool read
    // from it, and the holder filled from it.
    QCOMPARE(inst.prompts.texts(), QStringList());
    QCOMPARE(gsCC2Path.toLower(), QStringLiteral("c:\\games\\cc2"));
    QCOMPARE(gsPicDll.toLower(), QStringLiteral("c:\\games\\cc2\\fcwlang.dll"));
    QCOMPARE(giCurSet, qint16(0));
    QCOMPARE(panelText(*form, "MnuFile").toLower(), QStringLiteral("iconbar set: c:\\games\\cc2\\fcw32.mnu"));
    QCOMPARE(keysOf(*form->cc2IconBar[5]), QStringLiteral("Compass,Scale,Legend,Border"));
    QVERIFY(form->cc2IconBar[5]->isVisible());
    QVERIFY(!form->cc2IconBar[5]->Changed());
    QVERIFY(!plat::pathExists(QStringLiteral("C:\\CC2")));
    const QString found = poolDisplay(*form);
    QVERIFY2(found.startsWith(shown), qPrintable(found));
    QVERIFY2(found.contains(buttons), qPrintable(found));
    // The holder's stand-ins are the found folder's pictures, none marked missing.
    QVERIFY2(found.contains(QStringLiteral("PROXY9=c:\\games\\cc2\\icons\\proxy9.bmp")), qPrintable(found));
    QVERIFY2(!found.contains(QStringLiteral("(missing)")), qPrintable(found));
    QVERIFY(form->close());
    QCOMPARE(inst.exits, 1);
    delete modMain::mainForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modMain::resetExitForTests();
    resetServiceGlobals();
    resetFilesGlobals();

    // The next start finds it again, although the registry still names the old folder, and
    // shows the remembered pool as Find CC2 Folder showed it, with the same windows.
    others.clear();
    form = inst.start();
    QVERIFY(form);
    QCOMPARE(inst.prompts.texts(), QStringList());
    QCOMPARE(gsCC2Path.toLower(), QStringLiteral("c:\\games\\cc2"));
    QCOMPARE(keysOf(*form->cc2IconBar[5]), QStringLiteral("Compass,Scale,Legend,Border"));
    QCOMPARE(found, poolDisplay(*form));
    QCOMPARE(othersOnFind, others);
    QCOMPARE(pickers, 1);
    inst.prompts.onModal = {};
}

void TestEndings::findingTheHostFolderKeepsTheSetTheUserChose()
{
    // The last run showed a custom set of the program folder, which the load on the found
    // folder would read straight over the bars; CC2 has moved since.
    Installation inst(QStringLiteral("C:\\Games\\CC2"));
    inst.pf.writeFile(
        QStringLiteral("C:\\Quorvane\\Sets\\earlier.mnu"), "#300,#Icons\\Tree.bmp:[Trees]INSSYM Tree;\r\n");
    inst.setting("STARTUP", "SetOpt", "52");
    inst.setting("STARTUP", "SetFile", "C:\\Quorvane\\Sets\\earlier.mnu");
    const QString mine = QStringLiteral("C:\\Quorvane\\Sets\\mine.mnu");
    inst.pf.writeFile(mine,
        "#300,#Icons\\Mountain.bmp:[Mountains]CATALOG Symbols\\Terrain.fsc;INSSYM Mountain;\r\n"
        "#301,#Icons\\Hill.bmp:[Hills]CATALOG Symbols\\Terrain.fsc;INSSYM Hill;\r\n");
    frmMain* form = inst.start();
    QVERIFY(form);
    QCOMPARE(giCurSet, qint16(51));
    inst.prompts.boxes.clear();

    // Without the host, the user works on a set of the program folder: the Custom set
    // button, and the file chosen in the picker. Its pictures are CC2's, so the list of
    // missing pictures comes too, and is closed.
    QStringList dialogs;
    inst.prompts.onModal = [&](QDialog& d) {
        dialogs << d.objectName();
        auto* dir = qobject_cast<frmDir*>(&d);
        if (!dir) {
            d.reject();
            return int(QDialog::Rejected);
        }
        dir->SetDir(QStringLiteral("C:\\Quorvane\\Sets"));
        dir->SelectFile(QStringLiteral("mine.mnu"));
        QTest::mouseClick(dir->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        return 0;
    };
    auto* custom = form->findChild<QAbstractButton*>(QStringLiteral("optIconBarSet(52)"));
    QVERIFY(custom);
    QTest::mousePress(custom, Qt::LeftButton);
    QTest::mouseRelease(custom, Qt::LeftButton);
    QVERIFY2(dialogs == QStringList({QStringLiteral("frmDir"), QStringLiteral("frmMessage")}),
        qPrintable(dialogs.join(u',')));
    QCOMPARE(giCurSet, qint16(52));
    QCOMPARE(keysOf(*form->cc2IconBar[3]), QStringLiteral("Mountain,Hill"));
    editMountains(*form);
    QVERIFY(form->cc2IconBar[3]->Changed());
    const QString shown = panelText(*form, "MnuFile");
    QCOMPARE(shown.toLower(), QStringLiteral("iconbar set: c:\\quorvane\\sets\\mine.mnu"));
    inst.prompts.boxes.clear();

    // Options > Find CC2 Folder, and the folder CC2 now lives in: the set, edit and all,
    // stays; nothing asks, nothing is read over it.
    dialogs.clear();
    inst.prompts.onModal = [&](QDialog& d) {
        dialogs << d.objectName();
        auto& dir = static_cast<frmDir&>(d);
        dir.oDir->SetDir(QStringLiteral("C:\\Games\\CC2"));
        dir.cmdOK->click();
        return int(QDialog::Accepted);
    };
    QAction* find = form->findChild<QAction*>(QStringLiteral("mnuFindCC2Directory"));
    QVERIFY(find);
    find->trigger();
    QCOMPARE(dialogs, QStringList{QStringLiteral("frmDir")});
    QCOMPARE(inst.prompts.texts(), QStringList());
    QCOMPARE(gsCC2Path.toLower(), QStringLiteral("c:\\games\\cc2"));
    QCOMPARE(giCurSet, qint16(52));
    QCOMPARE(panelText(*form, "MnuFile"), shown);
    QCOMPARE(keysOf(*form->cc2IconBar[3]), QStringLiteral("Mountain,Hill"));
    QCOMPARE(ButtonTag(form->cc2IconBar[3]->model().element(1)->tag).value(u"TIP"), QStringLiteral("Peaks"));
    QVERIFY(form->cc2IconBar[3]->Changed());
    QCOMPARE(keysOf(*form->cc2IconBar[5]), QString());
    inst.prompts.onModal = {};
}

void TestEndings::aSettingsFileThatCannotBeReadIsSaidOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << "folder"
                              << "it is a folder";
    QTest::newRow("larger than its limit") << "large"
                                           << "it is larger than 4 MB";
    QTest::newRow("unreadable") << "unreadable"
                                << "Permission denied";
}

void TestEndings::aSettingsFileThatCannotBeReadIsSaidOnce()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    Installation inst;
    const QString native = inst.pf.nativeOf(kIni);
    if (kind == QLatin1String("folder")) {
        QVERIFY(QFile::remove(native));
        inst.pf.writeFile(kIni + QStringLiteral("\\notes.txt"), "mine");
    } else if (kind == QLatin1String("large")) {
        // The user's settings, with a comment that makes the file too large to read.
        inst.pf.writeFile(kIni, settledSettings() + ";" + QByteArray(plat::kMaxSettingsFileBytes, 'x') + "\r\n");
    } else {
        plat::setReadFaultForTests([native](const QString& path) { return path == native; });
    }
    const QByteArray before = inst.pf.readFile(kIni);
    const QByteArray notesBefore = inst.pf.readFile(kIni + QStringLiteral("\\notes.txt"));

    frmMain* form = inst.start();
    QVERIFY(form);
    // One box for the whole start, naming the file and why; the defaults go on.
    const QString said = QStringLiteral("The settings file C:\\Quorvane\\Quorvane.ini cannot be read (") + reason
        + QStringLiteral("); default settings are used.");
    QVERIFY2(inst.prompts.texts() == QStringList{said}, qPrintable(inst.prompts.texts().join(u'\n')));
    QCOMPARE(inst.prompts.boxes.first().style & 0xFF, int(modPrompt::vbExclamation));
    QVERIFY(inst.log().contains(said));
    // No first run over an installation that has run before: the host's files are not
    // copied again.
    QVERIFY(!plat::pathExists(QStringLiteral("C:\\CC2\\QVN Backup")));
    form->setGeometry(90, 80, 600, 400);
    QCoreApplication::processEvents();
    QVERIFY(form->close());
    QCOMPARE(inst.exits, 1);
    QCOMPARE(inst.prompts.boxes.size(), 1);
    // Nothing was written over it.
    if (kind == QLatin1String("folder")) {
        QVERIFY(plat::isFolder(kIni));
        QCOMPARE(inst.pf.readFile(kIni + QStringLiteral("\\notes.txt")), notesBefore);
    } else {
        plat::setReadFaultForTests({});
        QCOMPARE(inst.pf.readFile(kIni), before);
    }
}

// The display going during the start-up ends the program through exit() in Qt's X11
// platform. That exit destroys what the start-up made after the end was armed (the date
// and time formats among it) before the end runs: the end's lines are stamped all the same.
void TestEndings::aLibrarysExitDuringTheStartUpKeepsTheLogsTimes()
{
    qvtest::ProgramFolder pf;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WINEPREFIX"), pf.prefix());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    // Its output is its own, not the test runner's: read here and shown when the test fails.
    // The program ends with the test by its id, however the test returns.
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.setStandardInputFile(QProcess::nullDevice());
    QByteArray output;
    const auto ends = qScopeGuard([&] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
        output += program.readAll();
        if (QTest::currentTestFailed() && !output.isEmpty())
            qInfo().noquote() << "The output of qv_startup_exit:\n" << QString::fromLocal8Bit(output);
    });
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qv_startup_exit"), {pf.nativePath()});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    QVERIFY2(program.waitForFinished(60000), "the program did not end");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);

    const QStringList run = lastRun(pf.logText());
    QVERIFY2(run.size() >= 4, qPrintable(run.join(u'\n')));
    QCOMPARE(run.last(), CMessageHandler::endLine());
    static const QRegularExpression stamped(
        QStringLiteral("^\\[\\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d\\d:\\d\\d [AP]M\\] "));
    const QString close = run.at(run.size() - 2);
    const QString cleanup = run.at(run.size() - 3);
    QVERIFY2(close.endsWith(QStringLiteral("] Close Application - Quorvane.exe")) && stamped.match(close).hasMatch(),
        qPrintable(close));
    QVERIFY2(cleanup.endsWith(QStringLiteral("] Cleanup Source:exit(1)")) && stamped.match(cleanup).hasMatch(),
        qPrintable(cleanup));
    // Stamped as the start-up's own lines are.
    QVERIFY2(stamped.match(run.at(1)).hasMatch(), qPrintable(run.at(1)));
}

QTEST_MAIN(TestEndings)
#include "tst_endings.moc"
