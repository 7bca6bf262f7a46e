#pragma once

#include <QString>

// The custom set and pool files and their folders.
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

// The custom pool folder the settings name: [POOLS] CustomPoolDir (one trailing "\" taken
// off), below the program folder unless it names a drive; when it is empty,
// [POOLS] CustomPoolDirDefault ("Pools" when missing) below the program folder unless it
// names it already, written back to CustomPoolDir. The folder is created.
QString sCustomPoolFolder();

// Asks for a custom pool file (*.pool or *.mnu) in the custom pool folder, the file named
// like currentPoolFile selected; the full path, or "" when the user cancelled or chose a
// folder without a file (gsDirResult is then "CANCEL"). A chosen file goes to
// gsCustomPoolFile ("" after a choice without a file) and its folder to
// [POOLS] CustomPoolDir, relative to the program folder when it lies inside it.
QString sGetCustomIconPoolFile(const QString& currentPoolFile);

// Cancelled custom choices leave "" or "CANCEL" behind; both mean no file.
bool isCancelledChoice(const QString& path);

}  // namespace modFrmMain
