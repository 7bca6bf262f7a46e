#include "setspools/modFrmMainCustomFiles.h"

#include "files/DirFrame.h"
#include "files/filesglobals.h"
#include "files/frmDir.h"
#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/modPrompt.h"

#include "platform/fileops.h"
#include "platform/winpath.h"

#include <QApplication>

namespace modFrmMain {
namespace {

const QString kSets = QStringLiteral("SETS");
const QString kCustomSetDir = QStringLiteral("CustomSetDir");
const QString kCancel = QStringLiteral("CANCEL");
const QString kLocation = QStringLiteral("modFrmMain.sGetCustomIconBarPath");

bool holdsProgramFolder(const QString& value)
{
    return value.toLower().contains(services::appInfo().programFolder.toLower());
}

QString belowProgramFolder(const QString& value) { return services::appInfo().programFolder + u'\\' + value; }

QString joinPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'\\') ? QString(folder + name) : QString(folder + u'\\' + name);
}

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
        modIniUtil::WriteToIni(kCustomSetDir, folder, kSets);
    // A folder that cannot be made shows as the picker's fall-back.
    if (const plat::Status s = plat::createFolderPath(folder); !s)
        msgHandler().LogMessage(
            QStringLiteral("Custom set folder ") + folder + QStringLiteral(": ") + s.error().description());
    return folder;
}

QString sGetCustomIconBarPath(const QString& currentSetFile)
{
    const QString folder = sCustomSetFolder(true, false);
    {
        closeOtherPickers();
        frmDir dialog;
        dialog.SetDrive(folder.left(1));
        dialog.SetDir(folder);
        dialog.setWindowTitle(QStringLiteral("Choose Custom IconBar Set"));
        if (const plat::Status s = dialog.oDir->SetMask(QStringLiteral("*.mnu")); !s)
            msgHandler().ErrorHandler(s.error(), kLocation);
        dialog.oDir->LockPathText(true);
        if (dialog.oDir->FileListCount() == 0) {
            // An empty folder opens where the host's own files are likely to be.
            const QString root = plat::firstDriveRoot();
            dialog.SetDrive(root.left(1));
            dialog.SetDir(root);
        }
        dialog.SelectFile(currentSetFile.mid(currentSetFile.lastIndexOf(u'\\') + 1));
        modPrompt::showModal(dialog);
    }

    // A picker closed without OK or Cancel left no folder: that is no choice either.
    if (isCancelledChoice(gsDirResult)) {
        gsDirResult = kCancel;
        return QString();
    }
    QString path = joinPath(gsDirResult, gsDirFile);
    gsCustomSetFile = path;
    if (path.endsWith(u'\\'))
        path.chop(1);
    // A folder, or a file that vanished meanwhile, is no file chosen.
    const plat::Result<int> attributes = plat::fileAttributes(path);
    if (gsDirFile.isEmpty() || !attributes || (attributes.value() & plat::attrDirectory)) {
        gsDirResult = kCancel;
        gsCustomSetFile.clear();
        return QString();
    }
    modIniUtil::WriteToIni(kCustomSetDir, gsDirResult, kSets);
    return path;
}

}  // namespace modFrmMain
