// Wood grain from warped bands and fine fibres; plaques are separate pieces of wood with their
// own grain, raised by a chamfer and a shadow; slots and numbers are cut into the wood.
#include "highscore_painter.h"

#include "canvas.h"
#include "metal_painter.h"
#include "noise.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Width = 441;
constexpr int Height = 345;
const QColor Ink(72, 40, 16);

// Light maple: warm bands warped by broad noise, with fine dark fibres along the grain.
QImage woodTexture(std::uint32_t seed, int scale) {
    QImage wood = makeCanvas({Width, Height}, scale, QImage::Format_RGB32);
    const Noise warp(seed);
    const Noise fibres(seed + 1);
    const Noise knots(seed + 2);
    for (int row = 0; row < wood.height(); ++row) {
        const double y = logicalAt(row, scale);
        for (int column = 0; column < wood.width(); ++column) {
            const double x = logicalAt(column, scale);
            const double bend = warp.fractal(x / 260.0, y / 45.0, 4, 0.5);
            const double band = 0.5 + 0.5 * std::sin(y * 0.23 + bend * 16.0);
            const double ring = std::pow(band, 4.0);
            // Thin late-wood lines between the broad bands.
            const double line = std::pow(0.5 + 0.5 * std::sin(y * 0.9 + bend * 40.0), 14.0);
            const double fibre = fibres.fractal(x / 90.0, y / 0.9, 3, 0.5) - 0.5;
            const double tone = knots.fractal(x / 160.0, y / 90.0, 3, 0.5) - 0.5;
            const double shade = 1.0 - 0.2 * ring - 0.12 * line - 0.3 * fibre + 0.12 * tone;
            wood.setPixel(column, row,
                          qRgb(std::clamp(int(228 * shade), 0, 255),
                               std::clamp(int(186 * shade), 0, 255),
                               std::clamp(int(128 * shade), 0, 255)));
        }
    }
    return wood;
}

QPainterPath roundedRect(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A piece of wood: its grain, a bright chamfer towards the light and a dark one away from it.
void drawWood(QPainter& painter, const QPainterPath& outline, const QImage& grain) {
    painter.save();
    painter.setClipPath(outline);
    painter.drawImage(0, 0, grain);
    painter.restore();
    const QRectF box = outline.boundingRect();
    QLinearGradient edge(box.topLeft(), box.bottomRight());
    edge.setColorAt(0.0, QColor(255, 240, 210, 200));
    edge.setColorAt(0.5, QColor(255, 240, 210, 0));
    edge.setColorAt(0.5, QColor(60, 30, 8, 0));
    edge.setColorAt(1.0, QColor(60, 30, 8, 200));
    painter.setPen(Qt::NoPen);
    painter.setBrush(edge);
    painter.drawPath(outline.subtracted(shrunkPath(outline, 2.0)));
}

// A hole cut into the wood: its chamfer dark on the upper and left sides, which face away from
// the light, and bright on the lower and right sides.
void drawCut(QPainter& painter, const QRectF& rect, const QColor& floor) {
    constexpr double Bevel = 3.0;
    const QRectF outer = rect.adjusted(-Bevel, -Bevel, Bevel, Bevel);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(96, 60, 26));
    painter.drawPolygon(QPolygonF{outer.topLeft(), outer.topRight(), rect.topRight(),
                                  rect.topLeft(), rect.bottomLeft(), outer.bottomLeft()});
    painter.setBrush(QColor(250, 228, 188));
    painter.drawPolygon(QPolygonF{outer.bottomRight(), outer.bottomLeft(), rect.bottomLeft(),
                                  rect.bottomRight(), rect.topRight(), outer.topRight()});
    painter.setBrush(floor);
    painter.drawRect(rect);
}

// Engraved lettering: a light lower edge where the cut catches the light, then the dark ink.
void drawEngraved(QPainter& painter, const QPainterPath& text) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 230, 196));
    painter.drawPath(text.translated(0.9, 1.0));
    painter.setBrush(QColor(40, 20, 6));
    painter.drawPath(text.translated(-0.5, -0.6));
    painter.setBrush(Ink);
    painter.drawPath(text);
}

QPainterPath centredText(const QString& text, const QFont& font, const QPointF& centre) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    return path.translated(centre - box.center());
}

} // namespace

QImage paintHighscore(int scale) {
    QImage picture = makeCanvas({Width, Height}, scale, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    const QPainterPath board = roundedRect(QRectF(10, 20, 417, 318), 9);
    drawWood(painter, board, woodTexture(5501, scale));

    // Raised plaques: the two button tabs and the ten number tabs.
    const QImage plaqueGrain = woodTexture(6607, scale);
    std::vector<QPainterPath> plaques{roundedRect(QRectF(14, 25, 47, 45), 5),
                                      roundedRect(QRectF(377, 25, 46, 45), 5)};
    for (const QRect& slot : HighscoreSlots) {
        const double middle = slot.center().y() + 0.5;
        plaques.push_back(roundedRect(QRectF(17, middle - 15, 58, 30), 5));
        plaques.push_back(roundedRect(QRectF(362, middle - 15, 58, 30), 5));
    }
    QImage shadow = makeCanvas({Width, Height}, scale, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter shade(&shadow);
        shade.setRenderHint(QPainter::Antialiasing);
        shade.setPen(Qt::NoPen);
        shade.setBrush(Qt::black);
        for (const QPainterPath& plaque : plaques) {
            shade.drawPath(plaque);
        }
    }
    painter.save();
    painter.setClipPath(board);
    drawSoftShadow(painter, shadow, QPointF(2, 3), 2, 0.55);
    painter.restore();
    for (const QPainterPath& plaque : plaques) {
        drawWood(painter, plaque, plaqueGrain);
    }

    QFont titleFont("C059");
    titleFont.setBold(true);
    titleFont.setItalic(true);
    titleFont.setPixelSize(40);
    drawEngraved(painter, centredText("Highscore", titleFont, QPointF(220, 46)));

    QFont numberFont("C059");
    numberFont.setBold(true);
    numberFont.setPixelSize(21);
    for (int rank = 0; rank < 5; ++rank) {
        const QRect& slot = HighscoreSlots[static_cast<std::size_t>(rank)];
        drawCut(painter, QRectF(slot.left(), slot.top(), slot.width(), slot.height()),
                QColor(0, 0, 0));
        const double middle = slot.center().y() + 0.5;
        const QString number = QString::number(rank + 1);
        drawEngraved(painter, centredText(number, numberFont, QPointF(46, middle)));
        drawEngraved(painter, centredText(number, numberFont, QPointF(391, middle)));
    }
    painter.end();
    return picture;
}
