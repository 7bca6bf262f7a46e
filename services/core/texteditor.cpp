/*
 * Opens a file in the shell's text editor and, only when that fails, asks the shell whether any
 * editor exists, to choose between telling the user where the file lies and reporting the failure
 * as a missing file.
 */
#include "services/core/texteditor.h"

#include "services/core/CMessageHandler.h"
#include "services/core/msgbox.h"

#include "platform/shell.h"
#include "platform/vberror.h"
#include "platform/winpath.h"

namespace services {

QString noTextEditorText(const QString& whatItIs, const QString& nativePath)
{
    return QStringLiteral("No program to open text files was found on this computer, so ") + whatItIs
        + QStringLiteral(" cannot be shown here.\r\n\r\nIt is the file\r\n") + nativePath;
}

bool openTextFile(const QString& winPath, const QString& whatItIs, const QString& location, const QString& input)
{
    plat::Shell& shell = plat::shell();
    if (shell.openInTextEditor(winPath))
        return true;
    if (!shell.hasTextEditor()) {
        // The message names the file by its native path when the conversion succeeds, else by the
        // path as given.
        const plat::Result<QString> native = plat::toNative(winPath);
        msgHandler().MessageAndLog(
            noTextEditorText(whatItIs, native ? native.value() : winPath), modPrompt::vbInformation);
        return false;
    }
    msgHandler().ErrorHandler(plat::VbError(plat::vbErrFileNotFound), location, input);
    return false;
}

}  // namespace services
