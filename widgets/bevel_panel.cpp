// The panel: bevels first, then the face, then the text.
#include "widgets/bevel_panel.h"

#include <QPainter>

#include "widgets/form_font.h"
#include "widgets/frame3d.h"

// Each setter stores its value and schedules a repaint, and a change of height or weight rebuilds
// the font first through updateFont(). Since WA_OpaquePaintEvent stops Qt from erasing the
// background, paintEvent() has to cover the whole widget itself.
BevelPanel::BevelPanel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    updateFont();
}

void BevelPanel::setText(const QString& text) {
    text_ = text;
    update();
}

void BevelPanel::setFaceColor(const QColor& color) {
    faceColor_ = color;
    update();
}

void BevelPanel::setBevelWidth(int width) {
    bevelWidth_ = width;
    update();
}

void BevelPanel::setPixelHeight(int pixelHeight) {
    pixelHeight_ = pixelHeight;
    updateFont();
}

void BevelPanel::setBold(bool bold) {
    bold_ = bold;
    updateFont();
}

void BevelPanel::setTextColor(const QColor& color) {
    textColor_ = color;
    update();
}

void BevelPanel::updateFont() {
    setFont(FormFont(pixelHeight_, bold_));
    update();
}

void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Each call returns what its rings leave, so the second bevel nests inside the first: at width
    // 2, a 100 x 40 panel keeps a 92 x 32 face.
    QRect face = DrawFrame3D(painter, rect(), BevelHighlight, BevelShadow, bevelWidth_);
    face = DrawFrame3D(painter, face, BevelShadow, BevelHighlight, bevelWidth_);
    painter.fillRect(face, faceColor_);
    painter.setPen(textColor_);
    painter.drawText(face, Qt::AlignCenter | Qt::TextSingleLine, text_);
}
