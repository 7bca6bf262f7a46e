/*
 * Builds and shows the messages for a failed save or restore of a text file, and asks before
 * overwriting a file changed on disk since it was loaded. sReason turns the error number into a
 * clause, and sSaveFailedText builds the sentence for the step that failed. SaveFailed logs the
 * error together with the file, then shows the box. bRestoreBackup reads the source, writes it
 * over the file while keeping a backup, and reports any failure through SaveFailed with restore
 * set.
 */
#include "services/core/savereport.h"

#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/msgbox.h"
#include "services/core/vbruntime.h"

#include "platform/fileops.h"
#include "platform/knowncontent.h"

namespace savereport {

QString sReason(const plat::VbError& error)
{
    switch (error.number()) {
    case plat::vbErrDiskFull:
        return QStringLiteral("the disk is full");
    case plat::vbErrPermissionDenied:
        return QStringLiteral("there is no permission to write it (the file or its folder is read-only)");
    case plat::vbErrPathNotFound:
        return QStringLiteral("its folder does not exist");
    case plat::vbErrFileNotFound:
        return QStringLiteral("it does not exist");
    case plat::vbErrDeviceIO:
        return QStringLiteral("the disk reported an error");
    case plat::vbErrPathFileAccess:
        return QStringLiteral("the file system refused it (Path/File access error)");
    default:
        // Unlisted numbers show the number with the error's own description, or with the standard
        // text for that number when the description is empty.
        return QStringLiteral("error ") + QString::number(error.number()) + QStringLiteral(", ")
            + (error.description().isEmpty() ? plat::VbError::standardText(error.number()) : error.description());
    }
}

QString sCouldNotBeRead(const plat::VbError& error, const QString& file)
{
    return file + QStringLiteral(" could not be read (")
        + (error.description().isEmpty() ? plat::VbError::standardText(error.number()) : error.description())
        + QLatin1Char(')');
}

QString sSaveFailedText(
    const plat::VbError& error, Failed what, const QString& file, const QString& failedFile, bool restore)
{
    QString text
        = file + (restore ? QStringLiteral(" could not be restored: ") : QStringLiteral(" could not be saved: "));
    switch (what) {
    case Failed::Target:
        text += sReason(error) + QLatin1Char('.');
        break;
    case Failed::Backup:
        text += QStringLiteral("its backup copy ") + failedFile + QStringLiteral(" could not be written, as ")
            + sReason(error) + QLatin1Char('.');
        break;
    case Failed::WorkFile:
        text += QStringLiteral("the work file ") + failedFile + QStringLiteral(" could not be written, as ")
            + sReason(error) + QLatin1Char('.');
        break;
    case Failed::Read:
        text += sCouldNotBeRead(error, failedFile) + QLatin1Char('.');
        break;
    }
    text += vb::vbCrLf + vb::vbCrLf + QStringLiteral("The file on disk is unchanged");
    if (what == Failed::Backup)
        text += QStringLiteral(", and so is its previous backup");
    return text + QLatin1Char('.');
}

void SaveFailed(const plat::VbError& error, Failed what, const QString& file, const QString& failedFile,
    const QString& location, bool restore)
{
    CMessageHandler& handler = msgHandler();
    // The log entry is written before the box is shown, and it names the file being saved, not the
    // step's file.
    handler.ErrorHandlerLog(error, location, QStringLiteral("sMnuFullPath=") + file);
    handler.Message(sSaveFailedText(error, what, file, failedFile, restore), modPrompt::vbExclamation);
}

bool bRestoreBackup(const QString& file, const QString& source, const QString& backup, const QString& location)
{
    // The read is capped at plat::kMaxTextFileBytes. A failed read is reported as Failed::Read,
    // naming the source, and nothing is written.
    const plat::Result<QByteArray> bytes = plat::readRegularFile(source, plat::kMaxTextFileBytes);
    if (!bytes) {
        SaveFailed(bytes.error(), Failed::Read, file, source, location, true);
        return false;
    }
    plat::SaveStep failed = plat::SaveStep::None;
    const plat::Status s = plat::writeFileKeepingBackup(file, bytes.value(), backup, &failed);
    if (!s)
        SaveFailed(s.error(), failed == plat::SaveStep::Backup ? Failed::Backup : Failed::Target, file, backup,
            location, true);
    return s.ok();
}

bool bMayReplace(const QString& file)
{
    // Any result other than ContentSince::Changed lets the save go ahead without asking.
    if (plat::contentSinceRemembered(file) != plat::ContentSince::Changed)
        return true;
    const QString question = QStringLiteral("FILE: ") + file + vb::vbCrLf + vb::vbCrLf
        + QStringLiteral("This file has changed since it was loaded: another program (or another copy of ")
        + services::appInfo().title + QStringLiteral(") has written it.") + vb::vbCrLf + vb::vbCrLf
        + QStringLiteral("Save anyway replaces those changes; the file as it is now becomes the backup. "
                         "Cancel saves nothing.");
    const int answer
        = modPrompt::msgBox(question, modPrompt::vbOKCancel | modPrompt::vbExclamation | modPrompt::vbDefaultButton2,
            QString(), {QStringLiteral("Save anyway"), QStringLiteral("Cancel")});
    // Any answer other than vbOK counts as Cancel; it is logged and the caller is told not to
    // save.
    if (answer != modPrompt::vbOK) {
        msgHandler().LogMessageBrief(QStringLiteral("Not saved, changed since it was loaded: ") + file);
        return false;
    }
    return true;
}

}  // namespace savereport
