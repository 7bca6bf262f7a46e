#pragma once

class QWindow;

// The window manager of the X server a test shows its windows on (the _wm tests run under
// one) acts on what the program asks of the server only when the machine's scheduler lets it
// run: at once on an idle machine, seconds later on a busy one, or in between two steps of
// the test. A test that needs it to have acted waits for it here, and one that needs it not
// to have acted yet holds it off; neither assumes it acted, or did not, within some time.
// Without an X server (offscreen) there is no window manager: these do nothing.
namespace qvtest {

// How long a test waits at most for the window manager to map, frame, activate or focus a
// window: a desktop on a busy machine was seen to take seconds.
constexpr int kWindowManagerWaitMs = 20000;

// While it lives, the X server serves this program alone (a server grab): the window manager
// acts on nothing the program does meanwhile, such as framing a window just shown, until it
// goes. The program's own requests are served as before.
class WindowManagerHeldOff
{
public:
    WindowManagerHeldOff();
    ~WindowManagerHeldOff();
    WindowManagerHeldOff(const WindowManagerHeldOff&) = delete;
    WindowManagerHeldOff& operator=(const WindowManagerHeldOff&) = delete;
};

// Returns once the window manager has handled everything this program asked of the X server
// before the call (the window manager answers a request of its own that the server hands it
// after those); false when it gave no answer within timeoutMs. True at once without one.
bool waitForWindowManager(int timeoutMs = kWindowManagerWaitMs);

// The window of this program that has the keyboard as the X server has it now (none when a
// window of another program, or none, has it); offscreen, the one Qt says has it.
QWindow* serverFocusWindow();

}  // namespace qvtest
