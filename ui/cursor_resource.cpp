// A cursor file starts with a six-byte header (reserved 0, type 2, image count) and a sixteen-byte
// directory entry per image whose bytes 4 to 7 hold the hot spot, little-endian.
#include "ui/cursor_resource.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPixmap>

namespace {

constexpr qsizetype HeaderSize = 6;
constexpr qsizetype EntrySize = 16;
constexpr int CursorType = 2;

int ReadWord(const QByteArray& data, qsizetype offset) {
    return static_cast<unsigned char>(data[offset]) |
           (static_cast<unsigned char>(data[offset + 1]) << 8);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<QPoint> HotSpotOf(const QByteArray& data) {
    if (data.size() < HeaderSize + EntrySize || ReadWord(data, 0) != 0 ||
        ReadWord(data, 2) != CursorType || ReadWord(data, 4) < 1) {
        return std::nullopt;
    }
    return QPoint(ReadWord(data, HeaderSize + 4), ReadWord(data, HeaderSize + 6));
}

} // namespace

std::optional<QPoint> CursorHotSpot(const QString& path) {
    return HotSpotOf(ReadAll(path));
}

QCursor LoadCursorResource(const QString& path, Qt::CursorShape fallback) {
    const QByteArray data = ReadAll(path);
    const std::optional<QPoint> hotSpot = HotSpotOf(data);
    QImage image;
    if (!hotSpot || !image.loadFromData(data, "CUR")) {
        return QCursor(fallback);
    }
    return QCursor(QPixmap::fromImage(image), hotSpot->x(), hotSpot->y());
}
