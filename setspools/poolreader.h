#pragma once

#include "setspools/core/PoolFile.h"

#include <QString>

class ImageView;
class PoolsWindow;

// The pool reader: the pictures of one application slot's pool file into the pool view.
namespace poolreader {

// The settings and globals that name the file of a slot (the list folder, the list names,
// the slot's registry entry, the host folder); the custom slot takes customFile.
poolfile::SlotSettings slotSettings(qint16 Index, const QString& customFile);

// frmMain.bLoadIconPoolImages: reads the pool file of slot Index (0-53) into the window's
// pool view. For slot 52 sFile names the file; empty asks with the custom pool chooser. On
// return sFile holds the path that was read (also when it was missing). True when the file
// was read, and when the user cancelled the chooser; False when the file is missing, the
// chooser named no file without a cancel, or the file could not be read. A missing list
// of all pictures is said twice (the list must exist) and leaves the pool empty; the
// program goes on. Record lines that cannot be read are named in one box and kept for the
// writer.
// The first screen is shown once the pictures in sight are checked; the other pictures'
// files are checked afterwards from the event loop (a too-large one's box, the missing
// report at the end).
bool bLoadIconPoolImages(PoolsWindow& window, qint16 Index, QString& sFile);

// Runs what is left of the view's picture checks now (before the pool is written).
void finishPictureChecks(ImageView& view);

// The pool has left the view (cleared): its picture checks end without their messages, so
// no box or report may come for it later, and the lines of its file that gave no picture are
// no longer the view's to write.
void poolCleared(ImageView& view);

// The lines of the file (or files) of the pool shown that look like pictures but could not be
// read: the pool writer puts them back as they are.
const poolfile::UnreadLines& unreadLines(ImageView& view);

}  // namespace poolreader
