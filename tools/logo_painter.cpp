// The emblem at the left, the name in gold beside it, a fine rule and the studio line below.
#include "logo_painter.h"

#include "canvas.h"
#include "emblem_painter.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QImage paintLogo(int scale) {
    // The 96-dpi picture marks what the board shows through with black; the denser ones with
    // alpha, so that the anti-aliased edges blend into the board instead of into black.
    const bool opaque = scale == 1;
    QImage logo = makeCanvas({200, 73}, scale,
                             opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    const QRgb ground = opaque ? qRgb(0, 0, 0) : qRgba(0, 0, 0, 0);
    logo.fill(ground);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    paintEmblem(painter, QPointF(34, 45), 24.0);

    QFont nameFont("C059");
    nameFont.setBold(true);
    nameFont.setPixelSize(27);
    nameFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    QPainterPath name;
    name.addText(68, 50, nameFont, "Rondara");
    const QRectF box = name.boundingRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 42, 10));
    painter.drawPath(name.translated(1.0, 1.0));
    QLinearGradient gold(box.topLeft(), box.bottomLeft());
    gold.setColorAt(0.0, QColor(255, 232, 150));
    gold.setColorAt(0.5, QColor(214, 162, 62));
    gold.setColorAt(1.0, QColor(176, 120, 38));
    painter.setBrush(gold);
    painter.drawPath(name);

    painter.setPen(QPen(QColor(150, 118, 60), 1.0));
    painter.drawLine(QPointF(69, 56.5), QPointF(192, 56.5));
    QFont studioFont("Nimbus Sans");
    studioFont.setPixelSize(9);
    studioFont.setBold(true);
    studioFont.setLetterSpacing(QFont::AbsoluteSpacing, 2.2);
    painter.setFont(studioFont);
    painter.setPen(QColor(176, 186, 200));
    painter.drawText(QRectF(68, 58, 126, 12), Qt::AlignHCenter | Qt::AlignVCenter, "SPIELESTUDIO");
    painter.end();

    // The caption line shows through the top rows; nothing may reach into them.
    for (int y = 0; y < 15 * scale; ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            logo.setPixel(x, y, ground);
        }
    }
    return logo;
}
