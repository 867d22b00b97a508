// The hand is drawn pixel by pixel, as a one-bit picture must be to look crisp.
#include "cursor_writer.h"

#include <QFile>
#include <QImage>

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

} // namespace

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

    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(file) != file.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}
