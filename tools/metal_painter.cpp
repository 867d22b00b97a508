// Drawing helpers for the metal look. The light falls from the upper left, so chamfers facing
// up or left are bright and those facing down or right are dark; sunken edges the other way.
#include "metal_painter.h"

#include <QLinearGradient>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The gradient runs from corner to corner of the box, so `from` sits at the upper left, where the
// light comes from. Callers swap the two colours to turn a raised edge into a sunken one.
QLinearGradient diagonal(const QRectF& box, const QColor& from, const QColor& to) {
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0.0, from);
    gradient.setColorAt(1.0, to);
    return gradient;
}

// Blends each channel linearly, t = 0 giving `a` and t = 1 giving `b`; alpha is not carried over.
// Steel's face towards its light at 0.35 takes red from 132 to 132 + 82 * 0.35, about 161.
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QPainterPath strokeOf(const QPainterPath& path, double width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(path);
}

} // namespace

// The stroke is centred on the outline and reaches `by` to either side, hence the doubled width.
// The union adds its outer half; the round joins make grown corners round.
QPainterPath grownPath(const QPainterPath& path, double by) {
    return path.united(strokeOf(path, 2.0 * by)).simplified();
}

// Subtracting the same stroke takes away its inner half. A part narrower than twice `by` vanishes,
// so the result can be empty.
QPainterPath shrunkPath(const QPainterPath& path, double by) {
    return path.subtracted(strokeOf(path, 2.0 * by)).simplified();
}

// The whole outline is filled with the chamfer colours first, then the shrunken face covers all
// but a rim of `bevel` pixels. The pen is left at NoPen, which drawFrame relies on.
void drawPlate(QPainter& painter, const QPainterPath& outline, const Metal& metal, double bevel) {
    const QRectF box = outline.boundingRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(diagonal(box, metal.light, metal.dark));
    painter.drawPath(outline);
    const QPainterPath face = shrunkPath(outline, bevel);
    QLinearGradient sheen(box.topLeft(), box.bottomRight());
    sheen.setColorAt(0.0, mix(metal.face, metal.light, 0.35));
    sheen.setColorAt(0.45, metal.face);
    sheen.setColorAt(1.0, mix(metal.face, metal.dark, 0.35));
    painter.setBrush(sheen);
    painter.drawPath(face);
}

void drawFrame(QPainter& painter, const QPainterPath& outline, const QPainterPath& hole,
               const Metal& metal, double bevel) {
    drawPlate(painter, outline, metal, bevel);
    // The inner slope is the ring between the grown hole and the hole itself. It is painted over
    // the plate without clipping, so a flat face remains only where hole and outline are more than
    // two bevels apart.
    const QPainterPath slope = grownPath(hole, bevel);
    const QRectF box = slope.boundingRect();
    painter.setBrush(diagonal(box, metal.dark, metal.light));
    painter.drawPath(slope);
    drawRecess(painter, hole, QColor(14, 16, 22));
}

void drawRecess(QPainter& painter, const QPainterPath& outline, const QColor& floor) {
    const QRectF box = outline.boundingRect();
    painter.setPen(Qt::NoPen);
    // darker(260) divides the brightness by 2.6 and lighter(210) multiplies it by 2.1: drawFrame's
    // floor with blue 22 gets a rim running from about 8 to about 46.
    painter.setBrush(diagonal(box, floor.darker(260), floor.lighter(210)));
    painter.drawPath(outline);
    // The floor itself, shifted towards the light: its shadowed upper left rim stays visible.
    QPainterPath floorPath = shrunkPath(outline, 1.6).translated(0.6, 0.6);
    // On straight edges the rim is now 1.6 + 0.6 = 2.2 pixels wide at the top and left but 1.0 at
    // the bottom and right. The glow is moved towards the lower right as well, the side that
    // catches the light.
    QRadialGradient depth(box.center() + QPointF(box.width() * 0.12, box.height() * 0.12),
                          std::max(box.width(), box.height()) * 0.6);
    depth.setColorAt(0.0, floor.lighter(125));
    depth.setColorAt(1.0, floor);
    painter.setBrush(depth);
    painter.drawPath(floorPath.intersected(outline));
}

void drawRod(QPainter& painter, const QPointF& from, const QPointF& to, const Metal& metal,
             double width) {
    painter.setBrush(Qt::NoBrush);
    // The wider dark line goes first and shows as an edge of 0.75 pixels on each side of the face
    // colour.
    painter.setPen(QPen(metal.dark, width + 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    painter.setPen(QPen(metal.face, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    // The highlight runs along the side facing the light.
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    // A unit normal to the rod, so the two ends must differ. It is turned round when it points
    // down or right: a rod drawn from left to right gives (0, 1), which becomes (0, -1), above the
    // rod.
    QPointF side(-along.y() / length, along.x() / length);
    if (side.x() + side.y() > 0) {
        side = -side;
    }
    const QPointF shift = side * (width * 0.22);
    painter.setPen(QPen(mix(metal.face, metal.light, 0.8), std::max(1.0, width * 0.35),
                        Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from + shift, to + shift);
}

QImage blurred(const QImage& source, int radius) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(source.devicePixelRatio());
    const int w = image.width();
    const int h = image.height();
    std::vector<int> line;
    // Three box passes in each direction come close to a Gaussian.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            // The row is overwritten in place, so its alpha is copied first; otherwise the sums
            // would mix blurred and unblurred pixels.
            line.assign(static_cast<std::size_t>(w), 0);
            for (int x = 0; x < w; ++x) {
                line[static_cast<std::size_t>(x)] = qAlpha(row[x]);
            }
            for (int x = 0; x < w; ++x) {
                int sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    // Past the border the edge pixel is repeated, so the divisor stays 2 * radius
                    // + 1. With radius 2, a lone alpha of 255 becomes 51 in five pixels.
                    sum += line[static_cast<std::size_t>(std::clamp(x + k, 0, w - 1))];
                }
                row[x] = qRgba(0, 0, 0, sum / (2 * radius + 1));
            }
        }
        for (int x = 0; x < w; ++x) {
            line.assign(static_cast<std::size_t>(h), 0);
            for (int y = 0; y < h; ++y) {
                line[static_cast<std::size_t>(y)] =
                    qAlpha(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]);
            }
            for (int y = 0; y < h; ++y) {
                int sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    sum += line[static_cast<std::size_t>(std::clamp(y + k, 0, h - 1))];
                }
                reinterpret_cast<QRgb*>(image.scanLine(y))[x] =
                    qRgba(0, 0, 0, sum / (2 * radius + 1));
            }
        }
    }
    return image;
}

void drawSoftShadow(QPainter& painter, const QImage& shapes, const QPointF& offset, int radius,
                    double opacity) {
    // save and restore keep the opacity from reaching whatever is drawn next.
    painter.save();
    painter.setOpacity(opacity);
    // The same softness in logical pixels on a canvas of any density.
    const int deviceRadius = static_cast<int>(std::lround(radius * shapes.devicePixelRatio()));
    painter.drawImage(offset, blurred(shapes, deviceRadius));
    painter.restore();
}
