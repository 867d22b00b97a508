// Pixel helpers for widget tests that read back what was drawn with grab(): a plain coloured
// parent to draw over, and the rectangle of what differs from it. Header-only.
#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QWidget>

// Gives `widget` a face of `colour` of its own, so that whatever its children leave undrawn shows
// that colour in grab().
inline void FillBackground(QWidget& widget, const QColor& colour) {
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
}

// The smallest rectangle holding every pixel of `image` inside `area` (all of it when empty) whose
// colour is not `background`; an empty rectangle when there is none.
inline QRect InkRect(const QImage& image, const QColor& background, QRect area = {}) {
    if (area.isEmpty()) {
        area = image.rect();
    }
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != background) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}
