// The X server behind Qt's xcb platform, for what Qt's own interface does not reach: the Motif
// hints of the dialogs' frames, the frame extents the window manager publishes, the pointer clicks
// on windows that a modal window blocks, the stacking order, the focus, mapping a window anew in
// its place, leaving a state the window manager forced, and the desktop entry a window belongs to.
// Everything here does nothing off X11.
#pragma once

#include <QMargins>

#include <xcb/xcb.h>

#include <optional>
#include <string_view>
#include <vector>

class QWidget;

// Whether Qt runs on its X11 platform (xcb).
bool OnX11();

// Qt's connection to the X server; null on any other platform.
xcb_connection_t* X11Connection();

// The atom called `name`, interned on `connection`; XCB_ATOM_NONE when the server does not answer.
xcb_atom_t X11Atom(xcb_connection_t* connection, std::string_view name);

// The frame the window manager will put around the top-level `window`, which must be created and
// not yet mapped: left, top, right and bottom as _NET_FRAME_EXTENTS tells them once
// _NET_REQUEST_FRAME_EXTENTS has asked for them. Empty off X11, when the window manager does not
// offer the request, or when it has not answered within a quarter of a second.
std::optional<QMargins> X11FrameExtents(const QWidget& window);

// The frame extents the window manager has put on the top-level `window`, as they stand; empty
// off X11 and while there are none.
std::optional<QMargins> X11PublishedFrameExtents(const QWidget& window);

// The frame extents last learnt from the window manager for any window of the program; empty
// before the first.
std::optional<QMargins> X11LastFrameExtents();

// The _NET_FRAME_EXTENTS atom; XCB_ATOM_NONE off X11.
xcb_atom_t X11FrameExtentsAtom();

// Whether the X server's input focus is on the top-level `window`.
bool X11HasFocus(const QWidget& window);

// Gives the top-level `window`, which is mapped, the input focus: one window of the program
// passing the focus to another, as the ICCCM allows a client that holds it.
void X11GiveFocus(const QWidget& window);

// The managed top-level windows from bottom to top as the window manager stacks them
// (_NET_CLIENT_LIST_STACKING); empty where it does not tell.
std::vector<xcb_window_t> X11StackingOrder();

// Withdraws the mapped top-level `window` and maps it again, as a hide and show would, without
// Qt's widget noticing: the window manager takes it as a new window, which it puts on top and
// gives the focus even where it refuses an activation request. The client area is mapped where it
// stood, since window managers put a withdrawn window where its frame was.
void X11MapAnew(const QWidget& window);

// Asks the window manager to take the top-level `window` out of the fullscreen and maximised
// states, whether or not Qt has learnt yet that it put it there.
void X11LeaveForcedStates(const QWidget& window);

// Names the desktop entry of the top-level `window` (its file name without ".desktop") for window
// managers that look for it beside WM_CLASS (_KDE_NET_WM_DESKTOP_FILE, _GTK_APPLICATION_ID).
void X11SetDesktopEntry(const QWidget& window, const QString& name);
