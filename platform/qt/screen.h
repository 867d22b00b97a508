// The screen as the program sees it: the primary screen's size and centring windows on it.
#pragma once

#include <QSize>

class QWidget;

// Width and height of the primary screen in pixels.
QSize ScreenSize();

// Moves the top-level `window` so that its frame is centred on the primary screen. Called while
// the window is being shown, when its frame margins are known.
void CenterOnScreen(QWidget& window);
