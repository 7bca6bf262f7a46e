#include "testsupport/windowmanager.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTest>
#include <QThread>

#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace qvtest {
namespace {

// The program's own connection to the X server: a request sent on it is served after the
// program's earlier ones, and a grab on it leaves the program's own requests served.
xcb_connection_t* connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

xcb_window_t rootWindow(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// Sees, among the X server's events as the program handles them, the property a window gets.
class AnswerSeen : public QAbstractNativeEventFilter
{
public:
    AnswerSeen(xcb_window_t window, xcb_atom_t property) : m_window(window), m_property(property) { }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
            if (change->window == m_window && change->atom == m_property && change->state == XCB_PROPERTY_NEW_VALUE)
                answered = true;
        }
        return false;
    }
    bool answered = false;

private:
    xcb_window_t m_window;
    xcb_atom_t m_property;
};

// A request the window manager answers after everything the server handed it before: the
// frame a window never shown would get, which every desktop of the freedesktop.org rules
// answers by a property on that window. A window of each request's own, so that no late
// answer to an earlier one counts; the property's change reaches the program as an event
// behind every event the server sent it before.
struct Probe {
    xcb_connection_t* c;
    xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_atom_t answer = atom(c, "_NET_FRAME_EXTENTS");
    xcb_window_t window = xcb_generate_id(c);

    explicit Probe(xcb_connection_t* connection) : c(connection)
    {
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, rootWindow(c), -10, -10, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    }
    ~Probe()
    {
        xcb_destroy_window(c, window);
        xcb_flush(c);
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    void ask() const
    {
        xcb_client_message_event_t message;
        std::memset(&message, 0, sizeof message);
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = request;
        xcb_send_event(c, 0, rootWindow(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
            reinterpret_cast<const char*>(&message));
        xcb_flush(c);
    }
    // Asked of the server, without the program's events running.
    bool answered() const
    {
        xcb_get_property_reply_t* reply
            = xcb_get_property_reply(c, xcb_get_property(c, 0, window, answer, XCB_ATOM_ANY, 0, 4), nullptr);
        const bool has = reply && reply->type != XCB_ATOM_NONE;
        std::free(reply);
        return has;
    }
};

}  // namespace

WindowManagerHeldOff::WindowManagerHeldOff()
{
    if (xcb_connection_t* c = connection()) {
        xcb_grab_server(c);
        xcb_flush(c);
    }
}

WindowManagerHeldOff::~WindowManagerHeldOff()
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    xcb_ungrab_server(c);
    const Probe probe(c);
    probe.ask();
    const QDeadlineTimer deadline(kWindowManagerWaitMs);
    while (!probe.answered() && !deadline.hasExpired())
        QThread::msleep(5);
}

bool waitForWindowManager(int timeoutMs)
{
    xcb_connection_t* c = connection();
    if (!c) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        return true;
    }
    const Probe probe(c);
    AnswerSeen seen(probe.window, probe.answer);
    QCoreApplication::instance()->installNativeEventFilter(&seen);
    probe.ask();
    const bool answered = QTest::qWaitFor([&seen] { return seen.answered; }, timeoutMs);
    QCoreApplication::instance()->removeNativeEventFilter(&seen);
    // What those events set going (a control given the focus, work queued for later) runs too.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    return answered;
}

namespace {

QList<quintptr> rootWindowList(const char* property)
{
    QList<quintptr> out;
    xcb_connection_t* c = connection();
    if (!c)
        return out;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, rootWindow(c), atom(c, property), XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (reply && reply->format == 32) {
        const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
        const int n = xcb_get_property_value_length(reply) / int(sizeof(xcb_window_t));
        for (int i = 0; i < n; ++i)
            out.append(quintptr(ids[i]));
    }
    std::free(reply);
    return out;
}

}  // namespace

QList<quintptr> stackingOrder() { return rootWindowList("_NET_CLIENT_LIST_STACKING"); }

quintptr activeWindowOfTheDesktop()
{
    const QList<quintptr> active = rootWindowList("_NET_ACTIVE_WINDOW");
    return active.isEmpty() ? 0 : active.first();
}

}  // namespace qvtest
