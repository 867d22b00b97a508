// The forms' panel: a face of its own colour (black unless set), an outer raised and an inner
// lowered bevel of BevelWidth pixels each (2 unless set; 0 for none), and its text centred in
// "MS Sans Serif" at PixelHeight. Usable in .ui files as a custom widget; as a container for
// other controls too.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class BevelPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QColor FaceColor READ faceColor WRITE setFaceColor)
    Q_PROPERTY(int BevelWidth READ bevelWidth WRITE setBevelWidth)
    Q_PROPERTY(int PixelHeight READ pixelHeight WRITE setPixelHeight)
    Q_PROPERTY(bool Bold READ bold WRITE setBold)
    Q_PROPERTY(QColor TextColor READ textColor WRITE setTextColor)

public:
    explicit BevelPanel(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);

    QColor faceColor() const { return faceColor_; }
    void setFaceColor(const QColor& color);

    int bevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int width);

    int pixelHeight() const { return pixelHeight_; }
    void setPixelHeight(int pixelHeight);
    bool bold() const { return bold_; }
    void setBold(bool bold);

    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateFont();

    QString text_;
    QColor faceColor_ = Qt::black;
    int bevelWidth_ = 2;
    int pixelHeight_ = 11;
    bool bold_ = false;
    QColor textColor_ = Qt::black;
};
