// The triangular arrow button: its geometry, its picture set pixel by pixel by fixed rules (a
// framed polygon region, a filled and outlined polygon, lines that leave their end pixel out) so
// that it looks the same at every size and on every Qt style, and its press and release rules.
// On a high-density screen the same shapes are drawn as smooth outlines at the screen's own
// resolution, covering what the pixels of those rules cover.
#include "ui/arrowbtn.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QPolygonF>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr QRgb clBlack = qRgb(0, 0, 0);
constexpr QRgb clWhite = qRgb(255, 255, 255);
constexpr QRgb clTeal = qRgb(0, 128, 128);

// Width and height of the black frame around the outer triangle.
constexpr int FrameWidth = 2;
constexpr int FrameHeight = 2;

int FloorDiv(int numerator, int denominator) {
    const int quotient = numerator / denominator;
    return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}

void SetPixel(QPainter& canvas, QPoint pixel, const QColor& color) {
    canvas.fillRect(QRect(pixel, QSize(1, 1)), color);
}

// A straight line as a move-to and line-to pair draws it: every pixel from `from` towards `to`,
// one per step along the longer axis, the end pixel itself left unpainted. The shorter axis is
// rounded to the nearest pixel, halves upwards.
void DrawLine(QPainter& canvas, QPoint from, QPoint to, const QColor& color) {
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    for (int step = 0; step < steps; ++step) {
        const QPoint offset(FloorDiv(2 * dx * step + steps, 2 * steps),
                            FloorDiv(2 * dy * step + steps, 2 * steps));
        SetPixel(canvas, from + offset, color);
    }
}

void FillRegion(QPainter& canvas, const QRegion& region, const QColor& color) {
    for (const QRect& rect : region)
        canvas.fillRect(rect, color);
}

// The pixels of `region` that lie within `width` pixels of its outside horizontally or `height`
// pixels vertically: the region less the part that survives shifting it both ways on both axes.
QRegion FrameOf(const QRegion& region, int width, int height) {
    const QRegion kept = region.translated(-width, 0) & region.translated(width, 0) &
                         region.translated(0, -height) & region.translated(0, height);
    return region - kept;
}

QRegion PolygonRegion(const TArrowButton::Triangle& corners) {
    return QRegion(QPolygon({corners[0], corners[1], corners[2]}), Qt::OddEvenFill);
}

// More than one device pixel per logical pixel: the surface can show finer detail than the pixel
// rules make.
bool DenseSurface(const QPainter& canvas) {
    const QTransform transform = canvas.deviceTransform();
    return std::hypot(transform.m11(), transform.m12()) > 1.0;
}

// The pixel rules paint pixel (x, y) for a point (x, y), and a pixel covers the square from its
// point to (x + 1, y + 1): in outlines the same place is the point moved by half a pixel.
QPolygonF Outline(const TArrowButton::Triangle& corners) {
    QPolygonF outline;
    for (const QPoint& corner : corners)
        outline << QPointF(corner) + QPointF(0.5, 0.5);
    return outline;
}

// The triangle less its frame: every edge moved inwards by as much as the frame reaches across
// it, which for a frame `width` pixels across and `height` pixels down is the larger of the two
// measured along the edge's normal.
QPolygonF Inset(const QPolygonF& triangle, qreal width, qreal height) {
    const QPointF centre = (triangle[0] + triangle[1] + triangle[2]) / 3.0;
    std::array<QLineF, 3> edges;
    for (int i = 0; i < 3; ++i) {
        QLineF edge(triangle[i], triangle[(i + 1) % 3]);
        QPointF normal(edge.dy(), -edge.dx());
        normal /= std::hypot(normal.x(), normal.y());
        if (QPointF::dotProduct(normal, centre - edge.p1()) < 0)
            normal = -normal;
        const qreal depth = std::max(width * std::abs(normal.x()), height * std::abs(normal.y()));
        edges[static_cast<std::size_t>(i)] = edge.translated(normal * depth);
    }
    QPolygonF inset;
    for (int i = 0; i < 3; ++i) {
        QPointF corner;
        edges[static_cast<std::size_t>((i + 2) % 3)].intersects(edges[static_cast<std::size_t>(i)],
                                                                &corner);
        inset << corner;
    }
    return inset;
}

QPen LinePen(const QColor& color) {
    return QPen(color, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

// The pixel under the cursor, in the control's coordinates.
QPoint PixelAt(const QMouseEvent& event) {
    const QPointF position = event.position();
    return QPoint(qFloor(position.x()), qFloor(position.y()));
}

} // namespace

TArrowButton::TArrowButton(QWidget* parent) : QWidget(parent), buttonColor_(clTeal) {
    // Only the triangle is drawn; the parent's picture must show through everywhere else.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    resize(33, 33);
}

void TArrowButton::setDirection(TButtonDirection direction) {
    if (direction == direction_)
        return;
    direction_ = direction;
    update();
}

void TArrowButton::setButtonColor(const QColor& color) {
    // Compared as the 32-bit colour value, the way the form files store it.
    if (color.rgba() == buttonColor_.rgba())
        return;
    buttonColor_ = color;
    update();
}

TArrowButton::Triangle TArrowButton::OuterCorners(TButtonDirection direction, QSize size) {
    const int w = size.width();
    const int h = size.height();
    switch (direction) {
    case arwUP:
        return {{{w / 2, 3}, {w - 3, h - 3}, {3, h - 3}}};
    case arwRIGHT:
        return {{{3, 3}, {w - 3, h / 2}, {3, h - 3}}};
    case arwLEFT:
        return {{{w - 3, 3}, {w - 3, h - 3}, {3, h / 2}}};
    case arwDOWN:
        return {{{w - 3, 3}, {w / 2, h - 3}, {3, 3}}};
    }
    return {};
}

TArrowButton::Triangle TArrowButton::InnerOffsets(TButtonDirection direction) {
    switch (direction) {
    case arwUP:
        return {{{0, 3}, {-4, -2}, {3, -2}}};
    case arwRIGHT:
        return {{{2, 3}, {-3, 0}, {2, -3}}};
    case arwLEFT:
        return {{{-2, 3}, {-2, -2}, {3, 0}}};
    case arwDOWN:
        return {{{-3, 2}, {0, -3}, {2, 2}}};
    }
    return {};
}

void TArrowButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter canvas(this);
    Paint(canvas);
}

void TArrowButton::Paint(QPainter& canvas) {
    FreeRegion();
    switch (direction_) {
    case arwUP:
        PaintUp(canvas);
        break;
    case arwRIGHT:
        PaintRight(canvas);
        break;
    case arwLEFT:
        PaintLeft(canvas);
        break;
    case arwDOWN:
        PaintDown(canvas);
        break;
    }
}

void TArrowButton::PaintUp(QPainter& canvas) {
    PaintTriangle(canvas, arwUP);
}

void TArrowButton::PaintRight(QPainter& canvas) {
    PaintTriangle(canvas, arwRIGHT);
}

void TArrowButton::PaintLeft(QPainter& canvas) {
    PaintTriangle(canvas, arwLEFT);
}

void TArrowButton::PaintDown(QPainter& canvas) {
    PaintTriangle(canvas, arwDOWN);
}

void TArrowButton::PaintTriangle(QPainter& canvas, TButtonDirection direction) {
    corners_ = OuterCorners(direction, size());
    triangleRegion_ = PolygonRegion(corners_);
    const Triangle outer = corners_;
    const Triangle offsets = InnerOffsets(direction);
    for (std::size_t i = 0; i < corners_.size(); ++i)
        corners_[i] += offsets[i];

    if (DenseSurface(canvas)) {
        PaintOutlines(canvas, outer);
        DrawBevel(canvas);
        return;
    }

    FillRegion(canvas, FrameOf(*triangleRegion_, FrameWidth, FrameHeight), QColor(clBlack));

    // A closed polygon: the inside in the button colour, then every edge with the black pen, so
    // that each corner is painted as the start of one edge.
    FillRegion(canvas, PolygonRegion(corners_), buttonColor_);
    DrawLine(canvas, corners_[0], corners_[1], QColor(clBlack));
    DrawLine(canvas, corners_[1], corners_[2], QColor(clBlack));
    DrawLine(canvas, corners_[2], corners_[0], QColor(clBlack));

    DrawBevel(canvas);
}

void TArrowButton::PaintOutlines(QPainter& canvas, const Triangle& outer) {
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    const QPolygonF outline = Outline(outer);
    QPainterPath frame;
    frame.setFillRule(Qt::OddEvenFill);
    frame.addPolygon(outline);
    frame.addPolygon(Inset(outline, FrameWidth, FrameHeight));
    canvas.fillPath(frame, QColor(clBlack));
    canvas.setPen(LinePen(QColor(clBlack)));
    canvas.setBrush(buttonColor_);
    canvas.drawPolygon(Outline(corners_));
    canvas.restore();
}

void TArrowButton::DrawBevel(QPainter& canvas) {
    if (DenseSurface(canvas)) {
        const QPolygonF inner = Outline(corners_);
        // Two edges in one stroke, so that they meet in a clean corner.
        const QPolygonF firstTwo{inner[0], inner[1], inner[2]};
        canvas.save();
        canvas.setRenderHint(QPainter::Antialiasing);
        canvas.setBrush(Qt::NoBrush);
        canvas.setPen(LinePen(pressed_ ? buttonColor_ : QColor(clBlack)));
        canvas.drawPolyline(firstTwo);
        canvas.setPen(LinePen(QColor(pressed_ ? clBlack : clWhite)));
        canvas.drawLine(inner[0], inner[2]);
        canvas.restore();
        return;
    }
    if (!pressed_) {
        DrawLine(canvas, corners_[0], corners_[1], QColor(clBlack));
        DrawLine(canvas, corners_[1], corners_[2], QColor(clBlack));
        DrawLine(canvas, corners_[0], corners_[2], QColor(clWhite));
    } else {
        DrawLine(canvas, corners_[0], corners_[2], QColor(clBlack));
        DrawLine(canvas, corners_[0], corners_[1], buttonColor_);
        DrawLine(canvas, corners_[1], corners_[2], buttonColor_);
    }
}

void TArrowButton::FreeRegion() {
    triangleRegion_.reset();
}

// Qt paints only from paintEvent, so the new bevel is shown by repainting the control at once
// instead of drawing the three lines over the old picture. Both looks set exactly the same pixels,
// so the result is the old picture with the other bevel on top (TriangleRegion is made anew too,
// which changes it only when the size or direction changed since the last paint). Qt grabs the
// mouse for the widget under a press by itself, so the release arrives here wherever it happens.
// Presses of the other buttons are taken and have no effect, so they do not reach the parent
// either.
void TArrowButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (!triangleRegion_ || !triangleRegion_->contains(PixelAt(*event)))
        return;
    pressed_ = true;
    repaint();
}

void TArrowButton::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void TArrowButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    repaint();
    if (rect().contains(PixelAt(*event)))
        emit OnClick(this);
}
