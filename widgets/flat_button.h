// The forms' flat push button: no frame or face while the mouse is elsewhere (the parent shows
// through, only the caption is drawn), a raised one-pixel edge while the mouse is over it, a
// sunken one while it is held. It never takes the keyboard focus; clicked() comes only from a
// left press and release both on the button. Caption in "MS Sans Serif" at PixelHeight.
// Usable in .ui files as a custom widget.
#pragma once

#include <QAbstractButton>
#include <QColor>

class FlatButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(int PixelHeight READ pixelHeight WRITE setPixelHeight)
    Q_PROPERTY(bool Bold READ bold WRITE setBold)
    Q_PROPERTY(QColor TextColor READ textColor WRITE setTextColor)

public:
    explicit FlatButton(QWidget* parent = nullptr);

    int pixelHeight() const { return pixelHeight_; }
    void setPixelHeight(int pixelHeight);
    bool bold() const { return bold_; }
    void setBold(bool bold);

    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateFont();

    int pixelHeight_ = 11;
    bool bold_ = false;
    QColor textColor_ = Qt::black;
};
