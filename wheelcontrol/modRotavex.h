#pragma once

#include <QtCore/qnamespace.h>
#include <QtGlobal>

class QWheelEvent;

// The plain rules behind Rotavex's events, kept inside the library.
namespace modRotavex {

// A wheel event in the terms of WheelRotate.
struct WheelParams {
    qint16 notches = 0;
    int keys = 0;
    int x = 0;
    int y = 0;
};

// Whole notches of 120 in `carry` + delta, rounded half to even (120 gives 1, 180 gives 2,
// 300 gives 2, 60 gives 0); what is left over stays in `carry` for the next turn, so the
// small deltas of fine-grained wheels and touchpads add up to notches. A wheel that turns
// in steps of 120 never leaves anything over.
qint16 notchesWithCarry(int delta, int& carry);

// The VirtualKeys bits of the buttons and keys held.
int virtualKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// Notches of the vertical delta, keys and the pointer's screen position.
WheelParams SplitWheelParams(const QWheelEvent& event, int& carry);

}  // namespace modRotavex
