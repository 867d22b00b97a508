// The screen as the program sees it: the primary screen's size and centring windows on it.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Width and height of the primary screen in pixels.
QSize ScreenSize();

// Moves the top-level `window` so that its whole frame, title bar included, is centred on the
// primary screen. Called while the window is being shown, before it is mapped. On X11 the frame
// is the one the window manager tells in advance; where it tells none, the one it put on the
// program's last window, or none, until CenterOnPublishedFrame() corrects it. On Wayland the
// compositor places windows and this does nothing.
void CenterOnScreen(QWidget& window);

// The client area, of `size`, that centres the whole frame of a top-level window on the primary
// screen by the frame the window manager last gave a window of the program.
QRect CentredGeometry(const QSize& size);

// Called when the window manager has put its frame extents on the top-level `window`: centres the
// window again by them when CenterOnScreen() had to assume another frame. Once per showing.
void CenterOnPublishedFrame(QWidget& window);
