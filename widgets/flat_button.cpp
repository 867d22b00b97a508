// The flat button. QAbstractButton supplies the press, release and hit rules; hover tracking
// comes from Qt::WA_Hover, which repaints on enter and leave.
#include "widgets/flat_button.h"

#include <QPainter>

#include "widgets/form_font.h"
#include "widgets/frame3d.h"

// Painting derives the edge afresh from the button's pressed and hover state, so no state of its
// own has to be kept in step. Height and weight reach the font only through updateFont(), which
// sizeHint() then measures.
FlatButton::FlatButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    updateFont();
}

void FlatButton::setPixelHeight(int pixelHeight) {
    pixelHeight_ = pixelHeight;
    updateFont();
}

void FlatButton::setBold(bool bold) {
    bold_ = bold;
    updateFont();
}

void FlatButton::setTextColor(const QColor& color) {
    textColor_ = color;
    update();
}

QSize FlatButton::sizeHint() const {
    // Measured with the mnemonic flag paintEvent() uses; the extra leaves 4 pixels at each side, 3
    // above and below.
    return fontMetrics().size(Qt::TextShowMnemonic, text()) + QSize(8, 6);
}

void FlatButton::updateFont() {
    setFont(FormFont(pixelHeight_, bold_));
    update();
}

void FlatButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect caption = rect();
    // Tested before hover, since a held button is normally under the mouse too.
    if (isDown()) {
        DrawFrame3D(painter, rect(), BevelShadow, BevelHighlight, 1);
        caption.translate(1, 1);
    } else if (underMouse()) {
        DrawFrame3D(painter, rect(), BevelHighlight, BevelShadow, 1);
    }
    painter.setPen(textColor_);
    painter.drawText(caption, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
