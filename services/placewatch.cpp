#include "services/placewatch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace placewatch {
namespace {

// Whether the desktop may have framed the window: only once it is on the screen. Asked
// earlier, an X11 desktop's frame is taken for none and kept so until the window is next
// configured, which may never come.
bool mayBeFramed(const QWidget& form)
{
    const QWindow* handle = form.windowHandle();
    return form.isVisible() && handle && handle->isExposed();
}

QMargins marginsBetween(const QRect& outer, const QRect& inner)
{
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom()};
}

}  // namespace

QMargins frameOf(const QWidget& form)
{
    if (!form.isWindow())
        return {};
    if (mayBeFramed(form)) {
        const QMargins frame = form.windowHandle()->frameMargins();
        if (!frame.isNull())
            return frame;
    }
    return marginsBetween(form.frameGeometry(), form.geometry());
}

QRect outerRect(const QWidget& form) { return form.geometry().marginsAdded(frameOf(form)); }

namespace {

bool frameKnown(const QWidget& form) { return !frameOf(form).isNull(); }

bool frameless(const QWidget& form) { return form.windowFlags().testFlag(Qt::FramelessWindowHint); }

// Watches a shown window until it is on the screen with its frame and ready() holds, then
// calls done() once. The frame comes some time after the window is mapped, not always with an
// event of the window's own, so it is also looked for every few milliseconds, for some seconds
// at most: a desktop may give none.
class FrameWatch : public QObject
{
public:
    FrameWatch(QWidget& form, std::function<bool()> ready, std::function<void()> done)
        : QObject(&form), m_form(form), m_window(form.windowHandle()), m_ready(std::move(ready)),
          m_done(std::move(done))
    {
        form.installEventFilter(this);
        if (m_window)
            m_window->installEventFilter(this);
        m_timer.setInterval(kLookEveryMs);
        connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
        m_timer.start();
        m_waiting.start();
    }

    void finish()
    {
        if (m_finished)
            return;
        m_finished = true;
        m_timer.stop();
        m_form.removeEventFilter(this);
        if (m_window)
            m_window->removeEventFilter(this);
        deleteLater();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Expose:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            look();
            break;
        default:
            break;
        }
        return false;
    }

private:
    static constexpr int kLookEveryMs = 20;
    static constexpr qint64 kWaitMs = 10000;

    void look()
    {
        if (m_finished)
            return;
        if (mayBeFramed(m_form) && frameKnown(m_form) && m_ready()) {
            finish();
            m_done();
            return;
        }
        if (m_waiting.hasExpired(kWaitMs))
            finish();
    }

    QWidget& m_form;
    QPointer<QWindow> m_window;
    std::function<bool()> m_ready;
    std::function<void()> m_done;
    QTimer m_timer;
    QElapsedTimer m_waiting;
    bool m_finished = false;
};

// A watcher of one window, its child: it hears the window's events and may wait for the window
// to be framed, until it is stopped or the window is hidden. Stopped, it is done at once and
// for good: it hears nothing more and stops waiting for the frame. Only deleting it is
// deferred, and a modal dialog's loop that opens meanwhile defers that until the dialog
// closes.
class WindowWatcher : public QObject
{
public:
    void stop()
    {
        if (m_stopped)
            return;
        m_stopped = true;
        if (m_watch)
            m_watch->finish();
        m_form.removeEventFilter(this);
        deleteLater();
    }

protected:
    explicit WindowWatcher(QWidget& form) : QObject(&form), m_form(form) { form.installEventFilter(this); }
    ~WindowWatcher() override
    {
        if (m_watch)
            m_watch->finish();
    }

    QWidget& form() const { return m_form; }
    bool stopped() const { return m_stopped; }
    // An event of the window other than its hiding, while the watcher runs.
    virtual void windowEvent(QEvent::Type type) = 0;

    // Once the window is on the screen with its frame and ready() holds, done() runs once.
    void watchForFrame(std::function<bool()> ready, std::function<void()> done)
    {
        m_watch = new FrameWatch(m_form, std::move(ready), std::move(done));
    }
    bool watchingForFrame() const { return !m_watch.isNull(); }

private:
    bool eventFilter(QObject* watched, QEvent* event) final
    {
        if (watched != &m_form || m_stopped)
            return false;
        if (event->type() == QEvent::Hide)
            stop();
        else
            windowEvent(event->type());
        return false;
    }

    QWidget& m_form;
    QPointer<FrameWatch> m_watch;
    bool m_stopped = false;
};

// Stops every watcher of that kind the window has.
template <class Watcher> void stopWatchers(QWidget& form)
{
    const QObjectList children = form.children();
    for (QObject* child : children)
        if (auto* w = dynamic_cast<Watcher*>(child))
            w->stop();
}

// Neither minimised nor maximised (nor full screen).
bool normalState(const QWidget& form)
{
    return !(form.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// Before a window is first shown it has no frame yet, so an outer size given then becomes
// its client size. This watches the window until it is on the screen with its frame and
// then takes the frame off the client size once, so that the outer size is the one asked
// for.
class FrameFitter : public WindowWatcher
{
public:
    FrameFitter(QWidget& form, QSize outer) : WindowWatcher(form), m_outer(outer), m_client(form.size()) { }

private:
    void windowEvent(QEvent::Type type) override
    {
        switch (type) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            check();
            break;
        default:
            break;
        }
    }

    void check()
    {
        QWidget& w = form();
        // Someone else sized the window meanwhile, or it is no longer normal: leave it.
        if (w.size() != m_client || !normalState(w)) {
            stop();
            return;
        }
        if (!w.isVisible())
            return;
        // Only once it is on the screen: while the desktop is still taking it in, the window
        // may already have its frame and pass through places the desktop does not keep, and a
        // size asked for then would take the window back to such a place.
        if (!mayBeFramed(w) || !frameKnown(w)) {
            if (!watchingForFrame())
                watchForFrame([] { return true; }, [this] { check(); });
            return;
        }
        const QSize extra = outerRect(w).size() - w.geometry().size();
        stop();
        w.resize(qMax(0, m_outer.width() - extra.width()), qMax(0, m_outer.height() - extra.height()));
    }

    QSize m_outer;
    QSize m_client;
};

// The frame the desktop is expected to put around a window it has not framed yet: the one
// around the shown window it belongs to, else around the active window; none without either.
QMargins expectedFrame(const QWidget& form)
{
    const QWidget* owner = form.parentWidget() ? form.parentWidget()->window() : nullptr;
    for (const QWidget* w : {owner, static_cast<const QWidget*>(QApplication::activeWindow())}) {
        if (!w || w == &form || !mayBeFramed(*w))
            continue;
        const QMargins m = frameOf(*w);
        if (!m.isNull())
            return m;
    }
    return {};
}

// The window a placement is being made for, while it runs (moveForm then places it without
// cancelling the placement), and the frame it is expected to get where it has none yet
// (formRect counts it, and the window's client area goes inside it).
struct Placing {
    const QWidget* form = nullptr;
    QMargins frame;
};
Placing& currentPlacing()
{
    static Placing p;
    return p;
}

class ScopedPlacing
{
public:
    ScopedPlacing(const QWidget& form, QMargins frame) : m_saved(currentPlacing())
    {
        currentPlacing() = {&form, frame};
    }
    ~ScopedPlacing() { currentPlacing() = m_saved; }
    ScopedPlacing(const ScopedPlacing&) = delete;
    ScopedPlacing& operator=(const ScopedPlacing&) = delete;

private:
    Placing m_saved;
};

// A window placed before it is first shown is placed by the wrong size: a layout sizes its
// window only as it is shown, and the desktop puts its frame around it only after that. So
// the placement is made again as the window is shown, at its final size (with the frame the
// desktop is expected to give it), and once more when the window is on the screen with its
// frame, unless it was placed otherwise meanwhile. A window shown already but not on the
// screen yet is placed again once it is.
class PlaceWhenShown : public WindowWatcher
{
public:
    PlaceWhenShown(QWidget& form, std::function<void()> placement)
        : WindowWatcher(form), m_placement(std::move(placement)), m_at(outerRect(form).topLeft())
    {
        if (form.isVisible())
            waitForFrame();
    }

private:
    void windowEvent(QEvent::Type type) override
    {
        switch (type) {
        case QEvent::Move:
        case QEvent::Resize:
            // A window's moves and size changes while it is hidden reach it as it is shown,
            // at its final size, before it is visible (and may be moved without asking the
            // desktop for a frame it has not given yet).
            if (!form().isVisible())
                beforeShown();
            break;
        case QEvent::Show:
            if (!watchingForFrame())
                waitForFrame();
            break;
        default:
            break;
        }
    }

    // Where it was put: the frame where asked, or (where the desktop had not framed it yet)
    // the client area, the frame coming around it.
    bool stillWherePut() const { return outerRect(form()).topLeft() == m_at || form().geometry().topLeft() == m_at; }

    void run(QMargins frame)
    {
        {
            const ScopedPlacing scope(form(), frame);
            m_placement();
        }
        m_at = outerRect(form()).topLeft();
    }

    void beforeShown()
    {
        if (!stillWherePut()) {
            stop();
            return;
        }
        run(frameKnown(form()) || frameless(form()) ? QMargins() : expectedFrame(form()));
    }

    // Once on the screen with its frame, where it was put (as the desktop frames it, the
    // window may pass through another place; one moved away by the user never comes back,
    // and is left where it is). The last placement waits for the events that came with the
    // frame (a size made good for it) to be handled.
    void waitForFrame()
    {
        if (frameless(form())) {
            stop();
            return;
        }
        watchForFrame([this] { return stillWherePut(); },
            [this] {
                QMetaObject::invokeMethod(
                    this, [this] { framed(); }, Qt::QueuedConnection);
            });
    }

    void framed()
    {
        if (!stopped() && form().isVisible())
            run(QMargins());
        stop();
    }

    std::function<void()> m_placement;
    QPoint m_at;
};

}  // namespace

QMargins frameForPlacing(const QWidget& form)
{
    const QMargins frame = frameOf(form);
    if (!frame.isNull() || currentPlacing().form != &form)
        return frame;
    return currentPlacing().frame;
}

QSize frameSize(const QWidget& form)
{
    const QMargins frame = frameForPlacing(form);
    return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}

void placeWhenShown(QWidget& form, const std::function<void()>& placement)
{
    stopWatchers<PlaceWhenShown>(form);
    {
        const ScopedPlacing scope(form, QMargins());
        placement();
    }
    // Not shown yet, or shown but not on the screen with its frame yet.
    if (form.isWindow() && (!form.isVisible() || (!mayBeFramed(form) && !frameless(form))))
        new PlaceWhenShown(form, placement);
}

bool placing(const QWidget& form) { return currentPlacing().form == &form; }

void stopPlacing(QWidget& form) { stopWatchers<PlaceWhenShown>(form); }

void fitFrameWhenKnown(QWidget& form, QSize outer, bool frameCounted)
{
    stopWatchers<FrameFitter>(form);
    if (form.isWindow() && !frameCounted && !form.isVisible() && !frameless(form))
        new FrameFitter(form, outer);
}

}  // namespace placewatch
