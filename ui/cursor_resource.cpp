// A cursor file starts with a six-byte header (reserved 0, type 2, image count) and a sixteen-byte
// directory entry per image whose bytes 4 to 7 hold the hot spot, little-endian.
#include "ui/cursor_resource.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPixmap>

#include <cmath>

namespace {

constexpr qsizetype HeaderSize = 6;
constexpr qsizetype EntrySize = 16;
constexpr int CursorType = 2;
constexpr qreal DenseRatio = 2.0;

// The casts to unsigned char keep bytes of 0x80 and above from turning negative; bytes 02 01 give
// 258. The caller must ensure that offset + 1 lies within the data.
int ReadWord(const QByteArray& data, qsizetype offset) {
    return static_cast<unsigned char>(data[offset]) |
           (static_cast<unsigned char>(data[offset + 1]) << 8);
}

// A file that cannot be opened yields an empty array, which HotSpotOf then rejects by its size.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<QPoint> HotSpotOf(const QByteArray& data) {
    // The size test must come first: it guarantees the 22 bytes that the reads here and below rely
    // on.
    if (data.size() < HeaderSize + EntrySize || ReadWord(data, 0) != 0 ||
        ReadWord(data, 2) != CursorType || ReadWord(data, 4) < 1) {
        return std::nullopt;
    }
    // Only the first image's entry is read, at file offsets 10 and 12.
    return QPoint(ReadWord(data, HeaderSize + 4), ReadWord(data, HeaderSize + 6));
}

} // namespace

std::optional<QPoint> CursorHotSpot(const QString& path) {
    return HotSpotOf(ReadAll(path));
}

QCursor LoadCursorResource(const QString& path, Qt::CursorShape fallback, qreal ratio) {
    // A missing or unreadable dense file is no error: control falls through to the plain one.
    if (ratio > 1.0) {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        const QString dense = (dot < 0 ? path : path.left(dot)) + QStringLiteral("@2x.cur");
        const QByteArray data = ReadAll(dense);
        const std::optional<QPoint> hotSpot = HotSpotOf(data);
        QImage image;
        if (hotSpot && image.loadFromData(data, "CUR")) {
            // At 150 % the 2x picture is brought down smoothly rather than shown too large.
            const qreal factor = ratio / DenseRatio;
            if (factor != 1.0) {
                // At ratio 1.5 the factor is 0.75, so a 64-pixel picture shrinks to 48.
                const QSize size(qRound(image.width() * factor), qRound(image.height() * factor));
                image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            }
            QPixmap picture = QPixmap::fromImage(image);
            // With the ratio set, those 48 pixels span 32 logical ones.
            picture.setDevicePixelRatio(ratio);
            return QCursor(picture, static_cast<int>(std::floor(hotSpot->x() * factor)),
                           static_cast<int>(std::floor(hotSpot->y() * factor)));
        }
    }
    const QByteArray data = ReadAll(path);
    const std::optional<QPoint> hotSpot = HotSpotOf(data);
    QImage image;
    if (!hotSpot || !image.loadFromData(data, "CUR")) {
        return QCursor(fallback);
    }
    return QCursor(QPixmap::fromImage(image), hotSpot->x(), hotSpot->y());
}
