#pragma once

#include <QString>

class QMimeData;

// The drag and drop rules of the image view as plain functions: what a drag out of a view
// carries, and which drags a view takes. The widget only turns QDrag and QDropEvent into
// these calls; the effects travel as dragprotocol (dragprotocol.h) carries them.
namespace ImageViewDrop {

// What every drag out of an image view offers: a move.
inline constexpr int kAllowedEffects = 20;

// "KEY:" key ";IDX:" index ";" tag source, the source being "SRC:HOLD;" for a view named
// "ImageViewHolder" and "SRC:POOL;" for any other. The key and index come first, so a
// reader, which takes the first field of a name, sees the upper-case key and the current
// index.
QString sDragText(const QString& key, qint32 index, const QString& tag, const QString& controlName);

// Whether a view takes the drag. In multi-delete mode the answer is no and the effect
// stays as offered; otherwise a refusal sets the effect to 0. Refused: drops not allowed on
// the view, data without text, a text that names no picture (ButtonTag::namesPicture), a
// KEY of "SEPARATOR" in any case or exactly "MISSING".
bool CanAcceptDrop(bool bMultiDeleteMode, bool bDragToAllowed, const QMimeData* data, int& effect);

// Whether a drop reaches the host (raises OleDragDrop). Every drop goes through the same
// check as a drag over the view, wherever on the view it lands.
bool bRaisesDrop(bool bMultiDeleteMode, bool bDragToAllowed, const QMimeData* data, int& effect);

}  // namespace ImageViewDrop
