#pragma once

#include "files/SortedLines.h"

#include <QString>

// The scans of the host folder and the upkeep of the picture lists. They run on the user
// interface thread with the main window disabled, showing their progress through the
// fronts the window registers (scanfronts.h), and rewrite each list file as a whole: a failed or
// declined scan leaves the old file as it was.
namespace modFrmMain {

// The list of all pictures (AllPics.Lst), the list of the host's built-in pictures (the
// DLL pool list) and the master command list, as the settings name them.
QString sAllPicsListPath();
QString sDllPoolListPath();
QString sMasterCommandListPath();

// The picture scan: adds to AllPics.Lst a pool line for every picture of the host's
// built-in picture list, the set, pool and host menu files and the host icon folder that
// the list does not name yet, rewrites it sorted after a backup copy and shows the ALL
// pool. True when it reached its end or the user declined; False when it ended early.
bool bScanAllPics();
// True when the list already names the picture of the pool line: the same line, or a line
// whose picture has the same name without folder and extension, ignoring case.
bool bFindInAllPicsListScan(const SortedLines& list, const QString& sLine);
// Adds every line of the file, unchanged and in file order, and gives their number; a
// missing file adds nothing. ok (when given) is false when the file exists but could not
// be read.
qint32 LoadListFileIntoListbox(SortedLines& list, const QString& sFile, bool* ok = nullptr);

// The command scan: 0 adds new commands, 1 replaces every line without the user mark, 2
// replaces every line. True when it wrote the master command list.
bool bScanForCommands(qint16 iMode);
// The merge test of a master command list line against the list: True when a listed line
// covers it, or when it has just taken the place of a listed line of the same label and
// command found without a category ("none") and without the user mark.
bool bFindInListScan(SortedLines& list, const QString& sLine);
// Writes [CMDBLDR] MasterCommandFile back, then adds the master command list's lines
// (only those ending "user" with bUserOnly) and gives their number. ok as above.
qint32 LoadCommandsIntoListbox(SortedLines& list, bool bUserOnly, bool* ok = nullptr);

// One picture name of the host picture library: added as "_" name ":[];" to each of the
// two work lists (lbCommands) that does not name it yet. Names ending "24" and the names
// "LANDSCAPE" and "PORTRAIT" are left out.
void AddInternalBitmapName(const QString& sName);
// Adds the host picture library's new pictures to the DLL pool list and AllPics.Lst and
// reloads the pool view when it shows either.
void UpdateInternalBitmaps();
// Removes every picture whose file is missing from the current pool, then saves the pool.
void RemoveMissingPoolIcons();

}  // namespace modFrmMain
