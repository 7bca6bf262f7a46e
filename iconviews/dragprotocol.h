#pragma once

#include "services/dragkinds.h"

#include <QString>
#include <Qt>

class QDropEvent;
class QMimeData;
class QWidget;

// Icon drags between the bars and the picture views carry a drag text (plain text) and
// an effect protocol: the source offers 10 (copy) or 20 (move), the target divides by 10
// and hands back 2 only when a source bar is to remove its button. Qt carries the offer
// as the drag's actions plus a private format with the exact number. The answer does not
// travel as Qt's drop action: a desktop's drag turns an action the drag did not offer (a
// copy taken on a move-only drag) into the drag's own move, and a drop in another program
// answers with whatever that program likes. So a target of this program hands its answer
// back through handBack, and the source reads only that.
namespace iconviews::dragprotocol {

// What kind of drag it is, and the plain answers (services/dragkinds.h).
using dragkinds::kEffectFormat;
using dragkinds::kPrivateFormatPrefix;
using dragkinds::isOwnDrag;
using dragkinds::isIconDrag;
using dragkinds::fromOtherProgram;
using dragkinds::fromOutside;
using dragkinds::answerable;
using dragkinds::refuseDrop;

// The data of a drag: the text and the offered effect.
QMimeData* mimeData(const QString& dragText, int allowedEffects);
// The Qt actions a source offers for 10 (copy) or 20 (move).
Qt::DropActions qtActions(int allowedEffects);

// Whether the data is a drag of this program that is not an icon drag: it carries a private
// format of this program other than kEffectFormat. A command builder row on its way to the
// Button Info panel is one; the plain text it carries beside its row is for other programs,
// never a drag text for the bars, the picture views or the trash.
bool isOwnNonIconDrag(const QMimeData* data);

// The drag text of dropped data; hasText tells whether the data held one at all. Text from
// another program is one; the text of isOwnNonIconDrag data is none.
QString dragText(const QMimeData* data, bool* hasText);
// The effect a drop target receives: the number a drag of this program offered; for an
// in-program drag without it, 20 when a move is possible and else 10; for a drag from
// another program 0, so it is never asked to remove anything.
int offeredEffect(const QDropEvent& event);

// The drop action a target sets for what it hands back; it only shapes the desktop's
// feedback, never what the source does.
Qt::DropAction dropActionFor(int handedBack);

// A record from outside that a bar or a pool view would refuse to write
// (foreignrecord::judgeDragText, for the keys now held) is refused on its way, so the
// other program keeps what it dragged and is told nothing was taken, and its box waits for
// the drag to end over that target. True for such a record: a move over the target is
// refused; its entry is taken, so that the target still hears of the drag's keys and end.
bool refusesOnTheWay(QDropEvent& event, QWidget* target);
// A drag leaves a target: when it ends over it (let go there, or given up there) after the
// target refused its record on the way, the refusal's box shows once events run.
void dragLeft(QWidget* target);
// A drop came: no box waits any longer.
void dropArrived();

// Accepts a drag that a target takes, as it passes over the target: with the action the
// drag proposes for a drag of this program (only the desktop's feedback), with a copy for
// another program's. False, and the drag refused, when it cannot be answered.
bool accept(QDropEvent& event);
// Answers a drag passing over a target: refused when the target does not take it
// (targetTakes, its own check of the drag), else refused on its way as refusesOnTheWay
// does, else accepted as accept does. True when the target takes it on.
bool takeOnTheWay(QDropEvent& event, QWidget* target, bool targetTakes);
// Accepts a drop that a target took, answering as dropActionFor(handedBack) for a drag of
// this program, with a copy for another program's. A target asks answerable before it
// takes another program's drop.
void acceptDrop(QDropEvent& event, int handedBack);

// The hand-back of the icon drag under way. A source calls beginDrag as its drag starts and
// takeHandedBack once the drag has ended: 2 only when a target of this program handed back
// a move (a drop on another bar), else 0, whatever the desktop's drag returned. A target
// that takes the drop calls handBack with its answer; a drop anywhere else (a text box,
// another program, nowhere) hands back nothing.
void beginDrag();
void handBack(int effect);
int takeHandedBack();

}  // namespace iconviews::dragprotocol
