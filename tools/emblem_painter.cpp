// The emblem: octagon frame, sunken floor, four balls (yellow above, then clockwise green, red,
// blue) and a brass hub.
#include "emblem_painter.h"

#include "ball_painter.h"
#include "metal_painter.h"
#include "shapes.h"

#include <cmath>

void paintEmblem(QPainter& painter, const QPointF& centre, double radius, bool detail) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double bevel = detail ? std::max(1.0, radius * 0.05) : 0.0;
    if (detail) {
        drawFrame(painter, octagonPath(centre, radius), octagonPath(centre, radius * 0.8), Steel,
                  bevel);
    } else {
        painter.setPen(Qt::NoPen);
        QLinearGradient rim(centre - QPointF(radius, radius), centre + QPointF(radius, radius));
        rim.setColorAt(0.0, Steel.light);
        rim.setColorAt(1.0, Steel.dark);
        painter.setBrush(rim);
        painter.drawPath(octagonPath(centre, radius));
        painter.setBrush(QColor(18, 22, 30));
        painter.drawPath(octagonPath(centre, radius * 0.78));
    }
    const double ballRadius = radius * (detail ? 0.3 : 0.32);
    const double offset = radius * (detail ? 0.44 : 0.46);
    const QPointF places[4] = {{0, -offset}, {offset, 0}, {0, offset}, {-offset, 0}};
    // Render each ball at four times its size and let the painter scale it down smoothly.
    const int rendered = std::max(8, int(std::lround(ballRadius * 8.0)));
    for (int k = 0; k < 4; ++k) {
        const QImage ball =
            paintBallOverlay(BallColors[static_cast<std::size_t>(k)].color, rendered);
        const QPointF at = centre + places[k];
        painter.drawImage(
            QRectF(at.x() - ballRadius, at.y() - ballRadius, 2 * ballRadius, 2 * ballRadius), ball);
    }
    if (detail) {
        drawPlate(painter, circlePath(centre, radius * 0.11), Brass, std::max(0.8, bevel * 0.6));
    }
    painter.restore();
}
