#pragma once

#include <QString>

class PoolsWindow;

// The pool writer and its two ways in: the Save Pool dialog and the quiet save after every
// edit of the list of all pictures or of a custom pool.
namespace poolwriter {

// frmSaveIconPool.bWriteToFile: writes one pool line for each picture of the pool view, in
// view order, to sMnuFullPath (sMnuFile: its file name), which then becomes the current
// pool's file; the lines of the pool's file that the reader could not read go back among
// them as they were. Unless bQuiet, a target other than the current pool's file is asked about
// first. An existing target is copied to the backup folder before it is replaced, and it
// is replaced in one atomic step. False when the user declined, when the backup copy or
// the write failed (reported; the old file stays whole and the pool button and status keep
// their texts); True when written.
bool bWriteToFile(PoolsWindow& window, const QString& sMnuFullPath, const QString& sMnuFile, bool bQuiet);

// The backup folder: the program folder + "\" + [MAIN] BackupDir.
QString backupFolder();

}  // namespace poolwriter

namespace modFrmMain {

// The Save Pool button and menu item: asks before saving an empty pool, then shows the
// save-pool dialog. True when the dialog wrote the pool.
bool SavePool(PoolsWindow& window);

// The quiet save of the current pool to its own file, after every edit of the pool: a
// pool without a file of its own ("Blank", "Combined Pool") is not written; the pool of a
// host menu file goes beside it as <name>.Pool. False only when a write failed.
bool SaveCurrentPool(PoolsWindow& window);

}  // namespace modFrmMain
