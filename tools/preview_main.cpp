// rondara_preview RESOURCES_DIR OUT.png: lays the stored pictures out as the game shows them (the
// board with a ball in every place, the counters, the arrow buttons and the logo; the program
// information and highscore dialogs; cursor and icon enlarged) into one picture for a look.
#include "board_layout.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>

#include <cstdio>

namespace {

// Ends the program with status 1 when the picture cannot be read, so callers use the result
// unchecked. The conversion to ARGB32 gives drawTransparent real colours and an alpha channel to
// write to, whatever the file held.
QImage load(const QDir& folder, const QString& name) {
    QImage image(folder.filePath(name));
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(folder.filePath(name)));
        std::exit(1);
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Draws `picture` leaving out the colour of its bottom-left pixel, as the window's images do.
void drawTransparent(QPainter& painter, int left, int top, QImage picture) {
    // The key is read before the loop because the loop clears that very pixel as well. The picture
    // is passed by value, so the caller's copy keeps its colours and can be drawn again for the
    // next ball.
    const QRgb key = picture.pixel(0, picture.height() - 1);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) == key) {
                picture.setPixel(x, y, qRgba(0, 0, 0, 0));
            }
        }
    }
    painter.drawImage(left, top, picture);
}

QFont sansSerif(int pixels, bool bold) {
    QFont font("Liberation Sans");
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void drawLabel(QPainter& painter, int left, int top, const QString& text) {
    painter.setFont(sansSerif(11, true));
    painter.setPen(Qt::white);
    painter.drawText(QRect(left, top, 200, 13), Qt::AlignLeft | Qt::AlignVCenter, text);
}

// The edges use the rectangle's own last row and column, so nothing is drawn outside it. Grey
// comes after white and therefore wins the two corners they share.
void drawCounter(QPainter& painter, const QRect& rect, const QString& text) {
    painter.fillRect(rect, Qt::black);
    painter.setPen(QColor(255, 255, 255));
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.setFont(sansSerif(19, true));
    painter.setPen(QColor(255, 0, 0));
    painter.drawText(rect, Qt::AlignCenter, text);
}

// The points are relative to the button's top left corner, hence the translate, which restore
// undoes. In both inner triangles the points are ordered so that the line from the first to the
// last is the edge to be lit: the left side of the right arrow, the upper slope of the left one.
void drawArrow(QPainter& painter, const QRect& at, bool right) {
    const QPolygon outer = right ? QPolygon({QPoint(3, 3), QPoint(30, 16), QPoint(3, 30)})
                                 : QPolygon({QPoint(30, 3), QPoint(30, 30), QPoint(3, 16)});
    const QPolygon inner = right ? QPolygon({QPoint(5, 6), QPoint(27, 16), QPoint(5, 27)})
                                 : QPolygon({QPoint(28, 6), QPoint(28, 28), QPoint(6, 16)});
    painter.save();
    painter.translate(at.topLeft());
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(outer);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(255, 0, 0));
    painter.drawPolygon(inner);
    painter.setPen(Qt::white);
    painter.drawLine(inner[0], inner[2]);
    painter.restore();
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before the application object is built, because Qt picks its platform plugin
    // there; offscreen lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Checked after the application is built, since Qt has by then removed the options it
    // recognises from argc and argv.
    if (argc != 3) {
        std::fprintf(stderr, "usage: rondara_preview RESOURCES_DIR OUT.png\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QImage board = load(folder, "board.bmp");
    // Both arrays list the colours in the same order, so one index picks the same colour in either
    // size.
    const QImage small[4] = {load(folder, "kgelb.bmp"), load(folder, "kgruen.bmp"),
                             load(folder, "krot.bmp"), load(folder, "kblau.bmp")};
    const QImage large[4] = {load(folder, "ggelb.bmp"), load(folder, "ggruen.bmp"),
                             load(folder, "grot.bmp"), load(folder, "gblau.bmp")};

    // The width is the dialogs' left edge 676 plus 446 and a margin of 10; the height is the
    // second board's top 495 plus its 365 visible rows.
    QImage sheet(1132, 860, QImage::Format_ARGB32);
    sheet.fill(QColor(60, 60, 60));
    QPainter painter(&sheet);

    // The main window in play, and below it the empty board as it shows before the first game.
    for (const int row : {0, 1}) {
        const int top = row * 495;
        painter.save();
        painter.translate(0, top);
        // The lower board is cut off at row 365, so the labels and counters are drawn for both
        // boards in the same way, and whatever lies below that row is dropped from the second.
        painter.setClipRect(QRect(0, 0, board.width(), row == 0 ? board.height() : 365));
        painter.drawImage(0, 0, board);
        if (row == 0) {
            int k = 0;
            for (const BallPlace& place : BallPlaces) {
                // Any four places starting at a multiple of four get all four colours, and each
                // such group starts one colour further on: k = 0 to 3 gives 0, 3, 2, 1 and k = 4
                // to 7 gives 1, 0, 3, 2.
                const int colour = (k * 7 + k / 4) % 4;
                ++k;
                drawTransparent(painter, place.left, place.top,
                                place.size == 50 ? large[colour] : small[colour]);
            }
        }
        drawLabel(painter, 8, 408, "Viel Spa\u00df mit Rondara!");
        drawTransparent(painter, LogoRect.left(), LogoRect.top(), load(folder, "logo.bmp"));
        const char* labels[3] = {"Punkte:", "Z\u00fcge:", "Leben:"};
        const char* values[3] = {"1570", "37", "4"};
        for (int i = 0; i < 3; ++i) {
            drawLabel(painter, 552, CounterLabelTops[static_cast<std::size_t>(i)],
                      QString::fromUtf8(labels[i]));
            drawCounter(painter, QRect(552, CounterPanelTops[static_cast<std::size_t>(i)], 97, 33),
                        row == 0 ? values[i] : "0");
        }
        drawArrow(painter, TurnRightButton, true);
        drawArrow(painter, TurnLeftButton, false);
        painter.restore();
    }

    // The program information dialog: picture, version, caption line, black strip with "OK".
    const int dialogLeft = 676;
    painter.drawImage(dialogLeft, 0, load(folder, "title.bmp"));
    drawLabel(painter, dialogLeft + 160, 168, "V1.0");
    drawLabel(painter, dialogLeft + 8, 240, "\u00a9 Rondara-Team \u2013 ein Denkspiel");
    // The strip ends at row 261 + 49 = 310, ten rows above the highscore dialog.
    painter.fillRect(QRect(dialogLeft, 261, 446, 49), Qt::black);
    painter.setFont(sansSerif(24, true));
    painter.setPen(QColor(0, 255, 0));
    painter.drawText(QRect(dialogLeft + 170, 261 + 8, 105, 33), Qt::AlignCenter, "OK");

    // The highscore dialog with its labels.
    const int scoreTop = 320;
    painter.drawImage(dialogLeft, scoreTop, load(folder, "highscore.bmp"));
    const char* names[5] = {"Anna", "Bernd", "leer", "leer", "leer"};
    const char* points[5] = {"4210", "1980", "0", "0", "0"};
    for (int i = 0; i < 5; ++i) {
        painter.setFont(sansSerif(11, true));
        painter.setPen(QColor(255, 0, 0));
        // Name and points share the same top and height, so they line up; the rows are 52 pixels
        // apart, the last one starting at 320 + 90 + 208 = 618.
        painter.drawText(QRect(dialogLeft + 96, scoreTop + 90 + 52 * i, 161, 21),
                         Qt::AlignLeft | Qt::AlignVCenter, names[i]);
        painter.drawText(QRect(dialogLeft + 264, scoreTop + 90 + 52 * i, 84, 21),
                         Qt::AlignRight | Qt::AlignVCenter, points[i]);
    }
    painter.setFont(sansSerif(13, true));
    painter.setPen(Qt::black);
    painter.drawText(QRect(dialogLeft + 16, scoreTop + 36, 41, 22), Qt::AlignCenter, "OK");
    painter.drawText(QRect(dialogLeft + 380, scoreTop + 36, 41, 22), Qt::AlignCenter, "OK");

    // Cursor, icon and desktop icon, enlarged where small.
    const int extrasTop = 870 - 200;
    // Cursor and icon are read directly instead of through load, so a missing one merely leaves
    // its place empty, whereas a missing rondara.png below ends the program.
    QImage cursor(folder.filePath("hand.cur"), "CUR");
    QImage icon(folder.filePath("rondara.ico"));
    if (!cursor.isNull()) {
        // The coloured ground goes down first and shows through wherever the cursor is
        // transparent.
        painter.fillRect(QRect(700, extrasTop, 128, 128), QColor(0, 128, 128));
        painter.drawImage(QRect(700, extrasTop, 128, 128), cursor);
        painter.setPen(Qt::yellow);
        // Only an outline appears: no brush is set in main, and drawArrow restores the one it
        // changes.
        painter.drawRect(QRect(700 + 7 * 4, extrasTop + 4, 3, 3));
    }
    if (!icon.isNull()) {
        painter.fillRect(QRect(840, extrasTop, 128, 128), QColor(200, 200, 200));
        painter.drawImage(QRect(840, extrasTop, 128, 128), icon);
        // The icon once more at its own size, two pixels to the right of the enlarged one.
        painter.drawImage(840 + 130, extrasTop, icon);
    }
    painter.drawImage(990, extrasTop, load(folder, "rondara.png"));
    // Painting has to be finished before the sheet is saved. The file format follows from the
    // suffix of the output name.
    painter.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
