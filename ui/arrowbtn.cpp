// The triangular arrow button: its geometry, its picture set pixel by pixel by fixed rules (a
// framed polygon region, a filled and outlined polygon, lines that leave their end pixel out) so
// that it looks the same at every size and on every Qt style, and its press and release rules.
#include "ui/arrowbtn.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QtMath>

#include <algorithm>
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
    FillRegion(canvas, FrameOf(*triangleRegion_, FrameWidth, FrameHeight), QColor(clBlack));

    const Triangle offsets = InnerOffsets(direction);
    for (std::size_t i = 0; i < corners_.size(); ++i)
        corners_[i] += offsets[i];

    // A closed polygon: the inside in the button colour, then every edge with the black pen, so
    // that each corner is painted as the start of one edge.
    FillRegion(canvas, PolygonRegion(corners_), buttonColor_);
    DrawLine(canvas, corners_[0], corners_[1], QColor(clBlack));
    DrawLine(canvas, corners_[1], corners_[2], QColor(clBlack));
    DrawLine(canvas, corners_[2], corners_[0], QColor(clBlack));

    DrawBevel(canvas);
}

void TArrowButton::DrawBevel(QPainter& canvas) {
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
