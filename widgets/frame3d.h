// The host platform's 3-D frame: `width` rings of one-pixel lines, the top and left lines in
// `topLeft`, the bottom and right lines (including the top-right and bottom-left corner pixels)
// in `bottomRight`. Raised edges use BevelHighlight over BevelShadow, sunken ones the reverse.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

inline const QColor BevelHighlight{255, 255, 255};
inline const QColor BevelShadow{128, 128, 128};

// Draws inside `rect` and returns what is left inside the frame.
QRect DrawFrame3D(QPainter& painter, QRect rect, const QColor& topLeft, const QColor& bottomRight,
                  int width);
