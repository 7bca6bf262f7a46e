#include "testsupport/windowmanager.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>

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

bool hasProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    xcb_get_property_reply_t* reply
        = xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_ANY, 0, 4), nullptr);
    const bool has = reply && reply->type != XCB_ATOM_NONE;
    std::free(reply);
    return has;
}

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
    if (xcb_connection_t* c = connection()) {
        xcb_ungrab_server(c);
        xcb_flush(c);
    }
}

bool waitForWindowManager(int timeoutMs)
{
    xcb_connection_t* c = connection();
    if (!c)
        return true;
    // The request: the frame a window that is never shown would get (every desktop of the
    // freedesktop.org rules answers it, by a property on that window).
    static xcb_window_t probe = XCB_WINDOW_NONE;
    static xcb_atom_t request = XCB_ATOM_NONE;
    static xcb_atom_t answer = XCB_ATOM_NONE;
    if (probe == XCB_WINDOW_NONE) {
        probe = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, rootWindow(c), -10, -10, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
        answer = atom(c, "_NET_FRAME_EXTENTS");
    }
    xcb_delete_property(c, probe, answer);
    xcb_client_message_event_t ask;
    std::memset(&ask, 0, sizeof ask);
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = probe;
    ask.type = request;
    xcb_send_event(c, 0, rootWindow(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char*>(&ask));
    xcb_flush(c);
    const QDeadlineTimer deadline(timeoutMs);
    while (!hasProperty(c, probe, answer)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

QWindow* serverFocusWindow()
{
    xcb_connection_t* c = connection();
    if (!c)
        return QGuiApplication::focusWindow();
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t focus = reply ? reply->focus : xcb_window_t(XCB_WINDOW_NONE);
    std::free(reply);
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && w->winId() == focus)
            return w;
    return nullptr;
}

}  // namespace qvtest
