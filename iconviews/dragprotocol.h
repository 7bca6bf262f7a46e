#pragma once

#include <QString>
#include <Qt>

class QDropEvent;
class QMimeData;

// Icon drags between the bars and the picture views carry a drag text (plain text) and
// an effect protocol: the source offers 10 (copy) or 20 (move), the target divides by 10
// and hands back 2 only when a source bar is to remove its button. Qt carries the offer
// as the drag's actions plus a private format with the exact number, and the answer as
// the drop action: only a handed-back 2 becomes a move.
namespace iconviews::dragprotocol {

// The private format that marks a drag of this program and holds the offered effect.
inline constexpr char kEffectFormat[] = "application/x-quorvane-drag-effect";

// The data of a drag: the text and the offered effect.
QMimeData* mimeData(const QString& dragText, int allowedEffects);
// The Qt actions a source offers for 10 (copy) or 20 (move).
Qt::DropActions qtActions(int allowedEffects);

// The text of dropped data; hasText tells whether the data held text at all.
QString dragText(const QMimeData* data, bool* hasText);
// The effect a drop target receives: the number a drag of this program offered; for an
// in-program drag without it, 20 when a move is possible and else 10; for a drag from
// another program 0, so it is never asked to remove anything.
int offeredEffect(const QDropEvent& event);

// The drop action that hands an effect back to the source.
Qt::DropAction dropActionFor(int handedBack);
// What the source reads back: 2 for a move accepted inside this program, else 0.
int handedBack(Qt::DropAction result, bool droppedInProgram);

}  // namespace iconviews::dragprotocol
