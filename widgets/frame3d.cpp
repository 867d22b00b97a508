// The 3-D frame, drawn as one-pixel rectangles so that no pen or anti-aliasing rule moves it.
#include "widgets/frame3d.h"

#include <QPainter>

// Draws the frame from the outside in, shrinking its own copy of the rectangle by one pixel per
// side and ring; a 5 x 5 one is used up after three rings, whatever the width.
QRect DrawFrame3D(QPainter& painter, QRect rect, const QColor& topLeft, const QColor& bottomRight,
                  int width) {
    for (int ring = 0; ring < width && rect.width() > 0 && rect.height() > 0; ++ring) {
        const int left = rect.left();
        const int top = rect.top();
        const int right = rect.right();
        const int bottom = rect.bottom();
        // Stops at right - 1, leaving the corner pixel to the right line.
        painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, top)), topLeft);
        painter.fillRect(QRect(QPoint(left, top), QPoint(left, bottom - 1)), topLeft);
        painter.fillRect(QRect(QPoint(left, bottom), QPoint(right, bottom)), bottomRight);
        painter.fillRect(QRect(QPoint(right, top), QPoint(right, bottom)), bottomRight);
        rect.adjust(1, 1, -1, -1);
    }
    return rect;
}
