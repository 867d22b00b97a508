// The X server behind Qt: the connection, atoms, the frame extents asked for before mapping or
// published after, the focus and stacking order, mapping a window anew, and the window states.
#include "desktop/x11.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QString>
#include <QThread>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct FreeDeleter {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, FreeDeleter>;

// The 32-bit values of `property` of `window`, as far as they fit `count`; empty when unset.
std::vector<uint32_t> cardinals(xcb_connection_t* connection, xcb_window_t window,
                                xcb_atom_t property, xcb_atom_t type, uint32_t count) {
    const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr));
    if (reply == nullptr || reply->format != 32) {
        return {};
    }
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t rootWindow(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Whether the window manager lists `atom` in _NET_SUPPORTED.
bool windowManagerSupports(xcb_connection_t* connection, xcb_atom_t atom) {
    const xcb_atom_t supported = X11Atom(connection, "_NET_SUPPORTED");
    for (const uint32_t listed :
         cardinals(connection, rootWindow(connection), supported, XCB_ATOM_ATOM, 4096)) {
        if (listed == atom) {
            return true;
        }
    }
    return false;
}

// The extents of `window`'s frame in _NET_FRAME_EXTENTS, kept as the last ones learnt.
std::optional<QMargins> lastExtents;
// A window manager that offers the frame-extents request but has once left it unanswered is not
// asked again: each request would hold the window back for the whole wait.
bool requestUnanswered = false;

std::optional<QMargins> readFrameExtents(xcb_connection_t* connection, xcb_window_t window,
                                         xcb_atom_t extents) {
    const std::vector<uint32_t> values =
        cardinals(connection, window, extents, XCB_ATOM_CARDINAL, 4);
    if (values.size() != 4) {
        return std::nullopt;
    }
    const QMargins margins(static_cast<int>(values[0]), static_cast<int>(values[2]),
                           static_cast<int>(values[1]), static_cast<int>(values[3]));
    // A frame taken away (fullscreen) is no guess for the next window's.
    if (!margins.isNull()) {
        lastExtents = margins;
    }
    return margins;
}

void sendToRoot(xcb_connection_t* connection, const xcb_client_message_event_t& message) {
    xcb_send_event(connection, 0, rootWindow(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
}

// Whether the window manager still manages `window`: WM_STATE set to normal or iconic.
bool managed(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_atom_t state = X11Atom(connection, "WM_STATE");
    constexpr uint32_t Withdrawn = 0;
    const std::vector<uint32_t> values = cardinals(connection, window, state, state, 1);
    return !values.empty() && values[0] != Withdrawn;
}

} // namespace

bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

xcb_connection_t* X11Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->connection();
}

xcb_atom_t X11Atom(xcb_connection_t* connection, std::string_view name) {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
        nullptr));
    return reply == nullptr ? xcb_atom_t{XCB_ATOM_NONE} : reply->atom;
}

std::optional<QMargins> X11FrameExtents(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr || requestUnanswered) {
        return std::nullopt;
    }
    const xcb_atom_t request = X11Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = X11Atom(connection, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
        !windowManagerSupports(connection, request)) {
        return std::nullopt;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    sendToRoot(connection, message);
    xcb_flush(connection);
    // The answer is a property on the window. Waiting for it here keeps the window from mapping
    // before its place is known; a window manager that is slow to answer costs at most the
    // deadline, and the window is then centred again once the frame is known (CenterOnScreen).
    const QDeadlineTimer deadline(250);
    do {
        if (std::optional<QMargins> answer = readFrameExtents(connection, id, extents)) {
            return answer;
        }
        QThread::msleep(2);
    } while (!deadline.hasExpired());
    requestUnanswered = true;
    return std::nullopt;
}

std::optional<QMargins> X11PublishedFrameExtents(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return std::nullopt;
    }
    return readFrameExtents(connection, static_cast<xcb_window_t>(window.winId()),
                            X11FrameExtentsAtom());
}

std::optional<QMargins> X11LastFrameExtents() {
    return lastExtents;
}

xcb_atom_t X11FrameExtentsAtom() {
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (atom == XCB_ATOM_NONE) {
        if (xcb_connection_t* connection = X11Connection(); connection != nullptr) {
            atom = X11Atom(connection, "_NET_FRAME_EXTENTS");
        }
    }
    return atom;
}

bool X11HasFocus(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return false;
    }
    const ReplyPointer<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return reply != nullptr && reply->focus == static_cast<xcb_window_t>(window.winId());
}

void X11GiveFocus(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return;
    }
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT,
                        static_cast<xcb_window_t>(window.winId()), XCB_CURRENT_TIME);
    xcb_flush(connection);
}

std::vector<xcb_window_t> X11StackingOrder() {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return {};
    }
    const xcb_atom_t stacking = X11Atom(connection, "_NET_CLIENT_LIST_STACKING");
    if (!windowManagerSupports(connection, stacking)) {
        return {};
    }
    const std::vector<uint32_t> ids =
        cardinals(connection, rootWindow(connection), stacking, XCB_ATOM_WINDOW, 65536);
    return {ids.begin(), ids.end()};
}

void X11MapAnew(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = rootWindow(connection);
    const ReplyPointer<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr));
    xcb_unmap_window(connection, id);
    // The withdrawal as the window manager expects it: a synthetic UnmapNotify on the root too.
    xcb_unmap_notify_event_t unmap{};
    unmap.response_type = XCB_UNMAP_NOTIFY;
    unmap.event = root;
    unmap.window = id;
    xcb_send_event(connection, 0, unmap.event,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&unmap));
    xcb_flush(connection);
    // Once withdrawn, the window stands where the window manager put it: metacity, mutter and KWin
    // put it where its frame was, a title bar higher. The window's static gravity then has the
    // client area mapped where this sets it. A window manager that keeps the window (some leave
    // WM_STATE in place) is given the wait and no more.
    const QDeadlineTimer deadline(250);
    while (managed(connection, id) && !deadline.hasExpired()) {
        QThread::msleep(2);
    }
    if (place != nullptr) {
        const uint32_t position[] = {static_cast<uint32_t>(place->dst_x),
                                     static_cast<uint32_t>(place->dst_y)};
        xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    }
    xcb_map_window(connection, id);
    xcb_flush(connection);
}

void X11LeaveForcedStates(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = X11Atom(connection, "_NET_WM_STATE");
    constexpr uint32_t Remove = 0;
    constexpr uint32_t FromApplication = 1;
    message.data.data32[0] = Remove;
    message.data.data32[1] = X11Atom(connection, "_NET_WM_STATE_FULLSCREEN");
    message.data.data32[2] = XCB_ATOM_NONE;
    message.data.data32[3] = FromApplication;
    sendToRoot(connection, message);
    message.data.data32[1] = X11Atom(connection, "_NET_WM_STATE_MAXIMIZED_VERT");
    message.data.data32[2] = X11Atom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ");
    sendToRoot(connection, message);
    xcb_flush(connection);
}

void X11SetDesktopEntry(const QWidget& window, const QString& name) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return;
    }
    const QByteArray value = name.toUtf8();
    const xcb_atom_t utf8 = X11Atom(connection, "UTF8_STRING");
    for (const char* property : {"_KDE_NET_WM_DESKTOP_FILE", "_GTK_APPLICATION_ID"}) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                            static_cast<xcb_window_t>(window.winId()),
                            X11Atom(connection, property), utf8, 8,
                            static_cast<uint32_t>(value.size()), value.constData());
    }
    xcb_flush(connection);
}
