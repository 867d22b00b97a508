// The X server behind Qt's xcb platform, for what Qt's own interface does not reach: the Motif
// hints of the dialogs' frames, the frame extents the window manager publishes, and the pointer
// clicks on windows that a modal window blocks, and mapping a window anew. Everything here does nothing off X11.
#pragma once

#include <QMargins>

#include <xcb/xcb.h>

#include <optional>
#include <string_view>

class QWidget;

// Qt's connection to the X server; null on any other platform.
xcb_connection_t* X11Connection();

// The atom called `name`, interned on `connection`; XCB_ATOM_NONE when the server does not answer.
xcb_atom_t X11Atom(xcb_connection_t* connection, std::string_view name);

// The frame the window manager will put around the top-level `window`, which must be created and
// not yet mapped: left, top, right and bottom as _NET_FRAME_EXTENTS tells them once
// _NET_REQUEST_FRAME_EXTENTS has asked for them. Empty off X11, when the window manager does not
// offer the request, or when it has not answered within a quarter of a second.
std::optional<QMargins> X11FrameExtents(const QWidget& window);

// Whether the X server's input focus is on the top-level `window`.
bool X11HasFocus(const QWidget& window);

// Withdraws the mapped top-level `window` and maps it again, as a hide and show would, without
// Qt's widget noticing: the window manager takes it as a new window, which it puts on top and
// gives the focus even where it refuses an activation request.
void X11MapAnew(const QWidget& window);
