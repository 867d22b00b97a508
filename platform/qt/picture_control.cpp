// The picture control: the key-colour mask is built once whenever the picture or the
// transparency changes, never while painting.
#include "platform/qt/picture_control.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

// Paints a pixmap at its top left corner, optionally with one colour cut out, and reports clicks
// like a button. The picture as set stays in picture_, while updateShown derives from it the copy
// that paintEvent draws.
PictureControl::PictureControl(QWidget* parent) : QWidget(parent) {}

void PictureControl::setTransparent(bool transparent) {
    if (transparent != transparent_) {
        transparent_ = transparent;
        updateShown();
    }
}

void PictureControl::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    // A null picture, or switching auto-size off, leaves the widget's size as it is.
    if (autoSize_ && !picture_.isNull()) {
        resize(picture_.size());
    }
}

void PictureControl::setPicture(const QPixmap& picture) {
    picture_ = picture;
    updateShown();
    if (autoSize_ && !picture_.isNull()) {
        resize(picture_.size());
    }
    updateGeometry();
}

void PictureControl::setPictureResource(const QString& path) {
    pictureResource_ = path;
    // A path that cannot be loaded yields a null pixmap, so nothing is painted.
    setPicture(QPixmap(path));
}

QSize PictureControl::sizeHint() const {
    return picture_.isNull() ? QWidget::sizeHint() : picture_.size();
}

void PictureControl::updateShown() {
    shown_ = picture_;
    if (transparent_ && !picture_.isNull()) {
        const QImage image = picture_.toImage();
        // The bottom left pixel sets the key colour: (0, 31) in a picture 32 high. Every pixel of
        // exactly that colour turns transparent, wherever it lies.
        const QColor key = image.pixelColor(0, image.height() - 1);
        shown_.setMask(picture_.createMaskFromColor(key, Qt::MaskInColor));
    }
    update();
}

void PictureControl::paintEvent(QPaintEvent*) {
    if (!shown_.isNull()) {
        QPainter(this).drawPixmap(0, 0, shown_);
    }
}

void PictureControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
    }
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        return;
    }
    // Cleared before the position check, so releasing outside the control cancels the click.
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}
