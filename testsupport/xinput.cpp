#include "testsupport/xinput.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace qvtest {

Display* XInput::dpy() const { return static_cast<Display*>(m_display); }

XInput::XInput()
{
    // Under a Wayland compositor shown on an X server (scripts/under-weston.sh), the hand is
    // that server's pointer, which the compositor follows.
    const QString platform = QGuiApplication::platformName();
    const bool wayland = platform.startsWith(QLatin1String("wayland"));
    if (platform != QLatin1String("xcb") && !(wayland && qEnvironmentVariableIsSet("DISPLAY"))) {
        m_whyNot = QStringLiteral("not on an X server (platform %1)").arg(platform);
        return;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        m_whyNot = QStringLiteral("the X server cannot be reached");
        return;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
        XCloseDisplay(d);
        m_whyNot = QStringLiteral("the X server has no test extension");
        return;
    }
    m_display = d;
}

XInput::~XInput()
{
    if (!m_display)
        return;
    if (m_buttonDown)
        button(false);
    modifiers(m_keysDown, false);
    XCloseDisplay(dpy());
}

bool XInput::ok() const { return m_display != nullptr; }

void XInput::flush() const { XFlush(dpy()); }

void XInput::sync() const
{
    if (ok())
        XSync(dpy(), False);
}

QRect XInput::whereColour(unsigned int rgb) const
{
    if (!ok())
        return QRect();
    Display* d = dpy();
    const Window root = DefaultRootWindow(d);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(d, root, &attributes))
        return QRect();
    XImage* image = XGetImage(d, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return QRect();
    QRect found;
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            if ((XGetPixel(image, x, y) & 0xffffffu) == (rgb & 0xffffffu))
                found |= QRect(x, y, 1, 1);
        }
    }
    XDestroyImage(image);
    return found;
}

void XInput::moveTo(const QPoint& global)
{
    if (!ok())
        return;
    // Qt's global coordinates are in device-independent pixels; the tests run at a scale of 1.
    XTestFakeMotionEvent(dpy(), -1, global.x(), global.y(), CurrentTime);
    flush();
}

void XInput::button(bool down)
{
    if (!ok())
        return;
    XTestFakeButtonEvent(dpy(), 1, down ? True : False, CurrentTime);
    m_buttonDown = down;
    flush();
}

void XInput::wheel(int notches)
{
    if (!ok())
        return;
    // Button 4 is the turn away from the user, button 5 the turn towards the user.
    const unsigned int wheelButton = notches > 0 ? 4 : 5;
    for (int i = 0; i < std::abs(notches); ++i) {
        XTestFakeButtonEvent(dpy(), wheelButton, True, CurrentTime);
        XTestFakeButtonEvent(dpy(), wheelButton, False, CurrentTime);
    }
    flush();
}

void XInput::modifiers(Qt::KeyboardModifiers keys, bool down)
{
    if (!ok())
        return;
    const std::pair<Qt::KeyboardModifier, KeySym> all[]
        = {{Qt::ShiftModifier, XK_Shift_L}, {Qt::ControlModifier, XK_Control_L}, {Qt::AltModifier, XK_Alt_L}};
    for (const auto& [modifier, sym] : all) {
        if (keys.testFlag(modifier) && key(sym, down))
            m_keysDown.setFlag(modifier, down);
    }
    flush();
}

void XInput::letter(char a)
{
    if (!ok() || a < 'a' || a > 'z')
        return;
    const KeySym sym = XK_a + (a - 'a');
    if (!key(sym, true))
        return;
    key(sym, false);
    flush();
}

void XInput::unshifted(char c)
{
    // The keysyms of the printable ASCII characters are their codes.
    if (!ok() || c < ' ' || c > '~' || (c >= 'A' && c <= 'Z'))
        return;
    if (!key(KeySym(c), true))
        return;
    key(KeySym(c), false);
    flush();
}

void XInput::keypad(char sign)
{
    if (!ok() || (sign != '+' && sign != '-'))
        return;
    const KeySym sym = sign == '+' ? XK_KP_Add : XK_KP_Subtract;
    if (!key(sym, true))
        return;
    key(sym, false);
    flush();
}

void XInput::press(Qt::Key which)
{
    if (!ok())
        return;
    KeySym sym = NoSymbol;
    switch (which) {
    case Qt::Key_Tab:
        sym = XK_Tab;
        break;
    case Qt::Key_Return:
        sym = XK_Return;
        break;
    case Qt::Key_Escape:
        sym = XK_Escape;
        break;
    default:
        return;
    }
    if (!key(sym, true))
        return;
    key(sym, false);
    flush();
}

bool XInput::key(unsigned long keysym, bool down)
{
    const KeyCode code = XKeysymToKeycode(dpy(), keysym);
    if (code == 0)
        return false;
    XTestFakeKeyEvent(dpy(), code, down ? True : False, CurrentTime);
    return true;
}

namespace {

// Sees the first plain mouse move (no button held) at one of the marker places.
class MarkerWatch : public QObject
{
public:
    explicit MarkerWatch(QList<QPoint> places) : m_places(std::move(places)) { qApp->installEventFilter(this); }
    ~MarkerWatch() override { qApp->removeEventFilter(this); }
    bool seen() const { return m_seen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::MouseMove) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->buttons() == Qt::NoButton && m_places.contains(e->globalPosition().toPoint()))
                m_seen = true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QPoint> m_places;
    bool m_seen = false;
};

// Sees a drag as this program's windows get it, from another program or its own: the moves
// it has answered (where, with which keys) and, once the button is up, the drag's end (its
// drop, or its leaving the window).
class DragWatch : public QObject
{
public:
    DragWatch() { qApp->installEventFilter(this); }
    ~DragWatch() override { qApp->removeEventFilter(this); }

    // From now on a move counts only when it comes with these keys.
    void keysNow(Qt::KeyboardModifiers keys)
    {
        m_keys = keys;
        m_answeredAt.reset();
    }
    // Whether the program has answered a move over `at` (to a pixel or two) with the keys.
    bool answeredAt(const QPoint& at) const { return m_answeredAt && (*m_answeredAt - at).manhattanLength() <= 2; }
    void buttonUp() { m_buttonUp = true; }
    bool ended() const { return m_ended; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The desktop's drag reaches a window first, and the window hands it to its widgets.
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window)
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* e = static_cast<QDragMoveEvent*>(event);
            if ((e->modifiers() & m_keys) == m_keys)
                m_answeredAt = window->mapToGlobal(e->position().toPoint());
            break;
        }
        case QEvent::Drop:
        case QEvent::DragLeave:
            m_ended = m_ended || m_buttonUp;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Qt::KeyboardModifiers m_keys;
    std::optional<QPoint> m_answeredAt;
    bool m_buttonUp = false;
    bool m_ended = false;
};

QPoint along(const QPoint& a, const QPoint& b, int step, int steps)
{
    return a + (b - a) * step / steps;
}

}  // namespace

bool runRealDrag(XInput& hand, const RealDrag& drag, int timeoutMs)
{
    if (!hand.ok())
        return false;
    DragWatch watch;
    const Qt::KeyboardModifiers keys = drag.held | drag.atDrop;
    // The steps, each a little later than the one before: the server's events go to the
    // program between them, as a hand's do. A step that waits for the program returns false
    // and is tried again at the next tick.
    std::vector<std::function<bool()>> steps;
    const auto step = [&steps](std::function<void()> f) {
        steps.emplace_back([f = std::move(f)] {
            f();
            return true;
        });
    };
    step([&] { hand.moveTo(drag.from); });
    step([&] { hand.modifiers(drag.held, true); });
    step([&] { hand.button(true); });
    QPoint leg = drag.firstMove.value_or(drag.from + QPoint(12, 8));
    if (drag.firstMove) {
        step([&hand, leg] { hand.moveTo(leg); });
    } else {
        for (int i = 1; i <= 4; ++i)
            step([&, i] { hand.moveTo(drag.from + QPoint(3 * i, 2 * i)); });
        if (drag.started)
            steps.emplace_back([&] { return drag.started(); });
    }
    for (const QPoint& place : drag.via) {
        constexpr int kViaSteps = 6;
        for (int i = 1; i <= kViaSteps; ++i)
            step([&hand, leg, place, i] { hand.moveTo(along(leg, place, i, kViaSteps)); });
        step([&hand, place] { hand.moveTo(place + QPoint(1, 0)); });
        step([&hand, place] { hand.moveTo(place); });
        leg = place;
    }
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i)
        step([&, leg, i] { hand.moveTo(along(leg, drag.to, i, kSteps)); });
    // Rest over the target: two small moves there, as a hand never stops dead.
    step([&] { hand.moveTo(drag.to + QPoint(1, 0)); });
    step([&] { hand.moveTo(drag.to); });
    step([&] {
        hand.modifiers(drag.atDrop, true);
        watch.keysNow(keys);
    });
    step([&] { hand.moveTo(drag.to + QPoint(0, 1)); });
    step([&] { hand.moveTo(drag.to); });
    if (drag.toThisProgram) {
        // As a hand waits for the pointer to show what a drop there would do: the program has
        // answered the drag over the target with the keys held. Till then the hand keeps
        // still but for a pixel, so that a drag of another program that is slow to catch up
        // reports where it is again.
        steps.emplace_back([&, nudge = 0]() mutable {
            if (watch.answeredAt(drag.to))
                return true;
            hand.moveTo(drag.to + QPoint(0, ++nudge % 2));
            return false;
        });
        // Its answer is on its way to the drag's source before the button comes up.
        step([] {});
    }
    if (drag.during) {
        // What the hand did so far has reached the program before it is looked at, however
        // late the program got to run.
        step([&] {
            hand.sync();
            QCoreApplication::processEvents();
            drag.during();
        });
    }
    step([&] {
        hand.button(false);
        watch.buttonUp();
    });
    // The keys stay down until the drop has reached the program: a target reads the keys
    // as it takes the drop, which on a busy machine is a while after the button came up.
    if (drag.toThisProgram)
        steps.emplace_back([&] { return watch.ended(); });
    step([&] { hand.modifiers(keys, false); });

    const QPoint rest = drag.after.value_or(drag.to + QPoint(2, 2));
    const QList<QPoint> markers = {rest, rest + QPoint(1, 1)};
    MarkerWatch marker(markers);
    size_t next = 0;
    int markerMoves = 0;
    QTimer timer;
    timer.setInterval(25);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (next < steps.size()) {
            if (steps[next]())
                ++next;
            return;
        }
        // After the release: a plain move to a place no earlier step went, again and again
        // until one reaches the program (another program's drag may still hold the pointer).
        hand.moveTo(markers[markerMoves++ % 2]);
    });
    timer.start();
    const QDeadlineTimer deadline(timeoutMs);
    const auto pointerBack = [&] { return marker.seen() || !drag.pointerComesBack; };
    while ((next < steps.size() || !pointerBack()) && !deadline.hasExpired())
        QTest::qWait(10);
    timer.stop();
    // Whatever happened, no button or key stays down for the next test.
    hand.button(false);
    hand.modifiers(keys, false);
    return next == steps.size() && pointerBack();
}

}  // namespace qvtest
