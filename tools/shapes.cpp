// Path builders for the artwork.
#include "shapes.h"

#include <QTransform>

#include <cmath>
#include <numbers>

// Builds closed outlines in the caller's coordinates; the diamond borrows the square, which is
// shaped around the origin and then moved into place.
QPainterPath circlePath(const QPointF& centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath octagonPath(const QPointF& centre, double apothem) {
    // Corners lie farther out than the flat sides: an apothem of 10 gives 10 / 0.924 = 10.82.
    const double circumradius = apothem / std::cos(std::numbers::pi / 8.0);
    QPolygonF corners;
    for (int k = 0; k < 8; ++k) {
        const double angle = std::numbers::pi / 8.0 + k * std::numbers::pi / 4.0;
        corners << centre + QPointF(circumradius * std::cos(angle), circumradius * std::sin(angle));
    }
    QPainterPath path;
    path.addPolygon(corners);
    path.closeSubpath();
    return path;
}

QPainterPath squarePath(const QPointF& centre, double side, double cornerRadius, double degrees) {
    QPainterPath square;
    square.addRoundedRect(QRectF(-side / 2.0, -side / 2.0, side, side), cornerRadius, cornerRadius);
    QTransform turn;
    // QTransform applies the step added last first, so the square turns about its own centre and
    // only then moves.
    turn.translate(centre.x(), centre.y());
    turn.rotate(degrees);
    return turn.map(square);
}

QPainterPath diamondPath(const QPointF& centre, double halfDiagonal, double cornerRadius) {
    // A half diagonal of 10 needs a side of 14.14.
    return squarePath(centre, halfDiagonal * std::sqrt(2.0), cornerRadius, 45.0);
}
