#pragma once

class QWidget;

namespace qvtest {

// Turns the mouse wheel over the middle of a widget, as a desk does: notches away from the
// user when positive, towards the user when negative, one wheel event per notch. Each goes
// the whole way a wheel's event goes: to the window under the pointer, from there to the
// widget under the pointer, and on to its parents (so the program's wheel watchers see it
// as they see a real one). On an X server with the test extension (the _wm runs) the
// pointer is moved there and the server turns the wheel; offscreen each event is handed to
// the widget's window as the window system hands one to Qt. False when not every notch
// arrived, and on an X server without the test extension.
bool turnWheel(QWidget* over, int notches);

}  // namespace qvtest
