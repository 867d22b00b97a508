// The X server behind Qt: the connection, atoms, the frame extents asked for before mapping, and
// mapping a window anew.
#include "platform/qt/x11.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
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

} // namespace

xcb_connection_t* X11Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->connection();
}

xcb_atom_t X11Atom(xcb_connection_t* connection, std::string_view name) {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
        nullptr));
    return reply == nullptr ? xcb_atom_t{XCB_ATOM_NONE} : reply->atom;
}

std::optional<QMargins> X11FrameExtents(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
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
    xcb_send_event(connection, 0, rootWindow(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // The answer is a property on the window. Waiting for it here keeps the window from mapping
    // before its place is known; a window manager that is slow to answer costs at most the
    // deadline, and the window is then centred by its client area as before.
    const QDeadlineTimer deadline(250);
    do {
        const std::vector<uint32_t> values = cardinals(connection, id, extents, XCB_ATOM_CARDINAL, 4);
        if (values.size() == 4) {
            return QMargins(static_cast<int>(values[0]), static_cast<int>(values[2]),
                            static_cast<int>(values[1]), static_cast<int>(values[3]));
        }
        QThread::msleep(2);
    } while (!deadline.hasExpired());
    return std::nullopt;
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

void X11MapAnew(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_unmap_window(connection, id);
    // The withdrawal as the window manager expects it: a synthetic UnmapNotify on the root too.
    xcb_unmap_notify_event_t unmap{};
    unmap.response_type = XCB_UNMAP_NOTIFY;
    unmap.event = rootWindow(connection);
    unmap.window = id;
    xcb_send_event(connection, 0, unmap.event,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&unmap));
    xcb_map_window(connection, id);
    xcb_flush(connection);
}
