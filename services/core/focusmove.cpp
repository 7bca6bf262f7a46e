/*
 * Tells a real focus move from a window or popup borrowing the keyboard.
 */
#include "services/core/focusmove.h"

#include <QFocusEvent>

namespace focusmove {

bool leavesTheControl(const QFocusEvent& event)
{
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

}  // namespace focusmove
