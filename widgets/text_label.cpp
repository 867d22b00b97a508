// The text label; the access-key underline comes from Qt::TextShowMnemonic in drawText.
#include "widgets/text_label.h"

#include <QFontMetrics>
#include <QPainter>

#include "widgets/form_font.h"

namespace {

// Measuring and painting share these flags, so the size from sizeHint() matches what paintEvent()
// draws, access-key "&" left out.
constexpr int TextFlags = Qt::TextSingleLine | Qt::TextShowMnemonic;

} // namespace

TextLabel::TextLabel(QWidget* parent) : QWidget(parent) {
    updateFont();
}

void TextLabel::setText(const QString& text) {
    text_ = text;
    fitToText();
    update();
}

void TextLabel::setAlignment(Qt::Alignment alignment) {
    // Vertical bits are dropped because paintEvent() adds Qt::AlignVCenter itself; a leftover
    // Qt::AlignTop would conflict with it.
    alignment_ = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void TextLabel::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    fitToText();
}

void TextLabel::setPixelHeight(int pixelHeight) {
    pixelHeight_ = pixelHeight;
    updateFont();
}

void TextLabel::setBold(bool bold) {
    bold_ = bold;
    updateFont();
}

void TextLabel::setTextColor(const QColor& color) {
    textColor_ = color;
    update();
}

QSize TextLabel::sizeHint() const {
    return fontMetrics().size(TextFlags, text_);
}

void TextLabel::updateFont() {
    // The font must be set first, as fitToText() measures with the widget's current font metrics.
    setFont(FormFont(pixelHeight_, bold_));
    fitToText();
    update();
}

void TextLabel::fitToText() {
    if (!autoSize_) {
        return;
    }
    const QSize size = sizeHint();
    if (alignment_ & Qt::AlignRight) {
        // QRect::right() is x + width - 1, hence the + 1: from x 10 and width 50 it is 59, so a
        // new width of 30 gives x = 60 - 30 = 30 and right() stays 59.
        setGeometry(geometry().right() + 1 - size.width(), y(), size.width(), size.height());
    } else {
        resize(size);
    }
}

void TextLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(textColor_);
    painter.drawText(rect(), static_cast<int>(alignment_ | Qt::AlignVCenter) | TextFlags, text_);
}
