#include "services/modFrmMainNotepad.h"

#include "services/core/CMessageHandler.h"

#include "platform/shell.h"

namespace modFrmMain {
namespace {

void openIn(const QString& sFile, const QString& location)
{
    if (sFile.isEmpty())
        return;
    if (!plat::shell().openInTextEditor(sFile))
        msgHandler().ErrorHandler(plat::VbError(plat::vbErrFileNotFound), location, sFile);
}

}  // namespace

void OpenFileInNotepad(const QString& sFile) { openIn(sFile, QStringLiteral("modFrmMain.OpenFileInNotepad")); }

void OpenGridFileInNotepad(const QString& sFile) { openIn(sFile, QStringLiteral("modFrmMain.OpenGridFileInNotepad")); }

}  // namespace modFrmMain
