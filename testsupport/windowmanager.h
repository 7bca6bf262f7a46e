#pragma once

// The window manager of the X server a test shows its windows on (the _wm tests run under
// one) acts on what the program asks of the server only when the machine's scheduler lets it
// run: at once on an idle machine, seconds later on a busy one, or in between two steps of
// the test. A test that needs it to have acted waits for it here, and one that needs it not
// to have acted yet holds it off; neither assumes it acted, or did not, within some time.
// Without an X server (offscreen) there is no window manager: these do nothing.
#include <QList>
#include <QtGlobal>

namespace qvtest {

// How long a test waits at most for the window manager to map, frame, activate or focus a
// window: a desktop on a busy machine was seen to take seconds.
constexpr int kWindowManagerWaitMs = 20000;

// While it lives, the X server serves this program alone (a server grab): the window manager
// acts on nothing the program does meanwhile, such as framing a window just shown. The
// program's own requests are served as before. As it goes it lets the window manager go and
// waits until that has handled what the program did meanwhile (a window shown is framed),
// without letting the program's events run: the program learns of it only when they next run.
class WindowManagerHeldOff
{
public:
    WindowManagerHeldOff();
    ~WindowManagerHeldOff();
    WindowManagerHeldOff(const WindowManagerHeldOff&) = delete;
    WindowManagerHeldOff& operator=(const WindowManagerHeldOff&) = delete;
};

// Returns once the window manager has handled everything this program asked of the X server
// before the call (it answers a request of its own that the server hands it after those), and
// the program has handled every event of the X server up to that answer, such as the focus the
// window manager gave; events run meanwhile. False when no answer came within timeoutMs.
// Without a window manager's X server, the program's pending events run and it returns true.
bool waitForWindowManager(int timeoutMs = kWindowManagerWaitMs);

// The windows the window manager keeps, from the bottom of its stack to the top, as it tells
// them (_NET_CLIENT_LIST_STACKING): a window over another is later in the list. Empty
// without a window manager's X server, where nothing is stacked.
QList<quintptr> stackingOrder();

// What the window manager holds as the active window (_NET_ACTIVE_WINDOW); 0 for none, or
// without a window manager's X server.
quintptr activeWindowOfTheDesktop();

}  // namespace qvtest
