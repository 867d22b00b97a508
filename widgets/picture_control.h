// The picture control of the forms: a picture drawn unscaled at the top-left corner, optionally
// transparent (the colour of the picture's bottom-left pixel is left out), clickable over its
// whole rectangle, transparent pixels included. A windowless child widget; hide it to make an
// invisible template that is never drawn and never clickable but still holds its picture.
// Usable in .ui files as a custom widget; the properties below can be set there. Sizes and
// positions are logical pixels: a picture of a higher device pixel ratio is drawn at its logical
// size, and a picture with an alpha channel is its own transparency mask.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class PictureControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)
    Q_PROPERTY(bool Transparent READ transparent WRITE setTransparent)
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(QPixmap Picture READ picture WRITE setPicture)
    // Loads the picture from a resource path such as ":/board.bmp"; reads back the last path set.
    // On a screen of a device pixel ratio above 1 it loads the companion drawn at twice the
    // resolution instead, ":/board@2x.png", when there is one.
    Q_PROPERTY(QString PictureResource READ pictureResource WRITE setPictureResource)

public:
    explicit PictureControl(QWidget* parent = nullptr);

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    bool transparent() const { return transparent_; }
    void setTransparent(bool transparent);

    // When on, the control takes the size of each picture it is given.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);

    // The picture as given, without the transparency mask; another control can take it over
    // with other.setPicture(control.picture()).
    QPixmap picture() const { return picture_; }
    void setPicture(const QPixmap& picture);

    QString pictureResource() const { return pictureResource_; }
    void setPictureResource(const QString& path);

    // The picture at `path` as a screen of device pixel ratio `ratio` shows it best: the "@2x.png"
    // companion beside it, with a device pixel ratio of 2, when the ratio is above 1 and the
    // companion exists; otherwise the picture itself. Only the one chosen is read.
    static QPixmap PictureForRatio(const QString& path, qreal ratio);

    QSize sizeHint() const override;

    // A click as a left-button press and release inside the control would make it, for the
    // keyboard and for assistive tools.
    void click() { emit clicked(); }

signals:
    // A left-button press and release, both inside the control's rectangle.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void updateShown();

    int tag_ = 0;
    bool transparent_ = false;
    bool autoSize_ = false;
    bool pressed_ = false;
    QPixmap picture_;
    // What paintEvent draws: picture_, or picture_ with its key colour cut out.
    QPixmap shown_;
    QString pictureResource_;
};
