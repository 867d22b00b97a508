// The forms' text label: transparent (the parent shows around the letters), one line, vertically
// centred, left or right aligned, clipped at its edges, fixed or sized to its text. An "&" is not
// shown and underlines the next character; "&&" shows one "&". The font is "MS Sans Serif" at
// PixelHeight, regular or Bold. Usable in .ui files as a custom widget.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class TextLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    // Only the horizontal part counts: Qt::AlignLeft or Qt::AlignRight.
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(int PixelHeight READ pixelHeight WRITE setPixelHeight)
    Q_PROPERTY(bool Bold READ bold WRITE setBold)
    Q_PROPERTY(QColor TextColor READ textColor WRITE setTextColor)

public:
    explicit TextLabel(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);

    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);

    // When on (the default), the label takes the size of its text; a right-aligned label keeps
    // its right edge where it is.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);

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
    void fitToText();
    void updateFont();

    QString text_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool autoSize_ = true;
    int pixelHeight_ = 11;
    bool bold_ = false;
    QColor textColor_ = Qt::black;
};
