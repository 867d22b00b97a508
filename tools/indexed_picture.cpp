// Colour reduction and the BMP writer for the game's pictures.
#include "indexed_picture.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace {

// Turns a true-colour picture into palette indices and stores it as an 8-bit bitmap. fromImage
// counts the colours, lets medianCut choose representative ones and then maps each pixel to the
// nearest, optionally spreading the rounding error to its neighbours. Exact black stays outside
// the reduction and keeps index 0. saveBmp writes the resulting palette and indices, so it needs a
// picture that fromImage has filled.
constexpr int PaletteSize = 256;

// Channels run from 0 to 255; the weight is the number of pixels with this colour.
struct WeightedColor {
    std::array<double, 3> rgb;
    double weight;
};

// One box of the median cut: a range of the colour list.
struct Box {
    // The range is half-open: begin belongs to the box, end does not. Splitting sorts only inside
    // one box, so the ranges of the others stay valid.
    std::size_t begin;
    std::size_t end;
};

double channelRange(const std::vector<WeightedColor>& colors, const Box& box, int channel) {
    double low = 255.0;
    double high = 0.0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        low = std::min(low, colors[i].rgb[channel]);
        high = std::max(high, colors[i].rgb[channel]);
    }
    return high - low;
}

double boxWeight(const std::vector<WeightedColor>& colors, const Box& box) {
    double sum = 0.0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        sum += colors[i].weight;
    }
    return sum;
}

// Green differences are the easiest to see, blue ones the hardest.
constexpr std::array<double, 3> ChannelWeight = {1.0, 1.2, 0.8};

// The result is a squared distance, which is enough for comparing. A difference of 10 counts 100
// in red, 144 in green and 64 in blue.
double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    double sum = 0.0;
    for (int c = 0; c < 3; ++c) {
        const double d = (a[c] - b[c]) * ChannelWeight[c];
        sum += d * d;
    }
    return sum;
}

// Returns at most count mean colours. The list must not be empty, since the mean of an empty box
// would divide by zero. It is taken by value because the splitting reorders it.
std::vector<std::array<double, 3>> medianCut(std::vector<WeightedColor> colors, int count) {
    std::vector<Box> boxes{{0, colors.size()}};
    while (static_cast<int>(boxes.size()) < count) {
        // Split the box with the largest weighted extent along its widest channel.
        int best = -1;
        int bestChannel = 0;
        double bestScore = 0.0;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            if (boxes[b].end - boxes[b].begin < 2) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                // The square root lets large areas count without crowding out small, varied ones.
                // A red range of 100 over 400 pixels scores 100 * 20 = 2000; a green range of 50
                // over 2500 pixels scores 60 * 50 = 3000 and is split first.
                const double score = channelRange(colors, boxes[b], c) * ChannelWeight[c] *
                                     std::sqrt(boxWeight(colors, boxes[b]));
                if (score > bestScore) {
                    bestScore = score;
                    best = static_cast<int>(b);
                    bestChannel = c;
                }
            }
        }
        // With distinct colours this means that every box holds a single one, so the picture needs
        // fewer entries than allowed.
        if (best < 0) {
            break;
        }
        Box& box = boxes[static_cast<std::size_t>(best)];
        std::sort(colors.begin() + static_cast<std::ptrdiff_t>(box.begin),
                  colors.begin() + static_cast<std::ptrdiff_t>(box.end),
                  [bestChannel](const WeightedColor& a, const WeightedColor& b) {
                      return a.rgb[bestChannel] < b.rgb[bestChannel];
                  });
        const double half = boxWeight(colors, box) / 2.0;
        double running = 0.0;
        std::size_t split = box.begin + 1;
        // Cuts where half the pixels are reached, but stops before the last colour so that both
        // parts keep at least one. Weights 8, 1, 1 have half 5 and split after the first colour;
        // weights 1, 1, 8 never reach it and split after the second.
        for (std::size_t i = box.begin; i < box.end - 1; ++i) {
            running += colors[i].weight;
            split = i + 1;
            if (running >= half) {
                break;
            }
        }
        const Box upper{split, box.end};
        box.end = split;
        // Appending may move the vector's storage, so the reference to the split box must not be
        // used after this.
        boxes.push_back(upper);
    }

    std::vector<std::array<double, 3>> centres;
    for (const Box& box : boxes) {
        std::array<double, 3> sum{0.0, 0.0, 0.0};
        const double weight = boxWeight(colors, box);
        for (std::size_t i = box.begin; i < box.end; ++i) {
            for (int c = 0; c < 3; ++c) {
                sum[c] += colors[i].rgb[c] * colors[i].weight;
            }
        }
        for (int c = 0; c < 3; ++c) {
            sum[c] /= weight;
        }
        centres.push_back(sum);
    }

    // A few k-means rounds move each centre to the mean of the colours nearest to it.
    for (int round = 0; round < 5; ++round) {
        // The first three slots gather the weighted channel sums, the fourth the total weight.
        std::vector<std::array<double, 4>> sums(centres.size(), {0.0, 0.0, 0.0, 0.0});
        for (const WeightedColor& color : colors) {
            std::size_t nearest = 0;
            double nearestDistance = distance(color.rgb, centres[0]);
            for (std::size_t k = 1; k < centres.size(); ++k) {
                const double d = distance(color.rgb, centres[k]);
                if (d < nearestDistance) {
                    nearestDistance = d;
                    nearest = k;
                }
            }
            for (int c = 0; c < 3; ++c) {
                sums[nearest][c] += color.rgb[c] * color.weight;
            }
            sums[nearest][3] += color.weight;
        }
        for (std::size_t k = 0; k < centres.size(); ++k) {
            // A centre that attracted no colour stays where it is, which also avoids a division by
            // zero.
            if (sums[k][3] > 0.0) {
                for (int c = 0; c < 3; ++c) {
                    centres[k][c] = sums[k][c] / sums[k][3];
                }
            }
        }
    }
    return centres;
}

void putLittleEndian(QByteArray& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

// At most `colours` palette entries are used, black included, with the request limited to 2 to
// 256. Without dithering, equal source colours always get equal indices.
IndexedPicture IndexedPicture::fromImage(const QImage& source, bool dither, int colours) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    IndexedPicture picture;
    picture.width_ = image.width();
    picture.height_ = image.height();

    std::unordered_map<QRgb, double> histogram;
    bool hasBlack = false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Dropping the top byte lets black compare equal to zero and keeps the filler out of
            // the histogram keys.
            const QRgb rgb = line[x] & 0xFFFFFF;
            if (rgb == 0) {
                hasBlack = true;
            } else {
                histogram[rgb] += 1.0;
            }
        }
    }

    std::vector<WeightedColor> colors;
    colors.reserve(histogram.size());
    for (const auto& [rgb, weight] : histogram) {
        colors.push_back({{double(qRed(rgb)), double(qGreen(rgb)), double(qBlue(rgb))}, weight});
    }
    // The hash map's order is not fixed; sorting keeps the result reproducible.
    std::sort(colors.begin(), colors.end(),
              [](const WeightedColor& a, const WeightedColor& b) { return a.rgb < b.rgb; });

    // Index 0 is black, whether used or not; the others come from the cut.
    picture.palette_.assign(PaletteSize, qRgb(0, 0, 0));
    // One entry is taken off for black: 16 colours ask for 15 centres, at indices 1 to 15. An
    // entirely black picture leaves the list empty and skips the cut.
    const std::vector<std::array<double, 3>> centres =
        colors.empty() ? std::vector<std::array<double, 3>>{}
                       : medianCut(colors, std::clamp(colours, 2, PaletteSize) - 1);
    for (std::size_t k = 0; k < centres.size(); ++k) {
        int r = std::clamp(int(std::lround(centres[k][0])), 0, 255);
        int g = std::clamp(int(std::lround(centres[k][1])), 0, 255);
        int b = std::clamp(int(std::lround(centres[k][2])), 0, 255);
        // A centre that rounds to black is lifted to the darkest grey, so that among the used
        // entries only index 0 is pure black.
        if (r == 0 && g == 0 && b == 0) {
            r = g = b = 1;
        }
        picture.palette_[k + 1] = qRgb(r, g, b);
    }
    const int used = static_cast<int>(centres.size()) + 1;

    // The search starts at 1, so a pixel that is not exactly black never lands on index 0, however
    // dark it is.
    auto nearest = [&picture, used](const std::array<double, 3>& rgb) {
        int best = 1;
        double bestDistance = 1e30;
        for (int k = 1; k < used; ++k) {
            const QRgb p = picture.palette_[static_cast<std::size_t>(k)];
            const double d = distance(rgb, {double(qRed(p)), double(qGreen(p)), double(qBlue(p))});
            if (d < bestDistance) {
                bestDistance = d;
                best = k;
            }
        }
        return best;
    };

    picture.pixels_.assign(static_cast<std::size_t>(picture.width_ * picture.height_), 0);
    std::unordered_map<QRgb, int> cache;
    // Error rows for dithering: current and next, with one guard column on each side.
    std::vector<std::array<double, 3>> errorNow(static_cast<std::size_t>(picture.width_ + 2));
    std::vector<std::array<double, 3>> errorNext(errorNow.size());
    for (int y = 0; y < picture.height_; ++y) {
        std::fill(errorNext.begin(), errorNext.end(), std::array<double, 3>{0.0, 0.0, 0.0});
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Alternating the direction from row to row keeps the spread error from drifting to one
        // side as visible diagonal streaks.
        const bool leftToRight = (y % 2) == 0;
        for (int i = 0; i < picture.width_; ++i) {
            const int x = leftToRight ? i : picture.width_ - 1 - i;
            const QRgb rgb = line[x] & 0xFFFFFF;
            auto& out = picture.pixels_[static_cast<std::size_t>(y * picture.width_ + x)];
            // Black pixels neither take up nor pass on error, so black areas stay free of dither
            // specks.
            if (rgb == 0 && hasBlack) {
                out = 0;
                continue;
            }
            if (!dither) {
                auto found = cache.find(rgb);
                if (found == cache.end()) {
                    found = cache
                                .emplace(rgb, nearest({double(qRed(rgb)), double(qGreen(rgb)),
                                                       double(qBlue(rgb))}))
                                .first;
                }
                out = static_cast<std::uint8_t>(found->second);
                continue;
            }
            // Shifted by one for the guard column, so the neighbours on both sides exist even at
            // the picture's edges.
            const std::size_t col = static_cast<std::size_t>(x + 1);
            std::array<double, 3> want{double(qRed(rgb)), double(qGreen(rgb)), double(qBlue(rgb))};
            for (int c = 0; c < 3; ++c) {
                want[c] = std::clamp(want[c] + errorNow[col][c], 0.0, 255.0);
            }
            const int index = nearest(want);
            out = static_cast<std::uint8_t>(index);
            const QRgb got = picture.palette_[static_cast<std::size_t>(index)];
            const std::array<double, 3> have{double(qRed(got)), double(qGreen(got)),
                                             double(qBlue(got))};
            const std::size_t ahead = leftToRight ? col + 1 : col - 1;
            const std::size_t behind = leftToRight ? col - 1 : col + 1;
            for (int c = 0; c < 3; ++c) {
                // Spreading only part of the error keeps the grain fine on dark textures.
                const double e = (want[c] - have[c]) * 0.8;
                // The shares add up to the whole of e. A difference of 10 gives e = 8, split into
                // 3.5 ahead, then 1.5 behind, 2.5 below and 0.5 ahead in the next row.
                errorNow[ahead][c] += e * 7.0 / 16.0;
                errorNext[behind][c] += e * 3.0 / 16.0;
                errorNext[col][c] += e * 5.0 / 16.0;
                errorNext[ahead][c] += e * 1.0 / 16.0;
            }
        }
        // The errors gathered for the next row become current; the old row is cleared at the top
        // of the loop.
        std::swap(errorNow, errorNext);
    }
    return picture;
}

void IndexedPicture::saveBmp(const QString& path) const {
    // Bitmap rows are padded to a multiple of four bytes: a width of 441 gives a stride of 444.
    const int stride = (width_ + 3) / 4 * 4;
    const std::uint32_t imageBytes = static_cast<std::uint32_t>(stride * height_);
    // All 256 palette entries are written even when fewer are used, so the pixels always start at
    // 14 + 40 + 1024 = 1078.
    const std::uint32_t headerBytes = 14 + 40 + PaletteSize * 4;

    QByteArray out;
    out.append("BM");
    putLittleEndian(out, headerBytes + imageBytes, 4); // file size
    putLittleEndian(out, 0, 4);                        // reserved
    putLittleEndian(out, headerBytes, 4);              // offset of the pixels
    putLittleEndian(out, 40, 4);                       // BITMAPINFOHEADER
    putLittleEndian(out, static_cast<std::uint32_t>(width_), 4);
    putLittleEndian(out, static_cast<std::uint32_t>(height_), 4); // positive: bottom-up
    putLittleEndian(out, 1, 2);                                   // planes
    putLittleEndian(out, 8, 2);                                   // bits per pixel
    putLittleEndian(out, 0, 4);                                   // BI_RGB
    putLittleEndian(out, imageBytes, 4);
    putLittleEndian(out, 3780, 4); // 96 dots per inch
    putLittleEndian(out, 3780, 4);
    putLittleEndian(out, PaletteSize, 4); // colours used
    putLittleEndian(out, 0, 4);           // all colours important
    for (const QRgb rgb : palette_) {
        out.append(static_cast<char>(qBlue(rgb)));
        out.append(static_cast<char>(qGreen(rgb)));
        out.append(static_cast<char>(qRed(rgb)));
        out.append('\0');
    }
    // The positive height in the header promises the bottom row first, so the rows are written in
    // reverse.
    for (int y = height_ - 1; y >= 0; --y) {
        const auto* row = pixels_.data() + static_cast<std::ptrdiff_t>(y * width_);
        out.append(reinterpret_cast<const char*>(row), width_);
        out.append(QByteArray(stride - width_, '\0'));
    }

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}
