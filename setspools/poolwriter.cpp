#include "setspools/poolwriter.h"

#include "setspools/PoolsWindow.h"
#include "setspools/core/PoolFile.h"
#include "setspools/frmSaveIconPool.h"
#include "setspools/poolreader.h"

#include "iconviews/ImageView.h"
#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/modUtilFile.h"
#include "services/core/msgbox.h"
#include "services/core/savereport.h"
#include "services/modPrompt.h"

#include "platform/fileops.h"

#include <QStringList>

namespace poolwriter {
namespace {

const QString kLocation = QStringLiteral("frmSaveIconPool.bWriteToFile");

QString currentPoolFile(const PoolsWindow& window)
{
    return giCurPool >= 0 && giCurPool < kPoolSlots ? window.poolButtonFile(giCurPool) : QString();
}

}  // namespace

QString backupFolder()
{
    return services::appInfo().programFolder + u'\\'
        + modIniUtil::sGetStringFromIni(QStringLiteral("BackupDir"), QString(), QStringLiteral("MAIN"));
}

bool bWriteToFile(PoolsWindow& window, const QString& sMnuFullPath, const QString& sMnuFile, bool bQuiet)
{
    ImageView* view = window.poolImageView();
    if (!view)
        return false;
    // Pictures whose files the read has not looked at yet are settled first, so the file
    // holds what the pool holds once its read is complete.
    poolreader::finishPictureChecks(*view);
    const bool bNew = !modUtilFile::bFileExist(sMnuFullPath);
    const QString backup = backupFolder();

    if (!bQuiet && sMnuFullPath.toUpper() != currentPoolFile(window).toUpper()) {
        QString question = QStringLiteral("FILE: ") + sMnuFullPath + QStringLiteral("\r\n\r\n");
        if (bNew)
            question += QStringLiteral("File Is New - Create this file?");
        else
            question += QStringLiteral("A backup will be created in ") + backup
                + QStringLiteral("\r\n\r\nFile exists - Overwrite this file?");
        if (modPrompt::msgBox(question, modPrompt::vbQuestion | modPrompt::vbYesNo) != modPrompt::vbYes)
            return false;
    }

    // Another program's changes to the file are replaced only when the user says so.
    if (!bNew && !savereport::bMayReplace(sMnuFullPath))
        return false;

    QStringList tags;
    const qint32 count = view->ImageCount();
    tags.reserve(count);
    for (qint32 i = 1; i <= count; ++i)
        tags.append(view->sGetImgTag(i));
    // Restoring a pool relies on the backup: the file as it was takes its place only once
    // the new file is written whole and can replace it, so a save refused spends nothing.
    const QString backupFile = backup + u'\\' + sMnuFile;
    // The lines of the pool's file that gave no picture go back with it, as they were.
    const QByteArray bytes = poolreader::unreadLines(*view).fileBytes(tags);
    plat::SaveStep failed = plat::SaveStep::None;
    if (const plat::Status s = plat::writeFileKeepingBackup(sMnuFullPath, bytes, backupFile, &failed); !s) {
        savereport::SaveFailed(s.error(),
            failed == plat::SaveStep::Backup ? savereport::Failed::Backup : savereport::Failed::Target, sMnuFullPath,
            backupFile, kLocation);
        return false;
    }

    window.setPanelText(QStringLiteral("PoolFile"), QStringLiteral("Pool: ") + sMnuFullPath);
    if (giCurPool >= 0 && giCurPool < kPoolSlots)
        window.setPoolButtonFile(giCurPool, sMnuFullPath);
    return true;
}

}  // namespace poolwriter

namespace modFrmMain {

bool SavePool(PoolsWindow& window)
{
    ImageView* view = window.poolImageView();
    if (!view)
        return false;
    if (view->ImageCount() == 0
        && msgHandler().Message(QStringLiteral("Warning: The custom icon pool is empty.\r\n\r\n")
                   + QStringLiteral("Saving this will result in an empty icon pool.\r\n\r\n")
                   + QStringLiteral("Do you want to save it anyway?"),
               modPrompt::vbCritical | modPrompt::vbYesNo)
            != modPrompt::vbYes)
        return false;
    frmSaveIconPool dialog(window, view->window());
    return modPrompt::showModal(dialog) == QDialog::Accepted;
}

bool SaveCurrentPool(PoolsWindow& window)
{
    const QString file = giCurPool >= 0 && giCurPool < kPoolSlots ? window.poolButtonFile(giCurPool) : QString();
    // The pool has no file of its own yet; the change question and the Save Pool dialog
    // cover it.
    if (file == QLatin1String("Blank") || file == QLatin1String("Combined Pool"))
        return true;
    const QString target = poolfile::quietSaveTarget(file);
    return poolwriter::bWriteToFile(window, target, poolfile::fileNameOf(target), true);
}

}  // namespace modFrmMain
