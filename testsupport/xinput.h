#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>

#include <functional>
#include <memory>
#include <optional>

struct _XDisplay;

// A user's hand on the X server the test runs on: the pointer, the modifier keys and the
// letter keys moved through the server's test extension, so that the server delivers the
// events as it does a real mouse's and keyboard's (to the window under the pointer, or to the
// one that grabbed it: a drag in progress, in this program or in another; keys to the window
// with the focus). Only under an X server (the `_wm` runs), or under a Wayland compositor
// shown on one, which turns that server's pointer into its own (the `_wayland` runs).
namespace qvtest {

class XInput
{
public:
    XInput();
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    // Whether the program runs on an X server with the test extension; why not, when not.
    bool ok() const;
    QString whyNot() const { return m_whyNot; }

    void moveTo(const QPoint& global);
    void button(bool down);
    // Turns the wheel where the pointer is: one step per notch, away from the user when
    // positive (the wheel's buttons pressed and let go, as a wheel mouse's server sends them).
    void wheel(int notches);
    // Shift, Control or Alt.
    void modifiers(Qt::KeyboardModifiers keys, bool down);
    // The key of a letter from a to z pressed and released, with the modifiers as they are.
    void letter(char a);
    // The key of a character a US keyboard types without Shift (a letter, a digit, a blank,
    // "[", "]", ";", the backtick and the like) pressed and released, as a typist does.
    void unshifted(char c);
    // The keypad's "+" or "-" key pressed and released, with the modifiers as they are.
    void keypad(char sign);
    // Tab, Return or Esc pressed and released, with the modifiers as they are.
    void press(Qt::Key key);
    // Returns once the server has handled every event sent so far.
    void sync() const;
    // Where the server's screen shows a colour (24-bit, exact): the rectangle around every
    // pixel of it; none where it shows none. A test finds another program's window so where
    // no program can say where its window is (a Wayland desktop's).
    QRect whereColour(unsigned int rgb) const;

private:
    _XDisplay* dpy() const;
    void flush() const;
    // Presses or lets go the key of an X keysym; false when the server's keyboard has none.
    bool key(unsigned long keysym, bool down);

    void* m_display = nullptr;
    QString m_whyNot;
    bool m_buttonDown = false;
    Qt::KeyboardModifiers m_keysDown;
};

// A drag as a user makes it with the mouse: the modifiers `held` go down before the press
// and stay down (Ctrl for a copy from a bar); the press at `from`; a few small moves past the
// drag distance; moves along the line to `to`, a pause over it; the modifiers `atDrop` go
// down there (Alt or Shift for a drop); the release; then every key goes up. Over a target
// of this program the hand waits, as a user waits for the pointer to show what a drop
// would do, until the program has answered the drag there with the keys held, and keeps
// the keys down until the drop (or the drag's end) has reached the program. Each step runs
// from a timer, so the steps go on inside whatever event loop runs then (a drag's own
// loop, a modal box). `during`, when set, runs once the pointer rests over the target,
// before the release (to read the drag's feedback there).
struct RealDrag {
    QPoint from;
    QPoint to;
    Qt::KeyboardModifiers held;
    Qt::KeyboardModifiers atDrop;
    std::function<void()> during;
    // Where the hand goes after the release, over a window of this program: by default
    // beside the target.
    std::optional<QPoint> after;
    // Places the hand passes on its way to `to`, in order, each reached and rested on as
    // a hand crossing a control does.
    QList<QPoint> via;
    // Whether `to` is in a window of this program (else in another program's).
    bool toThisProgram = true;
    // Where the hand's first move after the press goes, in one move, in place of the few
    // small ones: a quick hand, gone from the source's window before the source saw the
    // pointer move in it.
    std::optional<QPoint> firstMove;
    // For a drag from another program: whether that program has begun its drag. After the
    // first small moves the hand waits for it inside that program's window, as a hand waits
    // to see a drag begin: a busy program that begins its drag only once the pointer has
    // left its window may never hear the release (Qt's text boxes then start the drag again).
    std::function<bool()> started;
    // Whether a plain move reaches a window of this program after the release. Not where
    // the source may start its drag again by itself, holding the pointer: the drag has ended
    // once its drop (or its end) has reached the program.
    bool pointerComesBack = true;
};

// Runs the drag and returns once it has ended in this program: the drop (or the drag's end)
// has reached it over a target of its own, and (unless `pointerComesBack` is false) a plain
// mouse move reaches a window of the program after the release, which does not happen while
// a drag of this program runs (its loop takes every move). False when that did not happen
// within the time limit.
bool runRealDrag(XInput& hand, const RealDrag& drag, int timeoutMs = 20000);

}  // namespace qvtest
