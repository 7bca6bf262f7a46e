#pragma once

class QFocusEvent;

// The one rule for what a control does when it loses the keyboard focus.
namespace focusmove {

// Whether the focus goes to another control, rather than the window lending the keyboard for
// a while to a message box, another window or a popup menu. The control keeps the window's
// focus then (and a window manager may pass the keyboard around more than once while a box
// closes), so a check or a mark that belongs to leaving the control waits for a real move.
bool leavesTheControl(const QFocusEvent& event);

}  // namespace focusmove
