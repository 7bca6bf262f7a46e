#include "mainwindow/modMainStartup.h"

#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainStartup.h"
#include "mainwindow/modMain.h"

#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/exithook.h"
#include "files/frmDir.h"
#include "files/scanbars.h"
#include "iconviews/ImageView.h"
#include "files/filesglobals.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/frmAbout.h"
#include "services/modPrompt.h"
#include "services/modUtil.h"
#include "services/core/modUtilFile.h"
#include "services/modUtilPos.h"
#include "services/core/modUtil_2.h"
#include "services/modVersion.h"
#include "services/settingnames.h"
#include "services/core/mousepointer.h"
#include "services/core/vbruntime.h"

#include "platform/fileops.h"
#include "platform/registry.h"
#include "platform/winpath.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>

#include <optional>

#include <cstdio>

namespace modMain {
namespace {

const QString kCancel = QStringLiteral("CANCEL");
const QString kMain = QStringLiteral("MAIN");
const QString kPics = QStringLiteral("PICS");
const QString kCmdBldr = QStringLiteral("CMDBLDR");

// The last host edition whose built-in pictures are bitmaps; later editions keep icons and
// take the "_Pro" data files.
constexpr double kLastBitmapEdition = 6.038;

struct ExitState {
    bool guard = false;
    // The end from outside: the questions give way to a report of what is not saved.
    bool unattended = false;
    ChangeQuestion iconBarSet;
    ChangeQuestion pool;
    UnsavedWork unsaved;
    ChangeQuestion otherWindows;
};

ExitState& state()
{
    // Never destroyed: a library's exit() may end the program through it after static destruction began.
    static auto* s = new ExitState;
    return *s;
}

QString programFolder() { return services::appInfo().programFolder; }

// The main window once the start-up has shown it; before that the window in the making is
// no window to ask about or to save.
frmMain* completedWindow() { return bStartingUp ? nullptr : frmMain::instance(); }

QString chopOneBackslash(QString s)
{
    if (s.endsWith(QLatin1Char('\\')))
        s.chop(1);
    return s;
}

void report(const plat::VbError& error, const QString& location, const QString& input = QString())
{
    msgHandler().ErrorHandler(error, location, input);
}

// A registry string the host left, or "" when the key, the value or its text is missing.
// A value that is not a string counts as missing, as an empty one does.
QString registryText(plat::registry::Root root, const QString& key, const QString& value)
{
    const plat::Result<plat::registry::Value> v = plat::registry::readValue(root, key, value);
    if (!v || v.value().type != plat::registry::Value::String)
        return QString();
    return v.value().text;
}

// The host version as a number, in the C locale so that "6.038" reads the same on every
// machine; nothing for an unknown (empty) version, which sGetCC2Version has explained
// already. A version that is no number is said once, in the user's words.
std::optional<double> versionNumber(const QString& version)
{
    if (version.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = vb::toDouble(version, &ok);
    if (!ok) {
        msgHandler().MessageAndLog(QStringLiteral("The CC2 version \"") + version + QStringLiteral("\" of ") + gsCC2Path
                + QStringLiteral("\\fcw32.exe is not a version number ") + services::appInfo().title
                + QStringLiteral(" can read.\r\n\r\n") + services::appInfo().title
                + QStringLiteral(" goes on as with CC2 6.038 or older."),
            modPrompt::vbExclamation);
        return std::nullopt;
    }
    return v;
}

// While start-up runs: whether a first run's copies failed, so that the main window's load
// leaves the first run open for the next start.
bool gFirstRunUnfinished = false;

// The host folder found is not there: the window starts without reading anything of the
// host, until the user chooses the folder.
bool gHostMissing = false;

// The one box of a missing host folder.
void sayHostMissing(const QString& folder)
{
    const QString title = services::appInfo().title;
    msgHandler().MessageAndLog(QStringLiteral("The CC2 folder ") + folder + QStringLiteral(" does not exist.\r\n\r\n")
            + title + QStringLiteral(" starts without CC2's icon bars. To work on them, choose the folder CC2 ")
            + QStringLiteral("is installed in with Options > Find CC2 Folder."),
        modPrompt::vbExclamation);
}

// [MAIN] Virgin reads 1; a value that is no number is reported and counts as a first run.
// A settings file set aside says nothing of it: that installation has run before (it has a
// settings file), and a first run would copy over the user's files.
bool isFirstRun()
{
    if (modIniUtil::bSettingsFileSetAside())
        return false;
    const QString virgin = modIniUtil::sGetStringFromIni(QStringLiteral("Virgin"), QStringLiteral("1"), kMain);
    bool ok = false;
    const double v = vb::toDouble(virgin, &ok);
    if (!ok) {
        report(plat::VbError(plat::vbErrTypeMismatch), QStringLiteral("modMain.Main()"),
            QStringLiteral("[MAIN] Virgin=") + virgin);
        return true;
    }
    return v == 1.0;
}

// The first run's data files; true when every copy was made or declined by the user. The
// failures are said in one box that names each file and its folder.
bool copyFirstRunFiles(const std::optional<double>& version)
{
    plat::createFolder(gsBackupDir);  // errors ignored: an existing folder is the usual case
    plat::createFolder(gsCustomPoolDir);
    plat::createFolder(gsCmdDir);
    const QString master
        = services::fileNameSetting(QStringLiteral("MasterCommandFile"), QStringLiteral("commands.qvn"), kCmdBldr);

    const bool newer = version && *version > kLastBitmapEdition;
    const QString commands = newer ? QStringLiteral("commands_pro.qvn") : QStringLiteral("commands_6038.qvn");
    const QString lang = newer ? QStringLiteral("Lang_Pro.Lst") : QStringLiteral("Lang_6038.Lst");
    const QString allPics = newer ? QStringLiteral("AllPics_Pro.Lst") : QStringLiteral("AllPics_6038.Lst");

    QStringList failures;
    const auto copy = [&failures](const QString& from, const QString& file, const QString& to, const QString& name,
                          bool confirm = true) {
        QString failure;
        modUtilFile::bCopyFile(from, file, to, name, confirm, &failure);
        if (!failure.isEmpty())
            failures.append(failure);
    };
    copy(gsBackupDir, commands, gsCmdDir, master);
    copy(gsBackupDir, lang, gsCustomPoolDir, QStringLiteral("Lang.Lst"));
    copy(gsBackupDir, allPics, gsCustomPoolDir, QStringLiteral("AllPics.Lst"));
    // The lists as installed, for restoring the DLL and ALL pools before either has a backup
    // of its own; always this edition's, so they are replaced without asking.
    copy(gsBackupDir, lang, gsBackupDir, QStringLiteral("Lang 4 Install .Lst"), false);
    copy(gsBackupDir, allPics, gsBackupDir, QStringLiteral("AllPics 4 INSTALL .lst"), false);
    copy(programFolder(), services::appInfo().exeName + QStringLiteral(".ini"), gsBackupDir, QString());
    copy(programFolder(), QStringLiteral("Lexovia.ini"), gsBackupDir, QString());
    if (failures.isEmpty())
        return true;
    msgHandler().MessageAndLog(failures.join(vb::vbCrLf)
            + QStringLiteral("\r\n\r\nThe first-run setup is not complete; the next start tries again."),
        modPrompt::vbCritical, QStringLiteral("Error Copying File"));
    return false;
}

// The folder of a Windows path ("" for a path without one).
QString folderOf(const QString& winPath)
{
    const qsizetype slash = winPath.lastIndexOf(QLatin1Char('\\'));
    return slash > 0 ? winPath.left(slash) : QString();
}

// A write stopped by a kill or a power cut leaves its work copy beside the file it was to
// replace. Every folder the program writes files into is swept, once its settings name
// them; only the atomic writer's own work copies that no running save can still own go.
void removeLeftWorkCopies()
{
    const QString program = programFolder();
    const auto setting = [](const QString& key, const QString& section) {
        return modIniUtil::sGetStringFromIni(key, QString(), section);
    };
    const auto below = [&program](const QString& sub) {
        return plat::hasDrive(sub) ? sub : QString(program + QLatin1Char('\\') + sub);
    };
    const QStringList folders{program, gsBackupDir, gsCustomPoolDir, gsCmdDir, gsIconDir, gsCC2Path, gsCC2IconDir,
        gsCC2Path + QStringLiteral("\\QVN Backup\\mnu"), gsCC2Path + QStringLiteral("\\QVN Backup\\Icons"),
        below(setting(QStringLiteral("CustomSetDirDefault"), QStringLiteral("SETS"))),
        below(setting(QStringLiteral("CustomSetDir"), QStringLiteral("SETS"))),
        below(setting(QStringLiteral("CustomPoolDirDefault"), QStringLiteral("POOLS"))),
        below(setting(QStringLiteral("WorkDir"), kMain)),
        folderOf(setting(QStringLiteral("SetFile"), QStringLiteral("STARTUP"))),
        folderOf(setting(QStringLiteral("PoolFile"), QStringLiteral("STARTUP")))};
    QStringList swept;
    for (const QString& folder : folders) {
        const QString key = plat::normalizeWinPath(folder).toUpper();
        if (folder.trimmed().isEmpty() || swept.contains(key))
            continue;
        swept.append(key);
        for (const QString& name : plat::removeStaleWorkCopies(folder))
            msgHandler().LogMessageBrief(
                QStringLiteral("Removed a work copy a stopped write left: ") + folder + QLatin1Char('\\') + name);
    }
}

void unloadFolderDialogs()
{
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget* w : all) {
        if (qobject_cast<frmDir*>(w)) {
            w->close();
            w->deleteLater();
        }
    }
}

}  // namespace

frmMain* mainForm() { return frmMain::instance(); }

void setUnsavedChangeQuestions(
    ChangeQuestion iconBarSet, ChangeQuestion pool, UnsavedWork unsaved, ChangeQuestion otherWindows)
{
    state().iconBarSet = std::move(iconBarSet);
    state().pool = std::move(pool);
    state().unsaved = std::move(unsaved);
    state().otherWindows = std::move(otherWindows);
}

void resetExitForTests()
{
    state().guard = false;
    state().unattended = false;
}

bool bFirstRunUnfinished() { return gFirstRunUnfinished; }

bool bHostFolderMissing() { return gHostMissing; }

void FindCC2Folder()
{
    const QString chosen = sGetCC2PathFromUser(true);
    if (!gHostMissing || chosen.isEmpty() || chosen == kCancel)
        return;
    gsCC2Path = chosen;
    if (!plat::isFolder(chosen)) {
        sayHostMissing(chosen);
        return;
    }
    // The window started without its host: it is loaded on the chosen one now, as a start
    // on it would have loaded it.
    gHostMissing = false;
    gsCC2Version = sGetCC2Version();
    GetIniSettings();
    plat::createFolder(gsCC2IconDir);  // errors ignored, as at start-up
    if (frmMain* window = completedWindow())
        window->startup().LoadHostDisplay();
}

void Main()
{
    bStartingUp = true;
    gFirstRunUnfinished = false;
    gHostMissing = false;
    // Before the handler, whose log's name is a setting: a settings file that cannot be
    // read at all is said once, and the run goes on with the defaults.
    const QString unreadable = modIniUtil::CheckSettingsFile();
    gMsgHandler = std::make_unique<CMessageHandler>();
    if (!unreadable.isEmpty())
        gMsgHandler->MessageAndLog(modIniUtil::settingsSetAsideText(unreadable), modPrompt::vbExclamation);
    // The settings file's own first, before its values are read.
    for (const QString& name : plat::removeStaleWorkCopies(programFolder()))
        gMsgHandler->LogMessageBrief(
            QStringLiteral("Removed a work copy a stopped write left: ") + programFolder() + QLatin1Char('\\') + name);
    // A settings file that cannot be written says so once for the whole start-up.
    const modIniUtil::CIniWrite settingsWrites;
    CMessageHandler::setAbnormalCloseHook(
        [](const QString& source) { CleanupAfterError(source); }, [] { return bMayEndAfterError(); });
    frmAbout::setCommandsList([] { ShowHelp(1); });
    computePixelSizes();

    QString path = sGetCC2Path();
    if (path.isEmpty()) {
        path = sGetCC2Path();
        if (path.isEmpty()) {
            modPrompt::msgBox(QStringLiteral("Can't locate CC2 installation directory on this machine"),
                modPrompt::vbExclamation, services::appInfo().title);
            Cleanup(QStringLiteral("Main()"));
            return;
        }
    }
    if (path == kCancel) {
        Cleanup(QStringLiteral("Main()"));
        return;
    }

    // A host folder that is not there is said once, by name; nothing of it is read.
    gHostMissing = !plat::isFolder(gsCC2Path);
    if (gHostMissing)
        sayHostMissing(gsCC2Path);
    else
        gsCC2Version = sGetCC2Version();

    const bool firstRun = isFirstRun();
    std::optional<double> version;
    if (firstRun) {
        version = versionNumber(gsCC2Version);
        bPicsAreIcons = gsCC2Version.isEmpty() || (version && *version > kLastBitmapEdition);
        modIniUtil::WriteToIni(QStringLiteral("InternalCC2PicsAreIcons"),
            bPicsAreIcons ? QStringLiteral("True") : QStringLiteral("False"), kMain);
    }

    const QString cmdDir
        = vb::trim(modIniUtil::sGetStringFromIni(QStringLiteral("CmdDir"), QStringLiteral("Cmd"), kCmdBldr));
    if (cmdDir.isEmpty())
        modIniUtil::WriteToIni(QStringLiteral("CmdDir"), QStringLiteral("Cmd"), kCmdBldr);

    GetIniSettings();
    removeLeftWorkCopies();

    const QString cmdFolder = programFolder() + QLatin1Char('\\')
        + modIniUtil::sGetStringFromIni(QStringLiteral("CmdDir"), QStringLiteral("Cmd"), kCmdBldr);
    if (!modUtilFile::bFileExist(cmdFolder)) {
        if (const plat::Status s = plat::createFolder(cmdFolder); !s)
            report(s.error(), QStringLiteral("modMain.Main()"), cmdFolder);
    }

    if (firstRun)
        gFirstRunUnfinished = !copyFirstRunFiles(version);

    if (!gHostMissing)
        plat::createFolder(gsCC2IconDir);  // errors ignored
    plat::createFolder(programFolder() + QLatin1Char('\\')
        + modIniUtil::sGetStringFromIni(QStringLiteral("CustomSetDirDefault"), QString(), QStringLiteral("SETS")));

    auto* window = new frmMain;
    // An exit committed while the window was being built (an error report's No, a TERM
    // while a box waited) leaves it unshown; the process is ending.
    if (bExitUnderWay())
        return;
    window->show();
    if (ImageView* pool = window->poolFront().poolImageView())
        pool->setFocus();

    gFirstRunUnfinished = false;
    bStartingUp = false;
}

void GetIniSettings()
{
    const QString pf = programFolder() + QLatin1Char('\\');
    gsPicDll = gsCC2Path + QLatin1Char('\\')
        + modIniUtil::sGetStringFromIni(QStringLiteral("PicDll"), QStringLiteral("fcwlang.dll"), kPics);
    gsCC2IconDir = gsCC2Path + QLatin1Char('\\')
        + modIniUtil::sGetStringFromIni(QStringLiteral("CC2Icons"), QStringLiteral("Icons"), kPics);
    gsIconDir = pf + modIniUtil::sGetStringFromIni(QStringLiteral("QVNIcons"), QString(), kPics);
    if (!modUtilFile::bFileExist(gsIconDir)) {
        if (const plat::Status s = plat::createFolder(gsIconDir); !s)
            report(s.error(), QStringLiteral("modMain.GetIniSettings"), gsIconDir);
    }
    gsBackupDir = pf + modIniUtil::sGetStringFromIni(QStringLiteral("BackupDir"), QStringLiteral("Backup"), kMain);
    gsCmdDir = pf + modIniUtil::sGetStringFromIni(QStringLiteral("CmdDir"), QStringLiteral("Cmd"), kCmdBldr);
    // The custom pool chooser stores a folder outside the program folder whole.
    const QString pools
        = modIniUtil::sGetStringFromIni(QStringLiteral("CustomPoolDir"), QString(), QStringLiteral("POOLS"));
    gsCustomPoolDir = pools.indexOf(QLatin1Char(':'), 1) == 1 ? pools : pf + pools;
    glMaxFileSize = modIniUtil::nGetLongFromIni(QStringLiteral("MaxFileSize"), 8200, kPics);
}

QString sGetCC2Path()
{
    using plat::registry::Root;
    CMessageHandler& log = msgHandler();
    QString result = registryText(Root::CurrentUser,
        QStringLiteral("SOFTWARE\\EvolutionComputing\\CampaignCartographer"), QStringLiteral("AppPath"));
    if (result.isEmpty()) {
        log.LogMessage(
            QStringLiteral("Can't retrieve CC2 application path from the EvolutionComputing registry entry."));
        const QString icon
            = registryText(Root::LocalMachine, QStringLiteral("SOFTWARE\\Classes\\FastCAD\\DefaultIcon"), QString());
        if (!icon.isEmpty()) {
            result = modUtil_2::sGetTextBeforeDelimiterFromRight(icon, QStringLiteral("\\"));
        } else {
            log.LogMessage(QStringLiteral("Can't retrieve CC2 application path from the FCAD registry entry."));
            const QString appPath = registryText(Root::LocalMachine,
                QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\FCW32.EXE"),
                QStringLiteral("Path"));
            if (!appPath.isEmpty()) {
                // An App Paths entry normally holds the folder itself; a value in the
                // "name=folder" form gives the text after its first "=".
                const QString folder = appPath.contains(QLatin1Char('='))
                    ? modUtil_2::sGetTextAfterDelimiterFromLeft(appPath, QStringLiteral("="))
                    : appPath;
                result = chopOneBackslash(folder);
            } else {
                log.LogMessage(QStringLiteral("Can't retrieve CC2 application path from the FCW32 registry entry."));
                result = sGetCC2PathFromUser(false);
            }
        }
    }
    // A folder the registry names that is gone (CC2 moved): the folder the user chose with
    // Find CC2 Folder, when that one is there.
    if (!result.isEmpty() && result != kCancel && !plat::isFolder(result)) {
        const QString chosen
            = chopOneBackslash(modIniUtil::sGetStringFromIni(QStringLiteral("CC2Dir"), QString(), kMain));
        if (!chosen.isEmpty() && chosen.compare(result, Qt::CaseInsensitive) != 0 && plat::isFolder(chosen)) {
            log.LogMessage(QStringLiteral("The CC2 folder ") + result
                + QStringLiteral(" that the registry names does not exist; the folder chosen before is used: ")
                + chosen);
            result = chosen;
        }
    }
    gsCC2Path = result;
    if (!result.isEmpty() && result != kCancel)
        modIniUtil::WriteToIni(QStringLiteral("CC2Dir"), result, kMain);
    return result;
}

QString sGetCC2PathFromUser(bool bForceDialog)
{
    QString start = modIniUtil::sGetStringFromIni(QStringLiteral("CC2Dir"), QString(), kMain);
    if (start.isEmpty())
        start = modIniUtil::sGetStringFromIni(QStringLiteral("DefaultCC2Dir"), QStringLiteral("C:\\CC2"), kMain);
    start = chopOneBackslash(start);

    if (modIniUtil::nGetLongFromIni(QStringLiteral("DontShowDirForm"), 0, kMain) == 1) {
        gsCC2Path = start;
        if (!bForceDialog)
            return start;
    }

    unloadFolderDialogs();
    {
        frmDir dialog;
        dialog.SetDrive(start.left(2));
        dialog.SetDir(start);
        dialog.SetExitOnDblClickFile(false);
        dialog.chkDontShowDirForm->setVisible(!bForceDialog);
        dialog.DisableGotoDirBtns();
        dialog.setWindowTitle(QStringLiteral("Find CC2 Directory"));
        // The folder chosen is kept in the settings.
        dialog.SetKept(frmDir::Kept::Folder);
        modPrompt::showModal(dialog);
    }

    const QString answer = gsDirResult;
    if (answer.toUpper() == kCancel)
        return kCancel;
    gsCC2Path = answer;
    const QString result = chopOneBackslash(answer);
    if (!result.isEmpty())
        modIniUtil::WriteToIni(QStringLiteral("CC2Dir"), result, kMain);
    return result;
}

QString sGetCC2Version()
{
    const QString exe = gsCC2Path + QStringLiteral("\\fcw32.exe");
    if (modUtilFile::bFileExist(exe))
        return modVersion::sGetFileVersion(exe, QStringLiteral("ProductVersion"));
    msgHandler().MessageAndLog(QStringLiteral("Can't find fcw32.exe in the CC2 folder ") + gsCC2Path
            + QStringLiteral(".\r\n\r\n") + services::appInfo().title
            + QStringLiteral(" goes on without knowing the CC2 version."),
        modPrompt::vbExclamation);
    return QString();
}

namespace {

// Says on standard error and in the log which work an end from outside leaves unsaved.
void reportUnsaved(const QString& sSource)
{
    const ExitState& s = state();
    if (!s.unsaved)
        return;
    for (const QString& work : s.unsaved()) {
        const QString text = work + QStringLiteral(" had unsaved changes; they are not saved.");
        std::fprintf(stderr, "%s: %s: %s\n", qPrintable(services::appInfo().title), qPrintable(sSource),
            qPrintable(text));
        if (gMsgHandler)
            gMsgHandler->LogMessageBrief(text);
    }
    std::fflush(stderr);
}

// True when the user keeps unsaved work (the exit's questions: the set, the pool, then the
// other windows' own), or, in an end from outside, names it and goes on.
bool keepsUnsavedWork(frmMain* window, const QString& sSource)
{
    if (!window)
        return false;
    ExitState& s = state();
    if (s.unattended) {
        reportUnsaved(sSource);
        return false;
    }
    if (s.iconBarSet && s.iconBarSet(QStringLiteral("exit")))
        return true;
    if (s.pool && s.pool(QStringLiteral("exit")))
        return true;
    if (s.otherWindows && s.otherWindows(QStringLiteral("exit")))
        return true;
    return false;
}

// The committed exit.
bool commitExit(const QString& sSource)
{
    ExitState& s = state();
    if (s.guard)
        return true;
    s.guard = true;
    frmMain* const window = completedWindow();
    if (window)
        modUtilPos::SaveFormPosition(*window, QString());
    // During the start-up nothing is saved: the windows open then (the splash, a folder
    // dialog, the main window in the making) end with the process.
    if (!bStartingUp)
        modUtil::UnloadAllForms();
    if (gMsgHandler)
        gMsgHandler->LogMessageBrief(QStringLiteral("Cleanup Source:") + sSource);
    // Inside the handler's own error report (the abnormal close) the handler is still at
    // work: it stays until the process ends, and its closing lines are already written.
    if (!sSource.endsWith(QStringLiteral(" CMessageHandler.ErrorHandler")))
        gMsgHandler.reset();
    services::restoreDefaultPointer();
    services::endProcess(0);
    return true;
}

}  // namespace

bool Cleanup(const QString& sSource)
{
    if (state().guard)
        return true;
    if (keepsUnsavedWork(completedWindow(), sSource))
        return false;
    return commitExit(sSource);
}

bool bMayEndAfterError()
{
    if (state().guard)
        return true;
    return !keepsUnsavedWork(completedWindow(), QStringLiteral("CMessageHandler.ErrorHandler"));
}

void CleanupAfterError(const QString& sSource) { commitExit(sSource); }

void EndFromOutside(const QString& sSource)
{
    const modPrompt::Unattended noBoxWaits;
    ExitState& s = state();
    if (s.guard)
        return;
    s.unattended = true;
    // What the window's close writes before its exit; a close already waiting in its
    // question has written it, and writing it again changes nothing.
    if (frmMain* window = completedWindow())
        window->WriteStartupDisplay();
    Cleanup(sSource);
}

bool bExitUnderWay() { return state().guard; }

}  // namespace modMain
