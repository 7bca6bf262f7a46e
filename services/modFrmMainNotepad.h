#pragma once

#include <QString>

// A host file opened for reading or editing by hand: in the desktop's text editor, where
// the host's programs used Notepad. The path goes to the editor as one argument and no
// command interpreter sees it, so blanks and quotes in it need no care.
namespace modFrmMain {

// Nothing for an empty path; a failure to start the editor is reported under the
// procedure's name.
void OpenFileInNotepad(const QString& sFile);
// The same, for the command builder's menu grid.
void OpenGridFileInNotepad(const QString& sFile);

}  // namespace modFrmMain
