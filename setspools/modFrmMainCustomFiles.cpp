#include "setspools/modFrmMainCustomFiles.h"

#include "files/DirFrame.h"
#include "files/filesglobals.h"
#include "files/frmDir.h"
#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/modUtilFile.h"
#include "services/modPrompt.h"

#include "platform/fileops.h"
#include "platform/winpath.h"

#include <QApplication>

#include <algorithm>

namespace modFrmMain {
namespace {

const QString kSets = QStringLiteral("SETS");
const QString kCustomSetDir = QStringLiteral("CustomSetDir");
const QString kPools = QStringLiteral("POOLS");
const QString kCustomPoolDir = QStringLiteral("CustomPoolDir");
const QString kCancel = QStringLiteral("CANCEL");
const QString kSetLocation = QStringLiteral("modFrmMain.sGetCustomIconBarPath");
const QString kPoolLocation = QStringLiteral("modFrmMain.sGetCustomIconPoolFile");

bool holdsProgramFolder(const QString& value)
{
    return value.toLower().contains(services::appInfo().programFolder.toLower());
}

QString belowProgramFolder(const QString& value) { return services::appInfo().programFolder + u'\\' + value; }

// Only one picker at a time.
void closeOtherPickers()
{
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget* w : all) {
        if (qobject_cast<frmDir*>(w)) {
            w->close();
            w->deleteLater();
        }
    }
}

// A folder that cannot be made is only logged: the picker shows its fall-back instead.
void makeFolder(const QString& folder, const QString& what)
{
    if (const plat::Status s = plat::createFolderPath(folder); !s)
        msgHandler().LogMessage(what + folder + QStringLiteral(": ") + s.error().description());
}

// A pool folder inside the program folder is kept relative to it, any other whole.
QString storedPoolFolder(const QString& folder, const QString& program)
{
    if (!folder.toLower().contains(program.toLower()))
        return folder;
    return folder.right(std::max<qsizetype>(0, folder.size() - program.size() - 1));
}

struct CustomChoice {
    QString folder;
    QString title;
    QString mask;
    QString currentFile;  // its name is offered first
    QString location;
    // A folder without a matching file opens on the first drive instead.
    bool emptyOpensOnFirstDrive = false;
};

// The picker on the custom folder; the chosen file's path, or "" with gsDirResult "CANCEL"
// when no file was chosen. customFile follows the choice: the path, cleared when OK named
// no file, untouched after a cancel.
QString chooseCustomFile(const CustomChoice& choice, QString& customFile)
{
    {
        closeOtherPickers();
        frmDir dialog;
        dialog.SetDrive(choice.folder.left(1));
        dialog.SetDir(choice.folder);
        dialog.setWindowTitle(choice.title);
        if (const plat::Status s = dialog.oDir->SetMask(choice.mask); !s)
            msgHandler().ErrorHandler(s.error(), choice.location);
        dialog.oDir->LockPathText(true);
        // The folder goes into the settings, the file into the next start's.
        dialog.SetKept(frmDir::Kept::FolderAndFile);
        const bool empty = dialog.oDir->FileListCount() == 0;
        if (empty && choice.emptyOpensOnFirstDrive) {
            // An empty folder opens where the host's own files are likely to be.
            const QString root = plat::firstDriveRoot();
            dialog.SetDrive(root.left(1));
            dialog.SetDir(root);
        }
        if (!empty || choice.emptyOpensOnFirstDrive)
            dialog.SelectFile(choice.currentFile.mid(choice.currentFile.lastIndexOf(u'\\') + 1));
        modPrompt::showModal(dialog);
    }

    // A picker closed without OK or Cancel left no folder: that is no choice either.
    if (isCancelledChoice(gsDirResult)) {
        gsDirResult = kCancel;
        return QString();
    }
    QString path = modUtilFile::joinPath(gsDirResult, gsDirFile);
    customFile = path;
    if (path.endsWith(u'\\'))
        path.chop(1);
    // A folder, or a file that vanished meanwhile, is no file chosen.
    const plat::Result<int> attributes = plat::fileAttributes(path);
    if (gsDirFile.isEmpty() || !attributes || (attributes.value() & plat::attrDirectory)) {
        gsDirResult = kCancel;
        customFile.clear();
        return QString();
    }
    return path;
}

}  // namespace

bool isCancelledChoice(const QString& path) { return path.isEmpty() || path.toUpper() == kCancel; }

QString sCustomSetFolder(bool dropTrailingSlash, bool writeBack)
{
    QString folder = modIniUtil::sGetStringFromIni(kCustomSetDir, QString(), kSets);
    if (!folder.isEmpty()) {
        if (dropTrailingSlash && folder.endsWith(u'\\'))
            folder.chop(1);
        if (!folder.contains(u'\\') && !holdsProgramFolder(folder))
            folder = belowProgramFolder(folder);
    } else {
        const QString fallback
            = modIniUtil::sGetStringFromIni(QStringLiteral("CustomSetDirDefault"), QStringLiteral("Sets"), kSets);
        folder = holdsProgramFolder(fallback) ? fallback : belowProgramFolder(fallback);
        writeBack = true;
    }
    if (writeBack)
        modIniUtil::WriteToIni(kCustomSetDir, modIniUtil::folderValue(folder), kSets);
    makeFolder(folder, QStringLiteral("Custom set folder "));
    return folder;
}

QString sGetCustomIconBarPath(const QString& currentSetFile)
{
    CustomChoice choice;
    choice.folder = sCustomSetFolder(true, false);
    choice.title = QStringLiteral("Choose Custom IconBar Set");
    choice.mask = QStringLiteral("*.mnu");
    choice.currentFile = currentSetFile;
    choice.location = kSetLocation;
    choice.emptyOpensOnFirstDrive = true;
    const QString path = chooseCustomFile(choice, gsCustomSetFile);
    if (!path.isEmpty())
        modIniUtil::WriteToIni(kCustomSetDir, modIniUtil::folderValue(gsDirResult), kSets);
    return path;
}

QString sCustomPoolFolder()
{
    const QString program = services::appInfo().programFolder;
    QString folder = modIniUtil::sGetStringFromIni(kCustomPoolDir, QString(), kPools);
    if (!folder.isEmpty()) {
        if (folder.endsWith(u'\\'))
            folder.chop(1);
        // A relative path may hold folders of its own; only a drive makes it absolute.
        if ((!folder.contains(u'\\') && !holdsProgramFolder(folder)) || !folder.contains(u':'))
            folder = belowProgramFolder(folder);
    } else {
        const QString fallback = modIniUtil::sGetStringFromIni(
            QStringLiteral("CustomPoolDirDefault"), QStringLiteral("Pools"), kPools);
        folder = holdsProgramFolder(fallback) ? fallback : belowProgramFolder(fallback);
        // Stored as a chosen folder is, so that start-up, which takes the setting below the
        // program folder, finds the same folder.
        modIniUtil::WriteToIni(kCustomPoolDir, modIniUtil::folderValue(storedPoolFolder(folder, program)), kPools);
    }
    makeFolder(folder, QStringLiteral("Custom pool folder "));
    return folder;
}

QString sGetCustomIconPoolFile(const QString& currentPoolFile)
{
    CustomChoice choice;
    choice.folder = sCustomPoolFolder();
    choice.title = QStringLiteral("Choose Custom IconBar Pool");
    choice.mask = QStringLiteral("*.pool;*.mnu");
    choice.currentFile = currentPoolFile;
    choice.location = kPoolLocation;
    const QString path = chooseCustomFile(choice, gsCustomPoolFile);
    if (!path.isEmpty()) {
        const QString stored = storedPoolFolder(gsDirResult, services::appInfo().programFolder);
        if (!stored.isEmpty())
            modIniUtil::WriteToIni(kCustomPoolDir, modIniUtil::folderValue(stored), kPools);
    }
    return path;
}

}  // namespace modFrmMain
