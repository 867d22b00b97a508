// The screen as the program sees it: the primary screen's size and centring windows on it.
#pragma once

#include <QSize>

class QWidget;

// Width and height of the primary screen in pixels.
QSize ScreenSize();

// Moves the top-level `window` so that its whole frame, title bar included, is centred on the
// primary screen. Called while the window is being shown, before it is mapped. On X11 the frame
// is the one the window manager tells in advance; where it tells none, the client area is centred.
// On Wayland the compositor places windows and this does nothing.
void CenterOnScreen(QWidget& window);
