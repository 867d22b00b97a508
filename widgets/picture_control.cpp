// The picture control: the key-colour mask is built once whenever the picture or the
// transparency changes, never while painting.
#include "widgets/picture_control.h"

#include <QBitmap>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr qreal DenseRatio = 2.0;

QSize logicalSize(const QPixmap& picture) {
    return picture.deviceIndependentSize().toSize();
}

} // namespace

PictureControl::PictureControl(QWidget* parent) : QWidget(parent) {}

void PictureControl::setTransparent(bool transparent) {
    if (transparent != transparent_) {
        transparent_ = transparent;
        updateShown();
    }
}

void PictureControl::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    if (autoSize_ && !picture_.isNull()) {
        resize(logicalSize(picture_));
    }
}

void PictureControl::setPicture(const QPixmap& picture) {
    picture_ = picture;
    updateShown();
    if (autoSize_ && !picture_.isNull()) {
        resize(logicalSize(picture_));
    }
    updateGeometry();
}

void PictureControl::setPictureResource(const QString& path) {
    pictureResource_ = path;
    setPicture(PictureForRatio(path, devicePixelRatioF()));
}

QPixmap PictureControl::PictureForRatio(const QString& path, qreal ratio) {
    // On a 96-dpi screen nothing but the picture itself is touched, not even the file system.
    if (ratio > 1.0) {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        const QString dense = (dot < 0 ? path : path.left(dot)) + QStringLiteral("@2x.png");
        if (QFile::exists(dense)) {
            QPixmap picture(dense);
            if (!picture.isNull()) {
                picture.setDevicePixelRatio(DenseRatio);
                return picture;
            }
        }
    }
    return QPixmap(path);
}

QSize PictureControl::sizeHint() const {
    return picture_.isNull() ? QWidget::sizeHint() : logicalSize(picture_);
}

void PictureControl::updateShown() {
    shown_ = picture_;
    // A picture with alpha already leaves out what the key colour would: its companion at 96 dpi
    // has the key colour exactly where it is transparent.
    if (transparent_ && !picture_.isNull() && !picture_.hasAlphaChannel()) {
        const QImage image = picture_.toImage();
        const QColor key = image.pixelColor(0, image.height() - 1);
        shown_.setMask(picture_.createMaskFromColor(key, Qt::MaskInColor));
    }
    update();
}

void PictureControl::paintEvent(QPaintEvent*) {
    if (!shown_.isNull()) {
        QPainter painter(this);
        // Where the picture's ratio differs from the screen's (a 2x picture at 150 %), it is
        // scaled smoothly rather than by dropping pixels.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(0, 0, shown_);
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
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}
