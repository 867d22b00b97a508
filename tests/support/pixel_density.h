// Comparing a picture drawn at twice the resolution with its 96-dpi counterpart: the dense one
// brought down to half size by averaging each 2 x 2 block, how far two pictures differ, and how
// much finer detail a dense picture holds than a doubled 96-dpi one could. Header-only, Qt Gui.
#pragma once

#include <QImage>

#include <cstdlib>

// Each 2 x 2 block of `dense` averaged into one pixel, composited over black: transparency counts
// as the black that a 96-dpi picture leaves out.
inline QImage BoxFiltered(const QImage& dense) {
    const QImage source = dense.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage half(source.width() / 2, source.height() / 2, QImage::Format_RGB32);
    for (int y = 0; y < half.height(); ++y) {
        for (int x = 0; x < half.width(); ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const QRgb pixel = source.pixel(2 * x + dx, 2 * y + dy);
                    sum[0] += qRed(pixel);
                    sum[1] += qGreen(pixel);
                    sum[2] += qBlue(pixel);
                }
            }
            half.setPixel(x, y, qRgb((sum[0] + 2) / 4, (sum[1] + 2) / 4, (sum[2] + 2) / 4));
        }
    }
    return half;
}

// The mean absolute difference of the colour channels over two pictures of one size, 0 to 255.
inline double MeanDifference(const QImage& a, const QImage& b) {
    long total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q));
        }
    }
    return double(total) / (3.0 * a.width() * a.height());
}

// Of the 2 x 2 blocks of `dense` that show anything (not wholly transparent), the share whose four
// pixels are not all of one colour: none for a 96-dpi picture doubled pixel for pixel.
inline double ShareOfFineBlocks(const QImage& dense) {
    int fine = 0;
    int blocks = 0;
    for (int y = 0; y + 1 < dense.height(); y += 2) {
        for (int x = 0; x + 1 < dense.width(); x += 2) {
            const QRgb first = dense.pixel(x, y);
            if ((first | dense.pixel(x + 1, y) | dense.pixel(x, y + 1) |
                 dense.pixel(x + 1, y + 1)) >>
                    24 ==
                0) {
                continue;
            }
            fine += (dense.pixel(x + 1, y) != first || dense.pixel(x, y + 1) != first ||
                     dense.pixel(x + 1, y + 1) != first)
                        ? 1
                        : 0;
            ++blocks;
        }
    }
    return blocks == 0 ? 0.0 : double(fine) / blocks;
}
