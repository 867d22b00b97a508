// A picture reduced to at most 256 colours, as the game stores its artwork: a palette and one
// index per pixel, written as an uncompressed 8-bit BMP with a full 256-entry palette (Qt's own
// writer would drop to 4 bits for small palettes). Pure black keeps palette index 0 and no other
// pixel ever maps to black, because black marks the transparent colour of the ball pictures.
#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

class IndexedPicture {
public:
    // Median cut refined by a few k-means rounds into at most `colours` entries (black
    // included); dither spreads the rounding error (Floyd-Steinberg, serpentine), which keeps
    // wide gradients free of bands.
    static IndexedPicture fromImage(const QImage& image, bool dither, int colours = 256);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<QRgb>& palette() const { return palette_; }
    std::uint8_t indexAt(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y * width_ + x)];
    }
    // Throws std::runtime_error when the file cannot be written.
    void saveBmp(const QString& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<QRgb> palette_;        // always 256 entries
    std::vector<std::uint8_t> pixels_; // row by row from the top
};
