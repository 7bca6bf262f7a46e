#pragma once

#include <QString>

// The custom set file and its folder.
namespace modFrmMain {

// The custom set folder the settings name: [SETS] CustomSetDir, a bare folder name taken
// below the program folder; when it is empty, [SETS] CustomSetDirDefault ("Sets" when
// missing) below the program folder unless it names it already, written back to
// CustomSetDir. The folder is created (an existing one is no error). dropTrailingSlash
// takes one trailing "\" off a set value first; writeBack writes the folder to CustomSetDir
// also when the setting had a value.
QString sCustomSetFolder(bool dropTrailingSlash, bool writeBack);

// Asks for a custom set file (*.mnu) in the custom set folder, the file named like
// currentSetFile selected; the full path, or "" when the user cancelled or chose a folder
// without a file. A chosen file goes to gsCustomSetFile ("" after a choice without a file)
// and its folder to [SETS] CustomSetDir; gsDirResult is "CANCEL" after any cancel.
QString sGetCustomIconBarPath(const QString& currentSetFile);

// Cancelled custom choices leave "" or "CANCEL" behind; both mean no file.
bool isCancelledChoice(const QString& path);

}  // namespace modFrmMain
