#include "setspools/frmSaveIconBarSet.h"

#include "setspools/SetWriterHost.h"
#include "setspools/frmChooseMenu.h"

#include "files/DirFrame.h"
#include "files/filesglobals.h"
#include "files/frmDir.h"
#include "iconviews/modBitmap.h"
#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/modUtilFile.h"
#include "services/core/modUtil_2.h"
#include "services/core/msgbox.h"
#include "services/modFrmMainPaths.h"
#include "services/modPrompt.h"
#include "setspools/core/MenuFile.h"

#include "platform/fileops.h"

#include <QVBoxLayout>

namespace {

const QString kCancel = QStringLiteral("CANCEL");
const QString kNone = QStringLiteral("NONE");
const QString kWriteLocation = QStringLiteral("frmSaveIconBarSet.bWriteToFile");
constexpr int kSlotNone = 51;
constexpr int kSlotCustom = 52;

// A folder setting under the program folder; an empty setting is the program folder itself.
QString programSubFolder(const QString& key)
{
    const QString sub = modIniUtil::sGetStringFromIni(key, QString(), QStringLiteral("MAIN"));
    const QString program = services::appInfo().programFolder;
    return sub.isEmpty() ? program : QString(program + u'\\' + sub);
}

QString joinPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'\\') ? QString(folder + name) : QString(folder + u'\\' + name);
}

}  // namespace

frmSaveIconBarSet::frmSaveIconBarSet(SetWriterHost& host, QWidget* parent) : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("frmSaveIconBarSet"));
    setWindowTitle(QStringLiteral("Save IconBar Set"));
    oDir = new DirFrame(this);
    oDir->setObjectName(QStringLiteral("oDir"));
    oDir->SetCustom();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(oDir);
    buildSetStrip(*layout);
}

frmSaveIconBarSet::~frmSaveIconBarSet() = default;

QString frmSaveIconBarSet::workFolder() const { return programSubFolder(QStringLiteral("WorkDir")); }

bool frmSaveIconBarSet::bSaveToFile()
{
    QString file = oDir->PathText();
    if (file.isEmpty() || file.startsWith(u'.')) {
        msgHandler().Message(QStringLiteral("Please choose a file"), modPrompt::vbInformation);
        return false;
    }
    if (!file.contains(u'.'))
        file += u'.' + modUtil_2::sGetTextAfterDelimiterFromLeft(oDir->FileMask(), QStringLiteral("."));
    return bWriteToFile(joinPath(oDir->FilePath(), file), file, false, false);
}

bool frmSaveIconBarSet::bWriteToFile(
    const QString& sMnuFullPath, const QString& sMnuFile, bool bQuiet, bool bSwapPullDownOnly)
{
    const bool bNew = !modUtilFile::bFileExist(sMnuFullPath);
    const QString backupFolder = programSubFolder(QStringLiteral("BackupDir"));

    QString question = QStringLiteral("FILE: ") + sMnuFullPath + QStringLiteral("\r\n\r\n");
    if (bNew)
        question += QStringLiteral("File Is New - Create this file?");
    else
        question += QStringLiteral("A backup will be created in ") + backupFolder
            + QStringLiteral("\r\n\r\nFile Exists - Overwrite this file?");
    if (!bQuiet && sMnuFullPath.compare(m_host.currentSetFile(), Qt::CaseInsensitive) != 0
        && modPrompt::msgBox(question, modPrompt::vbYesNo | modPrompt::vbQuestion) != modPrompt::vbYes)
        return false;

    // The backup comes before anything else, and without one the target is not touched:
    // restoring a set relies on it.
    if (!bNew) {
        plat::Status s = plat::createFolderPath(backupFolder);
        if (s)
            s = plat::copyFile(sMnuFullPath, joinPath(backupFolder, sMnuFile));
        if (!s) {
            msgHandler().ErrorHandler(s.error(), kWriteLocation, QStringLiteral("sMnuFullPath=") + sMnuFullPath);
            return false;
        }
    }

    QString base = sMnuFullPath;
    if (bSwapPullDownOnly || (bNew && !bQuiet)) {
        frmChooseMenu chooser(this);
        modPrompt::showModal(chooser);
        if (chooser.mbCancel)
            return false;
        if (chooser.giIconBarSet == kSlotCustom) {
            base = sGetCustomIconBarFile();
            if (base.toUpper() == kCancel)
                return false;
        } else if (chooser.giIconBarSet == kSlotNone) {
            base = kNone;
        } else if (chooser.giIconBarSet >= 0 && chooser.giIconBarSet < kPoolSlots) {
            base = gsPoolFile[size_t(chooser.giIconBarSet)];
        } else {
            return false;
        }
    }

    m_content.clear();
    if (base != kNone) {
        if (!bSaveFileTopAndBottom(base, sMnuFile) || !bWriteFileTop(sMnuFullPath, sMnuFile))
            return false;
    }

    {
        // A library that cannot be read is told once for the whole save.
        modBitmap::CDllPicRead operation;
        setwriter::WriterEnv env;
        env.libraryHolds
            = [&operation](const QString& bmp) { return modBitmap::bFindBmpInDll(gsPicDll, bmp, operation); };
        env.putPound = [](const QString& path) { return modFrmMain::sPutPound(path); };
        env.iconsFolder = modIniUtil::sGetStringFromIni(
            QStringLiteral("CC2Icons"), QStringLiteral("Icons"), QStringLiteral("PICS"));
        m_content += menufile::linesToBytes(setwriter::buttonLines(m_host, env));
    }

    if (base != kNone && !bWriteFileBottom(sMnuFullPath, sMnuFile))
        return false;

    const plat::Status written = plat::writeFileAtomic(sMnuFullPath, m_content);
    m_content.clear();
    if (!written) {
        msgHandler().ErrorHandler(written.error(), kWriteLocation, QStringLiteral("sMnuFullPath=") + sMnuFullPath);
        return false;
    }

    m_host.makeCurrentSet(giSaveIconBarSet, sMnuFullPath);
    return true;
}

bool frmSaveIconBarSet::bSaveFileTopAndBottom(const QString& sPath, const QString& sMnuFile)
{
    const QString location = QStringLiteral("frmSaveIconBarSet.bSaveFileTopAndBottom");
    const QString folder = workFolder();
    plat::Status s = plat::createFolderPath(folder);
    const plat::Result<menufile::MenuFile> menu
        = s ? menufile::readMenuFile(sPath) : plat::Result<menufile::MenuFile>(s.error());
    if (!menu) {
        msgHandler().ErrorHandler(menu.error(), location);
        return false;
    }
    s = plat::writeFileAtomic(
        joinPath(folder, setwriter::workTopName(sMnuFile)), menufile::linesToBytes(menu.value().topLines));
    if (s)
        s = plat::writeFileAtomic(
            joinPath(folder, setwriter::workBottomName(sMnuFile)), menufile::linesToBytes(menu.value().bottomLines));
    if (!s) {
        msgHandler().ErrorHandler(s.error(), location);
        return false;
    }
    return true;
}

bool frmSaveIconBarSet::bWriteFileTop(const QString& /*sPath*/, const QString& sMnuFile)
{
    const plat::Result<QByteArray> top
        = plat::readRegularFile(joinPath(workFolder(), setwriter::workTopName(sMnuFile)), plat::kMaxTextFileBytes);
    if (!top) {
        msgHandler().ErrorHandler(top.error(), QStringLiteral("frmSaveIconBarSet.bWriteFileTop"));
        return false;
    }
    m_content = top.value();
    return true;
}

bool frmSaveIconBarSet::bWriteFileBottom(const QString& /*sPath*/, const QString& sMnuFile)
{
    const plat::Result<QByteArray> bottom
        = plat::readRegularFile(joinPath(workFolder(), setwriter::workBottomName(sMnuFile)), plat::kMaxTextFileBytes);
    if (!bottom) {
        msgHandler().ErrorHandler(bottom.error(), QStringLiteral("frmSaveIconBarSet.bWriteFileBottom"));
        return false;
    }
    m_content += bottom.value();
    return true;
}

QString frmSaveIconBarSet::sGetCustomIconBarFile()
{
    QString folder = modIniUtil::sGetStringFromIni(QStringLiteral("CustomSetDir"), QString(), QStringLiteral("SETS"));
    if (folder.indexOf(u':', 1) < 0)
        folder = services::appInfo().programFolder + u'\\' + folder;
    if (folder.endsWith(u'\\'))
        folder.chop(1);

    {
        frmDir picker(this);
        picker.SetDrive(folder.left(2));
        picker.SetDir(folder);
        picker.setWindowTitle(QStringLiteral("Choose Base Menu File"));
        modPrompt::showModal(picker);
    }
    // A picker closed without OK or Cancel leaves no folder: no choice either.
    if (gsDirResult.isEmpty() || gsDirResult.toUpper() == kCancel)
        return kCancel;
    return joinPath(gsDirResult, gsDirFile);
}
