// Bevelled metal parts lit from the upper left, shared by the board, the logo and the title
// picture: raised plates, frames with a recessed socket, thin rods, soft drop shadows.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

struct Metal {
    QColor light;
    QColor face;
    QColor dark;
};

inline const Metal Steel{QColor(214, 222, 232), QColor(132, 142, 158), QColor(38, 44, 56)};
inline const Metal Brass{QColor(255, 232, 160), QColor(196, 150, 62), QColor(74, 48, 14)};

QPainterPath grownPath(const QPainterPath& path, double by);
QPainterPath shrunkPath(const QPainterPath& path, double by);

// A raised plate: a chamfer of `bevel` pixels, bright towards the light, around a flat face.
void drawPlate(QPainter& painter, const QPainterPath& outline, const Metal& metal, double bevel);
// A raised frame around a recessed dark socket `hole`.
void drawFrame(QPainter& painter, const QPainterPath& outline, const QPainterPath& hole,
               const Metal& metal, double bevel);
// A dark recess sunk into the ground, lit on its lower right inner edge.
void drawRecess(QPainter& painter, const QPainterPath& outline, const QColor& floor);
// A thin round rod from `from` to `to`.
void drawRod(QPainter& painter, const QPointF& from, const QPointF& to, const Metal& metal,
             double width);

// Blurs the alpha of `shapes` (black on transparent) and draws it offset under what follows;
// `radius` is in logical pixels, `shapes` may be a canvas of any density.
void drawSoftShadow(QPainter& painter, const QImage& shapes, const QPointF& offset, int radius,
                    double opacity);
// `radius` in the image's own pixels; the result keeps the image's density.
QImage blurred(const QImage& image, int radius);
