// TArrowButton: the small triangular push button beside the board's ring. It has no native window:
// it paints on top of its parent's picture, and only inside its outer triangle, so the picture
// shows around it. A black frame, a smaller triangle in the button colour and three bevel lines
// make it look raised, or sunk while it is held. Only a left-button press inside the triangle of
// the last paint counts; the release completes a click when it lies within the control's rectangle.
// Forms made with Qt Designer use it as a custom widget (header "ui/arrowbtn.h") and set its
// Direction and ButtonColor properties by name. Sizes, corners and the hit test are in logical
// pixels; on a high-density screen the control paints at the screen's resolution.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

class QMouseEvent;
class QPaintEvent;
class QPainter;

class TArrowButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor ButtonColor READ ButtonColor WRITE setButtonColor)
    Q_PROPERTY(TButtonDirection Direction READ Direction WRITE setDirection)

public:
    // The order is part of the form files' vocabulary: left comes before down.
    enum TButtonDirection : std::uint8_t { arwUP, arwRIGHT, arwLEFT, arwDOWN };
    Q_ENUM(TButtonDirection)

    using Triangle = std::array<QPoint, 3>;

    // 33 x 33 pixels, pointing up, teal, released, not yet painted.
    explicit TArrowButton(QWidget* parent = nullptr);

    TButtonDirection Direction() const { return direction_; }
    QColor ButtonColor() const { return buttonColor_; }
    // Both schedule a repaint only when the value changes. The names follow Qt's "set" rule so
    // that forms compiled by uic can call them.
    void setDirection(TButtonDirection direction);
    void setButtonColor(const QColor& color);

    // True from an accepted press to the next left-button release.
    bool Pressed() const { return pressed_; }
    // The inner triangle of the last paint, along which the bevel is drawn.
    const Triangle& Corners() const { return corners_; }
    // The outer triangle of the last paint, which the press is tested against; none before the
    // first paint. It holds the pixels (x, y) whose point lies inside the triangle, with the points
    // on its right and bottom edges left out, as polygon regions of the classic desktop APIs do.
    const std::optional<QRegion>& TriangleRegion() const { return triangleRegion_; }

    // The outer triangle for a control of `size`, keeping a 3-pixel margin; halves drop the
    // remainder.
    static Triangle OuterCorners(TButtonDirection direction, QSize size);
    // What is added to each outer corner to reach the inner triangle.
    static Triangle InnerOffsets(TButtonDirection direction);

    // A completed click as a press inside the triangle and a release would make it, for the
    // keyboard and for assistive tools; the button keeps its released look.
    void Click() { emit OnClick(this); }

signals:
    // A completed click: accepted press, then a left-button release inside the rectangle.
    void OnClick(TArrowButton* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The second press of a double click arrives as a double-click event; it is an ordinary press.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // Rebuilds TriangleRegion and draws the whole control with the painter of its direction.
    virtual void Paint(QPainter& canvas);
    // Draws the three bevel lines along Corners in the look of the current Pressed state.
    virtual void DrawBevel(QPainter& canvas);
    void PaintUp(QPainter& canvas);
    void PaintRight(QPainter& canvas);
    void PaintLeft(QPainter& canvas);
    void PaintDown(QPainter& canvas);
    void FreeRegion();

private:
    void PaintTriangle(QPainter& canvas, TButtonDirection direction);
    // The frame and the inner triangle as smooth outlines, for surfaces of more than one device
    // pixel per pixel; `outer` is the outer triangle, Corners already the inner one.
    void PaintOutlines(QPainter& canvas, const Triangle& outer);

    TButtonDirection direction_ = arwUP;
    QColor buttonColor_;
    bool pressed_ = false;
    Triangle corners_{};
    std::optional<QRegion> triangleRegion_;
};

using TButtonDirection = TArrowButton::TButtonDirection;
