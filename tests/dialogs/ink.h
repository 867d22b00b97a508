// Reading back what the dialogs draw over their pictures: where a grab() differs from the bare
// picture, and whether that ink is the text colour asked for. Header-only.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// The smallest rectangle holding every pixel inside `area` where `drawn` differs from `picture`;
// empty when they agree there.
inline QRect DifferenceRect(const QImage& drawn, const QImage& picture, const QRect& area) {
    QRect differences;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (drawn.pixel(x, y) != picture.pixel(x, y)) {
                differences |= QRect(x, y, 1, 1);
            }
        }
    }
    return differences;
}

// True when every pixel of `area` is `pure` or a darker shade of it over black (anti-aliased
// letters on a black ground), and at least one is `pure` itself.
inline bool ShadesOf(const QImage& image, const QRect& area, const QColor& pure) {
    bool seenPure = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if ((pure.red() == 0 && colour.red() != 0) ||
                (pure.green() == 0 && colour.green() != 0) ||
                (pure.blue() == 0 && colour.blue() != 0)) {
                return false;
            }
            seenPure = seenPure || colour == pure;
        }
    }
    return seenPure;
}
