/*
 * Both calls open the given path in the text editor through services::openTextFile and differ only
 * in the procedure name passed for error reports; an empty path does nothing.
 */
#include "services/modFrmMainNotepad.h"

#include "services/core/texteditor.h"

namespace modFrmMain {
namespace {

void openIn(const QString& sFile, const QString& location)
{
    if (sFile.isEmpty())
        return;
    services::openTextFile(sFile, QStringLiteral("the file"), location, sFile);
}

}  // namespace

void OpenFileInNotepad(const QString& sFile) { openIn(sFile, QStringLiteral("modFrmMain.OpenFileInNotepad")); }

void OpenGridFileInNotepad(const QString& sFile) { openIn(sFile, QStringLiteral("modFrmMain.OpenGridFileInNotepad")); }

}  // namespace modFrmMain
