#include "wheelcontrol/modRotavex.h"

#include "wheelcontrol/Rotavex.h"

#include <QWheelEvent>

#include <limits>

namespace modRotavex {

namespace {
constexpr qint64 kNotch = 120;
}

qint16 notchesWithCarry(int delta, int& carry)
{
    const qint64 total = qint64(carry) + delta;
    // Floor division keeps the remainder in [0, 120) for negative turns too.
    qint64 whole = total / kNotch;
    qint64 rest = total % kNotch;
    if (rest < 0) {
        whole -= 1;
        rest += kNotch;
    }
    if (rest > kNotch / 2 || (rest == kNotch / 2 && (whole & 1) != 0))
        whole += 1;

    // A single turn of a 16-bit wheel delta never comes near this; a constructed event
    // might, and then the excess is dropped rather than wrapped.
    constexpr qint64 lo = std::numeric_limits<qint16>::min();
    constexpr qint64 hi = std::numeric_limits<qint16>::max();
    if (whole < lo || whole > hi) {
        carry = 0;
        return qint16(whole < lo ? lo : hi);
    }
    carry = int(total - whole * kNotch);
    return qint16(whole);
}

int virtualKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    int keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= Rotavex::vkLButton;
    if (buttons & Qt::RightButton)
        keys |= Rotavex::vkRButton;
    if (modifiers & Qt::ShiftModifier)
        keys |= Rotavex::vkShift;
    if (modifiers & Qt::ControlModifier)
        keys |= Rotavex::vkControl;
    if (buttons & Qt::MiddleButton)
        keys |= Rotavex::vkMButton;
    if (buttons & Qt::BackButton)
        keys |= Rotavex::vkXButton1;
    if (buttons & Qt::ForwardButton)
        keys |= Rotavex::vkXButton2;
    return keys;
}

WheelParams SplitWheelParams(const QWheelEvent& event, int& carry)
{
    WheelParams p;
    p.notches = notchesWithCarry(event.angleDelta().y(), carry);
    p.keys = virtualKeys(event.buttons(), event.modifiers());
    const QPoint at = event.globalPosition().toPoint();
    p.x = at.x();
    p.y = at.y();
    return p;
}

}  // namespace modRotavex
