// The X server's sign for the stray drag guard (services/straydrags.h).
#include "services/straydrags.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace straydrags {
namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

bool hasExtension(xcb_connection_t* c, const char* name)
{
    xcb_query_extension_reply_t* reply
        = xcb_query_extension_reply(c, xcb_query_extension(c, uint16_t(std::strlen(name)), name), nullptr);
    const bool present = reply && reply->present;
    std::free(reply);
    return present;
}

// Whether the X server is that of a Wayland desktop: Xwayland says so with an extension of its
// own since version 23.1, and before that only in the names of its outputs ("XWAYLAND0").
bool isXwayland(xcb_connection_t* c)
{
    if (hasExtension(c, "XWAYLAND"))
        return true;
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
        [](const QScreen* s) { return s->name().startsWith(QLatin1String("XWAYLAND")); });
}

// Asks the server for every press and release of a mouse button and every touch's start and
// end on the display (XInput 2's raw events, which go to every program that asks, whichever
// program holds the pointer), on each screen's root window. False where it would not.
bool askForButtons(xcb_connection_t* c)
{
    struct {
        xcb_input_event_mask_t head;
        uint32_t bits;
    } mask;
    mask.head.deviceid = XCB_INPUT_DEVICE_ALL_MASTER;
    mask.head.mask_len = 1;
    mask.bits = XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE
        | XCB_INPUT_XI_EVENT_MASK_RAW_TOUCH_BEGIN | XCB_INPUT_XI_EVENT_MASK_RAW_TOUCH_END;
    for (xcb_screen_iterator_t s = xcb_setup_roots_iterator(xcb_get_setup(c)); s.rem; xcb_screen_next(&s)) {
        xcb_generic_error_t* error
            = xcb_request_check(c, xcb_input_xi_select_events_checked(c, s.data->root, 1, &mask.head));
        if (error) {
            std::free(error);
            return false;
        }
    }
    return true;
}

// Reads, among the events of the program's connection as the program handles them, the
// buttons the server reports, each drag's entry into a window (XdndEnter), the server's time
// each position of another program's drag carries (XDND's XdndPosition: the latest time its
// source had of the server as it told the pointer's move, which may be that of an event
// after the move), the time of each drop (XdndDrop: the same, as the source told the
// release) and each drag's leaving (XdndLeave, also what a source sends where its drop was
// refused). The program handles a drag's position right after it is read here; its entry
// into a window is judged by the presses up to that time.
class XServerSign : public EntrySign, public QAbstractNativeEventFilter
{
public:
    XServerSign(xcb_connection_t* c, uint8_t xinput)
        : m_xinput(xinput)
        , m_enter(atom(c, "XdndEnter"))
        , m_position(atom(c, "XdndPosition"))
        , m_drop(atom(c, "XdndDrop"))
        , m_leave(atom(c, "XdndLeave"))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~XServerSign() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    std::optional<bool> heldAtEntry() override
    {
        m_entered = false;
        // A source that gives no time gives no sign.
        if (m_positionTime == XCB_CURRENT_TIME)
            return std::nullopt;
        return m_record.heldAt(m_positionTime);
    }

    bool anotherDragEntered() override { return std::exchange(m_entered, false); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t kind = event->response_type & 0x7f;
        if (kind == XCB_CLIENT_MESSAGE)
            dragMessage(*static_cast<const xcb_client_message_event_t*>(message));
        else if (kind == XCB_GE_GENERIC)
            buttons(*static_cast<const xcb_ge_generic_event_t*>(message));
        return false;
    }

private:
    void dragMessage(const xcb_client_message_event_t& m)
    {
        if (m.format != 32)
            return;
        if (m.type == m_enter)
            m_entered = true;
        else if (m.type == m_position)
            m_positionTime = m.data.data32[3];
        else if (m.type == m_drop && m.data.data32[2] != XCB_CURRENT_TIME)
            m_record.dropped(m.data.data32[2]);
        else if (m.type == m_drop || m.type == m_leave)
            m_record.left();
    }

    void buttons(const xcb_ge_generic_event_t& e)
    {
        if (e.extension != m_xinput)
            return;
        // A raw event's fields up to its detail lie in its first 32 bytes, as on the wire.
        const auto& raw = reinterpret_cast<const xcb_input_raw_button_press_event_t&>(e);
        // The wheel's notches come as presses of buttons 4 to 7: no hand holds them.
        const bool wheel = raw.detail >= 4 && raw.detail <= 7;
        switch (e.event_type) {
        case XCB_INPUT_RAW_BUTTON_PRESS:
            if (!wheel)
                m_record.press(raw.time);
            break;
        case XCB_INPUT_RAW_BUTTON_RELEASE:
            if (!wheel)
                m_record.release(raw.time);
            break;
        case XCB_INPUT_RAW_TOUCH_BEGIN:
            m_record.press(raw.time);
            break;
        case XCB_INPUT_RAW_TOUCH_END:
            m_record.release(raw.time);
            break;
        default:
            break;
        }
    }

    uint8_t m_xinput;
    xcb_atom_t m_enter;
    xcb_atom_t m_position;
    xcb_atom_t m_drop;
    xcb_atom_t m_leave;
    PressRecord m_record;
    quint32 m_positionTime = XCB_CURRENT_TIME;
    // A drag has entered a window since the guard last asked.
    bool m_entered = false;
};

}  // namespace

std::unique_ptr<EntrySign> platformSign()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return nullptr;
    // An X server of a Wayland desktop sees no press a Wayland program gets, nor one that
    // begins a drag there which it hands on to this program.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || isXwayland(c))
        return nullptr;
    const xcb_query_extension_reply_t* xinput = xcb_get_extension_data(c, &xcb_input_id);
    if (!xinput || !xinput->present || !askForButtons(c))
        return nullptr;
    return std::make_unique<XServerSign>(c, xinput->major_opcode);
}

}  // namespace straydrags
