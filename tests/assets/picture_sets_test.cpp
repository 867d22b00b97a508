// The pictures drawn at twice the resolution for high-density screens, read from resources/ and
// held against their 96-dpi counterparts: true-colour PNG with alpha at twice the size,
// transparent exactly where the 96-dpi picture has its key colour, and the same art (brought down
// to half size, each comes close to its counterpart). Also the dense cursor and the icon sizes for
// the desktop's icon theme.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>

#include "tests/support/pixel_density.h"

namespace {

QString resource(const char* name) {
    return QStringLiteral(RONDARA_RESOURCES_DIR "/") + QString::fromLatin1(name);
}

QByteArray readBytes(const char* name) {
    QFile file(resource(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::uint32_t bigEndian32(const QByteArray& bytes, int at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

int littleEndian16(const QByteArray& bytes, int at) {
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
}

// Width and height from a PNG's header, which must say 8-bit RGBA (colour type 6).
void expectTrueColourPngWithAlpha(const char* name, int width, int height) {
    const QByteArray file = readBytes(name);
    ASSERT_GE(file.size(), 33) << name;
    EXPECT_EQ(file.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8)) << name;
    EXPECT_EQ(file.mid(12, 4), QByteArray("IHDR")) << name;
    EXPECT_EQ(bigEndian32(file, 16), std::uint32_t(width)) << name;
    EXPECT_EQ(bigEndian32(file, 20), std::uint32_t(height)) << name;
    EXPECT_EQ(file[24], 8) << name << ": bits per channel";
    EXPECT_EQ(file[25], 6) << name << ": colour type RGBA";
}

struct CompanionRow {
    const char* small; // the 96-dpi picture of record
    const char* dense; // its companion at twice the resolution
    int width;         // logical size, the 96-dpi picture's
    int height;
    bool transparent;   // shown with its key colour left out
    double closeEnough; // mean channel difference allowed after box filtering
};

void PrintTo(const CompanionRow& row, std::ostream* out) {
    *out << row.dense;
}

class DenseCompanion : public ::testing::TestWithParam<CompanionRow> {};

TEST_P(DenseCompanion, IsTrueColourWithAlphaAtTwiceTheSize) {
    const CompanionRow& row = GetParam();
    expectTrueColourPngWithAlpha(row.dense, 2 * row.width, 2 * row.height);
}

// Away from the edges, where the 96-dpi picture blends its anti-aliasing into its key colour: a
// pixel of the key colour with the key colour all around it (two pixels each way) is a fully
// transparent 2 x 2 block, and a pixel with no key colour around it a mostly covered block; small
// letters fall on slightly different pixels at each resolution, so a few of those may differ.
// Opaque pictures are opaque throughout.
TEST_P(DenseCompanion, TransparentWhereTheSmallPictureHasItsKeyColour) {
    const CompanionRow& row = GetParam();
    const QImage small = QImage(resource(row.small)).convertToFormat(QImage::Format_RGB32);
    const QImage dense = QImage(resource(row.dense)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(small.size(), QSize(row.width, row.height));
    ASSERT_EQ(dense.size(), small.size() * 2);
    const QRgb key = small.pixel(0, small.height() - 1);
    int notOpaque = 0;
    int notTransparent = 0;
    int notCovered = 0;
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            // Beyond the picture's border counts as the key colour.
            int keyed = 0;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    keyed += !small.valid(x + dx, y + dy) || small.pixel(x + dx, y + dy) == key;
                }
            }
            int least = 255;
            int most = 0;
            int sum = 0;
            for (int d = 0; d < 4; ++d) {
                const int alpha = qAlpha(dense.pixel(2 * x + d % 2, 2 * y + d / 2));
                least = std::min(least, alpha);
                most = std::max(most, alpha);
                sum += alpha;
            }
            if (!row.transparent) {
                notOpaque += least < 255;
            } else if (keyed == 25) {
                notTransparent += most > 0;
            } else if (keyed == 0) {
                notCovered += sum < 4 * 128;
            }
        }
    }
    EXPECT_EQ(notOpaque, 0) << "pixels not opaque";
    EXPECT_EQ(notTransparent, 0) << "pixels not transparent around the key colour";
    EXPECT_LE(notCovered * 1000, row.width * row.height)
        << notCovered << " pixels mostly transparent";
}

TEST_P(DenseCompanion, BroughtToHalfSizeShowsTheSameArt) {
    const CompanionRow& row = GetParam();
    QImage small = QImage(resource(row.small)).convertToFormat(QImage::Format_RGB32);
    const QImage dense(resource(row.dense));
    ASSERT_EQ(dense.size(), small.size() * 2);
    EXPECT_LE(MeanDifference(BoxFiltered(dense), small), row.closeEnough);
    // Drawn at its own resolution, not enlarged: most of the art has detail within 2 x 2 blocks.
    EXPECT_GT(ShareOfFineBlocks(dense), 0.5);
}

// Measured differences lie between 0.5 (board) and 2.3 (small yellow ball); the same board one
// pixel off gives 6.9, a red ball for a yellow one 40. The textures are sampled anew at twice the
// resolution, and the 96-dpi balls blend their rims into black where the dense ones use alpha.
INSTANTIATE_TEST_SUITE_P(
    Media, DenseCompanion,
    ::testing::Values(CompanionRow{"board.bmp", "board@2x.png", 663, 485, false, 2.5},
                      CompanionRow{"logo.bmp", "logo@2x.png", 200, 73, true, 3.0},
                      CompanionRow{"title.bmp", "title@2x.png", 446, 261, false, 3.0},
                      CompanionRow{"title_en.bmp", "title_en@2x.png", 446, 261, false, 3.0},
                      CompanionRow{"highscore.bmp", "highscore@2x.png", 441, 345, false, 4.0},
                      CompanionRow{"kgelb.bmp", "kgelb@2x.png", 25, 25, true, 4.0},
                      CompanionRow{"kgruen.bmp", "kgruen@2x.png", 25, 25, true, 4.0},
                      CompanionRow{"krot.bmp", "krot@2x.png", 25, 25, true, 4.0},
                      CompanionRow{"kblau.bmp", "kblau@2x.png", 25, 25, true, 4.0},
                      CompanionRow{"ggelb.bmp", "ggelb@2x.png", 50, 50, true, 4.0},
                      CompanionRow{"ggruen.bmp", "ggruen@2x.png", 50, 50, true, 4.0},
                      CompanionRow{"grot.bmp", "grot@2x.png", 50, 50, true, 4.0},
                      CompanionRow{"gblau.bmp", "gblau@2x.png", 50, 50, true, 4.0}),
    [](const auto& info) {
        std::string name = info.param.small;
        return name.substr(0, name.find('.'));
    });

TEST(DenseCursor, IsTheHandAt64PixelsWithItsHotSpotAtTheFingertip) {
    const QByteArray file = readBytes("hand@2x.cur");
    ASSERT_GE(file.size(), 22 + 40);
    EXPECT_EQ(littleEndian16(file, 2), 2) << "type: cursor";
    EXPECT_EQ(littleEndian16(file, 4), 1) << "one picture";
    EXPECT_EQ(static_cast<std::uint8_t>(file[6]), 64);
    EXPECT_EQ(static_cast<std::uint8_t>(file[7]), 64);
    EXPECT_EQ(littleEndian16(file, 10), 14) << "hot spot x";
    EXPECT_EQ(littleEndian16(file, 12), 2) << "hot spot y";
    const int image = littleEndian16(file, 18) | littleEndian16(file, 20) << 16;
    ASSERT_EQ(image, 22);
    EXPECT_EQ(littleEndian16(file, image + 14), 32) << "true colour with alpha";

    QImageReader reader(resource("hand@2x.cur"), "cur");
    const QImage dense = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(dense.size(), QSize(64, 64)) << reader.errorString().toStdString();
    EXPECT_EQ(qAlpha(dense.pixel(14, 2)), 255) << "the fingertip is at the hot spot";
    EXPECT_EQ(qAlpha(dense.pixel(14, 0)), 0) << "nothing above the fingertip";
    // The same hand: against a mid-grey ground both come out alike.
    const QImage small = QImage(resource("hand.cur"), "cur");
    auto onGrey = [](QImage picture) {
        // Pixel for pixel, whatever ratio the reader took from the "@2x" in the name.
        picture.setDevicePixelRatio(1.0);
        QImage ground(picture.size(), QImage::Format_ARGB32_Premultiplied);
        ground.fill(QColor(128, 128, 128));
        QPainter(&ground).drawImage(0, 0, picture);
        return ground;
    };
    EXPECT_LE(MeanDifference(BoxFiltered(onGrey(dense)), onGrey(small)), 6.0);
}

struct IconRow {
    const char* name;
    int size;
};

void PrintTo(const IconRow& row, std::ostream* out) {
    *out << row.name;
}

class DesktopIcon : public ::testing::TestWithParam<IconRow> {};

TEST_P(DesktopIcon, IsTrueColourWithAlphaAtItsSize) {
    expectTrueColourPngWithAlpha(GetParam().name, GetParam().size, GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Media, DesktopIcon,
                         ::testing::Values(IconRow{"rondara-32@2x.png", 64},
                                           IconRow{"rondara.png", 128},
                                           IconRow{"rondara-256.png", 256}),
                         [](const auto& info) { return std::to_string(info.param.size); });

} // namespace
