// Night-blue ground with a soft light behind the emblem, the name in gold and a gold rule.
#include "title_painter.h"

#include "canvas.h"
#include "emblem_painter.h"
#include "metal_painter.h"
#include "noise.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Paints the title picture in layers, later ones over earlier ones: the ground, one soft shadow
// shared by emblem and name, the emblem, the name, then the tagline and the rule. Positions are
// logical units in a 446 x 261 frame at any scale. The name is fitted first, because its shadow
// and the width of the tagline and the rule all follow from its measured box.
constexpr int Width = 446;
constexpr int Height = 261;

// Works out each device pixel from its logical position, so a larger scale brings finer detail
// rather than bigger pixels.
QImage paintGround(int scale) {
    QImage ground = makeCanvas({Width, Height}, scale, QImage::Format_RGB32);
    const Noise clouds(4409);
    for (int row = 0; row < ground.height(); ++row) {
        const double y = logicalAt(row, scale);
        for (int column = 0; column < ground.width(); ++column) {
            const double x = logicalAt(column, scale);
            const double dx = (x - 96.0) / 200.0;
            const double dy = (y - 112.0) / 150.0;
            // The light falls off as a Gaussian around (96, 112): level with the centre at x 296,
            // dx is 1 and 20 percent is left.
            const double glow = std::exp(-(dx * dx + dy * dy) * 1.6);
            const double cloud = clouds.fractal(x / 70.0, y / 70.0, 5, 0.55) - 0.5;
            // Fades to black towards the bottom, where the dialog's black button strip follows.
            const double fade = std::clamp((Height - y) / 70.0, 0.0, 1.0);
            const double r = (8.0 + 34.0 * glow + cloud * 14.0) * fade;
            const double g = (12.0 + 44.0 * glow + cloud * 16.0) * fade;
            const double b = (22.0 + 70.0 * glow + cloud * 22.0) * fade;
            ground.setPixel(column, row,
                            qRgb(std::clamp(int(r), 0, 255), std::clamp(int(g), 0, 255),
                                 std::clamp(int(b), 0, 255)));
        }
    }
    return ground;
}

} // namespace

QImage paintTitle(int scale, const QString& tagline) {
    QImage title = paintGround(scale);
    QPainter painter(&title);
    painter.setRenderHint(QPainter::Antialiasing);

    QImage shadow = makeCanvas({Width, Height}, scale, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    // The largest size at which the name fits between x 160 and the right margin.
    QFont nameFont("C059");
    nameFont.setBold(true);
    nameFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    QPainterPath name;
    for (int size = 60; size > 20; --size) {
        nameFont.setPixelSize(size);
        // addText appends, so each try needs an empty path. The name may be 446 - 160 - 14 = 272
        // wide; if no size fits, 21 stays.
        name = QPainterPath();
        name.addText(0, 0, nameFont, "RONDARA");
        if (name.boundingRect().width() <= Width - 160 - 14) {
            break;
        }
    }
    const QRectF measured = name.boundingRect();
    // Puts the left edge of the ink, not the text origin, at x 160, and the baseline at y 146.
    name.translate(160 - measured.left(), 146);
    const QRectF box = name.boundingRect();
    {
        // The inner block ends this painter before the layer is used for the shadow.
        QPainter shade(&shadow);
        shade.setRenderHint(QPainter::Antialiasing);
        shade.setPen(Qt::NoPen);
        shade.setBrush(Qt::black);
        shade.drawPath(name);
        shade.drawEllipse(QPointF(88, 112), 66, 66);
    }
    drawSoftShadow(painter, shadow, QPointF(4, 5), 4, 0.9);

    paintEmblem(painter, QPointF(88, 112), 64.0);

    // Pale and dark copies, shifted up-left and down-right, show as thin rims once the gold covers
    // the middle.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 244, 200));
    painter.drawPath(name.translated(-1.0, -1.0));
    painter.setBrush(QColor(58, 34, 6));
    painter.drawPath(name.translated(1.2, 1.2));
    QLinearGradient gold(box.topLeft(), box.bottomLeft());
    gold.setColorAt(0.0, QColor(255, 230, 146));
    gold.setColorAt(0.46, QColor(216, 164, 62));
    gold.setColorAt(0.54, QColor(168, 112, 30));
    gold.setColorAt(1.0, QColor(232, 186, 92));
    painter.setBrush(gold);
    painter.drawPath(name);

    QFont tagFont("Nimbus Sans");
    tagFont.setPixelSize(10);
    tagFont.setBold(true);
    // The letters close up from 3.0 in steps of 0.25 until the tagline is no wider than the name;
    // 0.25 is the tightest tried.
    for (double spacing = 3.0; spacing > 0.0; spacing -= 0.25) {
        tagFont.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        if (QFontMetricsF(tagFont).horizontalAdvance(tagline) <= box.right() - 160) {
            break;
        }
    }
    painter.setFont(tagFont);
    painter.setPen(QColor(170, 186, 210));
    painter.drawText(QRectF(160, box.top() - 26, box.right() - 160, 16),
                     Qt::AlignLeft | Qt::AlignVCenter, tagline);

    QLinearGradient rule(QPointF(160, 0), QPointF(box.right(), 0));
    rule.setColorAt(0.0, QColor(220, 176, 84));
    // The same colour with alpha 0, so the rule fades out without changing hue.
    rule.setColorAt(1.0, QColor(220, 176, 84, 0));
    painter.setPen(QPen(QBrush(rule), 1.5));
    painter.drawLine(QPointF(160, 158.5), QPointF(box.right(), 158.5));
    painter.end();
    return title;
}
