// The 32 x 32 image is reduced to 16 colours; transparent pixels get colour 0 and a set bit in
// the AND mask.
#include "icon_writer.h"

#include "emblem_painter.h"
#include "indexed_picture.h"

#include <QFile>
#include <QPainter>

#include <cstdint>
#include <stdexcept>

namespace {

// Paints the emblem at two sizes and saves it as an icon file and a PNG. writeIcons lets paintIcon
// draw the small picture, has IndexedPicture cut it to 16 colours, then builds the bitmap in
// memory with put, least significant byte first. The directory entry is built last because it
// needs the finished bitmap's size.
void put(QByteArray& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

} // namespace

QImage paintIcon(int size) {
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    // The factor 0.49 leaves a narrow margin inside the square. Below 64 pixels the plain emblem
    // is drawn, so the 32-pixel icon has no bevels while the 128-pixel PNG does.
    paintEmblem(painter, QPointF(size / 2.0, size / 2.0), size * 0.49, size >= 64);
    painter.end();
    return icon;
}

void writeIcons(const QString& icoPath, const QString& pngPath) {
    constexpr int Size = 32;
    const QImage icon = paintIcon(Size).convertToFormat(QImage::Format_ARGB32);
    // Opaque pixels only take part in the colour reduction; the rest becomes black.
    QImage opaque(Size, Size, QImage::Format_RGB32);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            // This threshold must match the one used for the mask below, or blackened pixels would
            // show as black specks around the emblem.
            opaque.setPixel(x, y, qAlpha(pixel) >= 128 ? (pixel | 0xFF000000u) : qRgb(0, 0, 0));
        }
    }
    const IndexedPicture indexed = IndexedPicture::fromImage(opaque, false, 16);

    QByteArray image;
    put(image, 40, 4);
    put(image, Size, 4);
    put(image, Size * 2, 4);
    put(image, 1, 2);
    put(image, 4, 2); // four bits per pixel
    put(image, 0, 4);
    // Each row takes 16 bytes of colour and 4 of mask, both multiples of four, so no padding is
    // needed: 20 * 32 = 640 bytes.
    put(image, (Size / 2 + Size / 8) * Size, 4);
    put(image, 0, 4);
    put(image, 0, 4);
    put(image, 16, 4);
    put(image, 0, 4);
    for (int k = 0; k < 16; ++k) {
        const QRgb rgb = indexed.palette()[static_cast<std::size_t>(k)];
        put(image, static_cast<std::uint32_t>(qBlue(rgb) | qGreen(rgb) << 8 | qRed(rgb) << 16), 4);
    }
    QByteArray mask;
    for (int y = Size - 1; y >= 0; --y) {
        for (int x = 0; x < Size; x += 2) {
            // The left pixel goes into the high half of the byte: indices 3 and 10 give 0x3A. The
            // 16-colour limit keeps each index within four bits.
            image.append(static_cast<char>(indexed.indexAt(x, y) << 4 | indexed.indexAt(x + 1, y)));
        }
        for (int byte = 0; byte < Size / 8; ++byte) {
            std::uint8_t m = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if (qAlpha(icon.pixel(byte * 8 + bit, y)) < 128) {
                    m |= static_cast<std::uint8_t>(0x80 >> bit);
                }
            }
            mask.append(static_cast<char>(m));
        }
    }
    image += mask;

    QByteArray file;
    put(file, 0, 2);
    put(file, 1, 2); // type: icon
    put(file, 1, 2);
    put(file, Size, 1);
    put(file, Size, 1);
    put(file, 16, 1); // colours
    put(file, 0, 1);
    put(file, 1, 2); // planes
    put(file, 4, 2); // bits per pixel
    put(file, static_cast<std::uint32_t>(image.size()), 4);
    put(file, 6 + 16, 4);
    file += image;
    writeFile(icoPath, file);

    // The icon file is already written here, so a failure leaves it on disk without its PNG.
    if (!paintIcon(128).save(pngPath, "PNG")) {
        throw std::runtime_error("cannot write " + pngPath.toStdString());
    }
}
