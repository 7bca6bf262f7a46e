#include "mainwindow/modFrmMainUpkeep.h"

#include "mainwindow/modFrmMainStartup.h"

#include "files/modFrmMainScans.h"
#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/modUtilFile.h"
#include "services/core/savereport.h"
#include "services/core/vbruntime.h"
#include "services/modPrompt.h"

#include "platform/fileops.h"

namespace modFrmMain {
namespace {

const QString kMain = QStringLiteral("MAIN");
const QString kBackup = QStringLiteral("QVN Backup");

// The last host edition whose data files the upkeep leaves as they are.
constexpr double kLastBitmapEdition = 6.038;

QString join(const QString& folder, const QString& name) { return folder + u'\\' + name; }

QString program() { return services::appInfo().programFolder; }

QString nameOf(const QString& path) { return path.mid(path.lastIndexOf(u'\\') + 1); }

void writeFlag(const char* key) { modIniUtil::WriteToIni(QLatin1String(key), QStringLiteral("False"), kMain); }

// A move or copy happens only when its source is there; a refused one stays silent.
void move(const QString& from, const QString& to)
{
    if (modUtilFile::bFileExist(from))
        modUtilFile::bFileCopyAndKill(from, to);
}

// What the one box says after its lines: whatever failed, the host's files are as they were.
const QString kUnchanged = QStringLiteral("CC2's own files are unchanged.");

void sayNotWritten(const QStringList& lines)
{
    msgHandler().MessageAndLog(lines.join(vb::vbCrLf) + vb::vbCrLf + vb::vbCrLf + kUnchanged, modPrompt::vbExclamation);
}

// A backup step that failed: the error report goes to the log at once; the box, which
// says it in the user's words and offers nothing to choose, comes from the operation, or
// at once without one. place is the host's folder or file the backup could not read, or
// (written) the backup folder it could not write into; detail is the report's input.
void backupFailed(const plat::VbError& error, const QString& location, const QString& place, bool written,
    const QString& detail, CHostWrites* operation)
{
    msgHandler().ErrorHandlerLog(error, location, detail);
    QString said = QStringLiteral("The backup of CC2's menu files and icons could not be made");
    if (written)
        said += QStringLiteral(" in ") + place + QStringLiteral(": ") + savereport::sReason(error);
    else
        said += QStringLiteral(": ") + savereport::sCouldNotBeRead(error, place);
    said += QLatin1Char('.');
    if (operation)
        operation->noteBackup(said);
    else
        sayNotWritten({said});
}

// A picture the first run could not copy into the host's icons: logged, and said by the
// operation.
void pictureFailed(
    const plat::VbError& error, const QString& location, const QString& from, const QString& to, CHostWrites& operation)
{
    msgHandler().ErrorHandlerLog(error, location, QStringLiteral("sSource=") + from + QStringLiteral(", sDest=") + to);
    operation.notePictures(QStringLiteral("The pictures ") + services::appInfo().title
        + QStringLiteral(" puts into CC2's icons could not be copied into ") + gsCC2IconDir + QStringLiteral(": ")
        + savereport::sReason(error) + QLatin1Char('.'));
}

// Fills the kept copies of folder's files matching pattern; a file kept once stays as it
// was. The folders are made only when there is something to keep. The backup folder is
// read once for the whole run, so a host with tens of thousands of pictures takes about
// as long as copying them.
void keepFiles(const QString& folder, const QString& pattern, const QString& sub, const QString& location,
    CHostWrites* operation, const std::function<void(int done, int total)>& progress = {})
{
    const plat::Result<QList<plat::FileInfo>> files
        = plat::listFolder(folder, pattern, plat::attrNormal, plat::ListDetail::NamesOnly);
    if (!files) {
        // A host without the folder has nothing to keep.
        if (files.error().number() != plat::vbErrPathNotFound && files.error().number() != plat::vbErrFileNotFound)
            backupFailed(files.error(), location, folder, false, folder, operation);
        return;
    }
    if (files.value().isEmpty())
        return;
    const QString backup = join(gsCC2Path, kBackup);
    const QString target = join(backup, sub);
    if (const plat::Status s = plat::createFolderPath(target); !s) {
        backupFailed(s.error(), location, target, true, target, operation);
        return;
    }
    QStringList names;
    names.reserve(files.value().size());
    for (const plat::FileInfo& f : files.value())
        names.append(f.name);
    const int total = int(names.size());
    if (progress)
        progress(0, total);
    // A first run stopped half-way left work copies of its own here: the next one clears them.
    plat::removeStaleWorkCopies(target);
    const plat::Result<plat::CopyNewCounts> copied = plat::copyNewFiles(folder, names, target,
        progress ? std::function<void(int)>([&](int done) { progress(done, total); }) : std::function<void(int)>());
    if (!copied) {
        backupFailed(copied.error(), location, target, true, target, operation);
        return;
    }
    // Files the system refused to copy leave the backup short: the first is reported, with
    // how many there were; the next first run tries them again.
    const plat::CopyNewCounts& counts = copied.value();
    if (counts.failed == 0)
        return;
    const QString file = join(counts.firstFailedReading ? folder : target, counts.firstFailed);
    const QString detail = file + QStringLiteral(" (files not copied: ") + QString::number(counts.failed) + u')';
    if (counts.firstFailedReading)
        backupFailed(counts.firstError, location, file, false, detail, operation);
    else
        backupFailed(counts.firstError, location, target, true, detail, operation);
}

void moveDocs()
{
    const QString changes = join(program(), QStringLiteral("qvn_changes.txt"));
    if (!modUtilFile::bFileExist(changes))
        return;
    plat::createFolder(join(program(), QStringLiteral("Docs")));
    move(changes, join(program(), QStringLiteral("Docs\\qvn_changes.txt")));
}

void moveHelpFiles()
{
    for (const char* f : {"tHelp.xml", "tHelpContent.xml"})
        move(join(program(), QLatin1String(f)), join(program(), QStringLiteral("HTML\\") + QLatin1String(f)));
}

void setMaxFileSize()
{
    modIniUtil::WriteToIni(QStringLiteral("MaxFileSize"), QStringLiteral("8200"), QStringLiteral("PICS"));
    glMaxFileSize = 8200;
}

void moveAboutPicture()
{
    move(join(program(), QStringLiteral("About.gif")), join(program(), QStringLiteral("ExePics\\About.gif")));
}

}  // namespace

void CHostWrites::noteBackup(const QString& said)
{
    if (m_backup.isEmpty())
        m_backup = said;
}

void CHostWrites::notePictures(const QString& said)
{
    if (m_pictures.isEmpty())
        m_pictures = said;
}

void CHostWrites::sayFailures()
{
    QStringList lines;
    for (const QString& said : {m_backup, m_pictures})
        if (!said.isEmpty())
            lines << said;
    if (m_said || lines.isEmpty())
        return;
    m_said = true;
    sayNotWritten(lines);
}

void BackupStandardMenus(CHostWrites* operation)
{
    keepFiles(gsCC2Path, QStringLiteral("*.mnu"), QStringLiteral("mnu"),
        QStringLiteral("modFrmMain.BackupStandardMenus"), operation);
}

void BackupCC2Icons(
    const QString& sPattern, const std::function<void(int done, int total)>& progress, CHostWrites* operation)
{
    keepFiles(join(gsCC2Path, QStringLiteral("Icons")), sPattern, QStringLiteral("Icons"),
        QStringLiteral("modFrmMain.BackupCC2Icons"), operation, progress);
}

bool RestoreStandardMenu(const QString& sFile, qint16 iSlot, const std::function<void()>& reloadSet)
{
    const QString kept = join(gsCC2Path, kBackup + QStringLiteral("\\mnu\\") + sFile);
    const QString target = join(gsCC2Path, sFile);
    if (!modUtilFile::bFileExist(kept)) {
        modPrompt::msgBox(QStringLiteral("The file '") + kept + QStringLiteral("' does not exist!"),
            modPrompt::vbCritical, QStringLiteral("Can't Restore Original mnu file!"));
        return false;
    }
    const QString question = QStringLiteral("You are about to restore the ") + sFile + QStringLiteral(" file \r\n")
        + QStringLiteral("which existed before ") + services::appInfo().exeName + vb::vbCrLf
        + QStringLiteral("was run the first time.\r\n\r\nDo you want to continue?");
    if (modPrompt::msgBox(question, modPrompt::vbYesNo | modPrompt::vbQuestion) != modPrompt::vbYes)
        return false;

    // The user's file is kept where the set writer keeps its backups, so Restore Previous
    // Backup undoes this; without that copy the user's file stays untouched.
    if (modUtilFile::bFileExist(target)) {
        const QString sub = modIniUtil::sGetStringFromIni(QStringLiteral("BackupDir"), QString(), kMain);
        const QString folder = sub.isEmpty() ? program() : join(program(), sub);
        plat::Status s = plat::createFolderPath(folder);
        if (s)
            s = plat::copyFile(target, join(folder, nameOf(sFile)));
        if (!s) {
            msgHandler().ErrorHandler(s.error(), QStringLiteral("modFrmMain.RestoreStandardMenu"), target);
            return false;
        }
    }
    if (const plat::Status s = plat::copyFile(kept, target); !s) {
        msgHandler().ErrorHandler(s.error(), QStringLiteral("modFrmMain.RestoreStandardMenu"), target);
        return false;
    }
    if (iSlot == giCurSet && reloadSet) {
        const bool autoClear = gbAutoClear;
        gbAutoClear = true;
        reloadSet();
        gbAutoClear = autoClear;
    }
    return true;
}

QString virginMenuFile(const QString& sIconPoolCC2)
{
    const qsizetype semi = sIconPoolCC2.indexOf(u';');
    const QString before = semi < 0 ? sIconPoolCC2 : sIconPoolCC2.left(semi);
    return before.isEmpty() ? sIconPoolCC2 : before;
}

void CopyMissingBmp(const QString& sPlaceholder, const QString& location, CHostWrites& operation)
{
    const QString missing = join(gsCC2IconDir, QStringLiteral("Missing.bmp"));
    if (modUtilFile::bFileExist(missing))
        return;
    if (!modUtilFile::bFileExist(sPlaceholder)) {
        msgHandler().ErrorHandler(
            plat::VbError(plat::vbErrFileNotFound), location, QStringLiteral("sSource=") + sPlaceholder);
        return;
    }
    if (const plat::Status s = plat::copyFile(sPlaceholder, missing); !s)
        pictureFailed(s.error(), location, sPlaceholder, missing, operation);
}

void CopySymSet1Bmp(CHostWrites* operation)
{
    const QString from = join(gsCC2Path, QStringLiteral("SYMSET1.bmp"));
    const QString to = join(gsCC2IconDir, QStringLiteral("SYMSET1.bmp"));
    if (!modUtilFile::bFileExist(from) || modUtilFile::bFileExist(to))
        return;
    if (const plat::Status s = plat::copyFile(from, to); !s && operation)
        pictureFailed(s.error(), QStringLiteral("modFrmMain.CopySymSet1Bmp"), from, to, *operation);
}

void CopyIconsToCC2(CHostWrites* operation)
{
    const QString icons = join(program(),
        modIniUtil::sGetStringFromIni(QStringLiteral("QVNIcons"), QStringLiteral("Icons"), QStringLiteral("PICS")));
    const plat::Result<QList<plat::FileInfo>> files
        = plat::listFolder(icons, QStringLiteral("*.bmp"), plat::attrNormal, plat::ListDetail::NamesOnly);
    if (files) {
        for (const plat::FileInfo& f : files.value()) {
            const QString from = join(icons, f.name);
            const QString to = join(gsCC2IconDir, f.name);
            if (plat::pathExists(to))
                continue;
            if (const plat::Status s = plat::copyFile(from, to); !s && operation)
                pictureFailed(s.error(), QStringLiteral("modFrmMain.CopyIconsToCC2"), from, to, *operation);
        }
    }
    writeFlag("CopyIconsToCC2");
}

void RunMaintenance()
{
    CopySymSet1Bmp();
    CopyIconsToCC2();
    writeFlag("RunMaintenance");
}

void RunMaintenance1_0_5()
{
    const QString p = program();
    plat::createFolder(join(p, QStringLiteral("Backup")));
    move(join(p, QStringLiteral("commands_6038.qvn")), join(p, QStringLiteral("Backup\\commands_6038.qvn")));
    move(join(p, QStringLiteral("commands_pro.qvn")), join(p, QStringLiteral("Backup\\commands_pro.qvn")));
    moveAboutPicture();
    move(join(p, QStringLiteral("mailzrt.html")), join(p, QStringLiteral("HTML\\mailzrt.html")));
    move(join(p, QStringLiteral("Properties.bmp")), join(gsCC2IconDir, QStringLiteral("Properties.bmp")));
    writeFlag("RunMaintenance1_0_5");
}

void RunMaintenance1_0_6()
{
    const QString location = QStringLiteral("modFrmMain.RunMaintenance1_0_6");
    RepaintSplash();
    RunMaintenance1_0_5();

    const QString exclusions
        = modIniUtil::sGetStringFromIni(QStringLiteral("ScanExclusionList"), QString(), QStringLiteral("SCAN"));
    if (!exclusions.isEmpty() && !exclusions.contains(QLatin1String("FR.MNU")))
        modIniUtil::WriteToIni(
            QStringLiteral("ScanExclusionList"), exclusions + QStringLiteral("*FR.MNU"), QStringLiteral("SCAN"));

    bool ok = false;
    const double version = vb::toDouble(gsCC2Version, &ok);
    if (!ok) {
        // An unknown version has been said at start-up already; one that is no number is
        // said here. Either way the newer edition's fixes are applied, as they are harmless
        // on the older one.
        if (gsCC2Version.isEmpty())
            msgHandler().LogMessage(
                location + QStringLiteral(": unknown CC2 version, the newer edition's fixes applied"));
        else
            msgHandler().ErrorHandler(
                plat::VbError(plat::vbErrTypeMismatch), location, QStringLiteral("gsCC2Version=") + gsCC2Version);
    }
    if (!ok || version > kLastBitmapEdition) {
        const QString p = program();
        plat::createFolder(join(p, QStringLiteral("Backup")));
        move(join(p, QStringLiteral("AllPics_Pro_Fix.Lst")), join(p, QStringLiteral("Backup\\AllPics_Pro_Fix.Lst")));
        const QString lang = join(p, QStringLiteral("Lang_Pro_Fix.Lst"));
        if (modUtilFile::bFileExist(lang)) {
            const QString kept = join(p, QStringLiteral("Backup\\Lang_Pro_Fix.Lst"));
            if (const plat::Status s = plat::copyFile(lang, kept); !s)
                msgHandler().ErrorHandler(
                    s.error(), location, QStringLiteral("sSource=") + lang + QStringLiteral(", sDest=") + kept);
            move(lang, join(gsCustomPoolDir, QStringLiteral("Lang.Lst")));
        }
        UnloadSplashForm();
        LoadSplashForm(QStringLiteral("Fixing Pro Commands (Scanning Pics)..."));
        // The scan sees the flag still True and starts from the corrected list without asking.
        modFrmMain::bScanAllPics();
    }
    writeFlag("RunMaintenance1_0_6");
}

void RunMaintenance1_1_0()
{
    RepaintSplash();
    moveAboutPicture();
    writeFlag("RunMaintenance1_1_0");
}

void RunMaintenance1_2_1()
{
    RepaintSplash();
    moveAboutPicture();
    moveHelpFiles();
    writeFlag("RunMaintenance1_2_1");
}

void RunMaintenance1_3_0()
{
    RepaintSplash();
    moveAboutPicture();
    move(join(program(), QStringLiteral("mailzrt.html")), join(program(), QStringLiteral("HTML\\mailzrt.html")));
    moveHelpFiles();
    moveDocs();
    setMaxFileSize();
    writeFlag("RunMaintenance1_3_0");
}

void RunMaintenance1_3_2()
{
    RepaintSplash();
    modIniUtil::WriteToIni(QStringLiteral("IconPoolCC2"), QStringLiteral("fcw32.mnu"), QStringLiteral("APPS"));
    moveHelpFiles();
    moveDocs();
    setMaxFileSize();
    writeFlag("RunMaintenance1_3_2");
}

QStringList RunUpkeepSteps()
{
    struct Step {
        const char* flag;
        const char* def;
        void (*run)();
    };
    static constexpr Step kSteps[] = {
        {"CopyIconsToCC2", "False", [] { CopyIconsToCC2(); }},
        {"RunMaintenance", "True", &RunMaintenance},
        {"RunMaintenance1_0_5", "True", &RunMaintenance1_0_5},
        {"RunMaintenance1_0_6", "True", &RunMaintenance1_0_6},
        {"RunMaintenance1_1_0", "True", &RunMaintenance1_1_0},
        {"RunMaintenance1_2_1", "True", &RunMaintenance1_2_1},
        {"RunMaintenance1_3_0", "True", &RunMaintenance1_3_0},
        {"RunMaintenance1_3_2", "True", &RunMaintenance1_3_2},
    };
    QStringList ran;
    for (const Step& step : kSteps) {
        const QString flag = QLatin1String(step.flag);
        const QString value = vb::trim(modIniUtil::sGetStringFromIni(flag, QLatin1String(step.def), kMain));
        bool on = false;
        if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
            on = true;
        } else if (value.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0) {
            // Not a Boolean: said once, and the step keeps its default.
            msgHandler().ErrorHandler(plat::VbError(plat::vbErrTypeMismatch), QStringLiteral("frmMain.Form_Load"),
                QStringLiteral("[MAIN] ") + flag + u'=' + value);
            on = QLatin1String(step.def) == QLatin1String("True");
        }
        if (!on)
            continue;
        step.run();
        ran << flag;
    }
    return ran;
}

}  // namespace modFrmMain
