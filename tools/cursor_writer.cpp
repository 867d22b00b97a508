// The 96-dpi hand is drawn pixel by pixel, as a one-bit picture must be to look crisp; the
// high-density hand is the same shape drawn as outlines, which stay smooth at any size.
#include "cursor_writer.h"

#include "canvas.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cstdint>
#include <stdexcept>

namespace {

constexpr int Size = 32;

// B black outline, W white fill, anything else transparent. The tip of the index finger is the
// hot spot (7, 1).
constexpr const char* HandRows[] = {
    "................................", //
    "......BBB.......................", //
    ".....BWWWB......................", //
    ".....BWWWB......................", //
    ".....BWWWB......................", //
    ".....BWWWB......................", //
    ".....BWWWB......................", //
    ".....BWWWBBBB...................", //
    ".....BWWWBWWWBBBB...............", //
    ".....BWWWBWWWBWWWB..............", //
    ".....BWWWBWWWBWWWBBBB...........", //
    ".....BWWWBWWWBWWWBWWWB..........", //
    ".BBB.BWWWBWWWBWWWBWWWB..........", //
    "BWWWBBWWWBWWWBWWWBWWWB..........", //
    "BWWWWBWWWWWWWWWWWWWWWB..........", //
    ".BWWWWWWWWWWWWWWWWWWWB..........", //
    "..BWWWWWWWWWWWWWWWWWWB..........", //
    "...BWWWWWWWWWWWWWWWWWB..........", //
    "....BWWWWWWWWWWWWWWWWB..........", //
    ".....BWWWWWWWWWWWWWWB...........", //
    "......BWWWWWWWWWWWWWB...........", //
    "......BWWWWWWWWWWWWWB...........", //
    "......BBBBBBBBBBBBBBB...........", //
    "......BWWWWWWWWWWWWWB...........", //
    "......BBBBBBBBBBBBBBB...........", //
};

void put(QByteArray& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// The hand as ARGB: opaque black, opaque white or fully transparent.
QImage paintHand() {
    QImage hand(Size, Size, QImage::Format_ARGB32);
    hand.fill(Qt::transparent);
    int y = 0;
    for (const char* row : HandRows) {
        for (int x = 0; x < Size; ++x) {
            if (row[x] == 'B') {
                hand.setPixel(x, y, qRgba(0, 0, 0, 255));
            } else if (row[x] == 'W') {
                hand.setPixel(x, y, qRgba(255, 255, 255, 255));
            }
        }
        ++y;
    }
    return hand;
}

// The white of the hand in the 32 x 32 grid, edges on pixel boundaries: the four fingers, the
// thumb running into the palm, and the cuff below it.
QPainterPath handWhite() {
    QPainterPath white;
    auto finger = [&white](double left, double top, double bottom) {
        white.addRoundedRect(QRectF(left, top, 3.0, bottom - top), 0.8, 0.8);
    };
    finger(6, 2, 16);
    finger(10, 8, 16);
    finger(14, 9, 16);
    finger(18, 11, 16);
    QPainterPath palm;
    palm.addPolygon(QPolygonF{{1.2, 13.0},
                              {3.8, 13.0},
                              {5.0, 14.6},
                              {6.0, 14.6},
                              {6.0, 14.0},
                              {21.0, 14.0},
                              {21.0, 19.0},
                              {20.0, 19.0},
                              {20.0, 22.0},
                              {7.0, 22.0},
                              {7.0, 20.0},
                              {1.0, 14.2}});
    palm.closeSubpath();
    QPainterPath cuff;
    cuff.addRect(QRectF(7.0, 23.0, 13.0, 1.0));
    return white.united(palm).united(cuff).simplified();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

} // namespace

QImage paintHandOutlines(int scale) {
    QImage hand = makeCanvas({Size, Size}, scale, QImage::Format_ARGB32_Premultiplied);
    hand.fill(Qt::transparent);
    QPainter painter(&hand);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPainterPath white = handWhite();
    // The black outline is one logical pixel wide around the white, and fills the one-pixel gaps
    // between the fingers and between palm and cuff, as in the pixel picture.
    QPainterPathStroker stroker;
    stroker.setWidth(2.0);
    stroker.setJoinStyle(Qt::RoundJoin);
    painter.setBrush(Qt::black);
    painter.drawPath(white.united(stroker.createStroke(white)));
    painter.setBrush(Qt::white);
    painter.drawPath(white);
    painter.end();
    return hand;
}

void writeHandCursor(const QString& path) {
    const QImage hand = paintHand();
    constexpr int RowBytes = Size / 8; // one bit per pixel, rows already a multiple of 4 bytes
    QByteArray image;
    put(image, 40, 4);       // BITMAPINFOHEADER
    put(image, Size, 4);     // width
    put(image, Size * 2, 4); // height of colour and mask together
    put(image, 1, 2);        // planes
    put(image, 1, 2);        // bits per pixel
    put(image, 0, 4);        // BI_RGB
    put(image, 2 * RowBytes * Size, 4);
    put(image, 0, 4);
    put(image, 0, 4);
    put(image, 2, 4); // colours used
    put(image, 0, 4);
    put(image, 0x000000, 4); // palette: black, white
    put(image, 0xFFFFFF, 4);
    QByteArray colour;
    QByteArray mask;
    for (int y = Size - 1; y >= 0; --y) {
        for (int byte = 0; byte < RowBytes; ++byte) {
            std::uint8_t c = 0;
            std::uint8_t m = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const QRgb pixel = hand.pixel(byte * 8 + bit, y);
                const auto flag = static_cast<std::uint8_t>(0x80 >> bit);
                if (qAlpha(pixel) == 0) {
                    m |= flag; // AND mask set, colour 0: the screen shows through
                } else if (qRed(pixel) != 0) {
                    c |= flag;
                }
            }
            colour.append(static_cast<char>(c));
            mask.append(static_cast<char>(m));
        }
    }
    image += colour + mask;

    QByteArray file;
    put(file, 0, 2); // reserved
    put(file, 2, 2); // type: cursor
    put(file, 1, 2); // one image
    put(file, Size, 1);
    put(file, Size, 1);
    put(file, 2, 1); // colours
    put(file, 0, 1);
    put(file, HandHotSpotX, 2);
    put(file, HandHotSpotY, 2);
    put(file, static_cast<std::uint32_t>(image.size()), 4);
    put(file, 6 + 16, 4); // offset of the image
    file += image;
    writeFile(path, file);
}

void writeDenseHandCursor(const QString& path, int scale) {
    const QImage hand = paintHandOutlines(scale).convertToFormat(QImage::Format_ARGB32);
    const int size = hand.width();
    const int maskRowBytes = (size / 8 + 3) / 4 * 4;
    QByteArray image;
    put(image, 40, 4);
    put(image, static_cast<std::uint32_t>(size), 4);
    put(image, static_cast<std::uint32_t>(size * 2), 4); // colour and mask together
    put(image, 1, 2);
    put(image, 32, 2); // blue, green, red and alpha
    put(image, 0, 4);  // BI_RGB
    put(image, static_cast<std::uint32_t>((size * 4 + maskRowBytes) * size), 4);
    put(image, 0, 4);
    put(image, 0, 4);
    put(image, 0, 4);
    put(image, 0, 4);
    QByteArray mask;
    for (int y = size - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(hand.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            put(image, row[x], 4); // 0xAARRGGBB little-endian is B, G, R, A
        }
        QByteArray maskRow(maskRowBytes, '\0');
        for (int x = 0; x < size; ++x) {
            if (qAlpha(row[x]) == 0) {
                maskRow[x / 8] = static_cast<char>(maskRow[x / 8] | (0x80 >> (x % 8)));
            }
        }
        mask += maskRow;
    }
    image += mask;

    QByteArray file;
    put(file, 0, 2);
    put(file, 2, 2); // type: cursor
    put(file, 1, 2);
    put(file, static_cast<std::uint32_t>(size), 1);
    put(file, static_cast<std::uint32_t>(size), 1);
    put(file, 0, 1); // more than 256 colours
    put(file, 0, 1);
    put(file, static_cast<std::uint32_t>(HandHotSpotX * scale), 2);
    put(file, static_cast<std::uint32_t>(HandHotSpotY * scale), 2);
    put(file, static_cast<std::uint32_t>(image.size()), 4);
    put(file, 6 + 16, 4);
    file += image;
    writeFile(path, file);
}
