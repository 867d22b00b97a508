// Reads every committed media file and checks what the program relies on: the pictures' BMP
// format, size and transparent colour, sockets under all ball places of the board, dark spots
// where white captions are written, the sounds' WAVE format and lengths, the cursor's hot spot,
// the icon's format and the help file's topics. Plain file reading, no Qt.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes the whole file at once. A file that cannot be opened records a failure but does not end
// the test, and the caller gets an empty vector, so callers check the size, or look for text that
// must be there, before they index into it.
Bytes readAsset(const std::string& name) {
    std::ifstream in(std::string(RONDARA_RESOURCES_DIR) + "/" + name, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot open " << name;
        return {};
    }
    // These iterators take every byte as it stands; formatted input would skip the bytes that look
    // like white space.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads an unsigned little-endian number of `size` bytes, here 2 or 4, by starting at the highest
// byte and shifting it up: the bytes 0x22 0x56 give 0x5622, which is 22050. A position past the
// end makes at() throw, which GoogleTest reports as a failure of the test.
std::uint32_t le(const Bytes& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | bytes.at(at + static_cast<std::size_t>(i));
    }
    return value;
}

// PNG stores its numbers with the highest byte first, the reverse of what le() reads: 00 00 00 80
// is 128.
std::uint32_t be32(const Bytes& bytes, std::size_t at) {
    return std::uint32_t(bytes.at(at)) << 24 | std::uint32_t(bytes.at(at + 1)) << 16 |
           std::uint32_t(bytes.at(at + 2)) << 8 | bytes.at(at + 3);
}

// Nothing checks the range here, so the caller must already know that the file holds at least `at
// + size` bytes.
std::string text(const Bytes& bytes, std::size_t at, std::size_t size) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
}

struct Rgb {
    int r, g, b;
    bool black() const { return r == 0 && g == 0 && b == 0; }
    // The weights add up to 1000, so the result stays within 0 to 255: white gives 255, pure green
    // 149, pure red 76. The brightness limits in the tests below are on this scale.
    int luminance() const { return (299 * r + 587 * g + 114 * b) / 1000; }
};

// An 8-bit palette BMP, decoded after its header has been checked.
struct Picture {
    // Stays 0 when readPicture() rejects the file. The tests compare the width first, with
    // ASSERT_EQ where pixels are read afterwards, so that they stop before they touch an empty
    // picture.
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette;
    Bytes indices; // top row first

    // Rows lie one after the other without padding: in the 663 pixel wide board, (3, 2) is index
    // 1329. Callers must keep x below the width, because a larger x lands in the next row.
    Rgb at(int x, int y) const {
        return palette.at(indices.at(static_cast<std::size_t>(y * width + x)));
    }
};

// Checks the header as the game's pictures must have it and decodes the pixels.
Picture readPicture(const std::string& name, int width, int height) {
    const Bytes file = readAsset(name);
    Picture picture;
    // All header fields read below lie in these first 54 bytes: 14 of file header and 40 of info
    // header. An empty result from readAsset() ends here too.
    if (file.size() < 14 + 40) {
        ADD_FAILURE() << name << " is too short for a BMP";
        return picture;
    }
    EXPECT_EQ(text(file, 0, 2), "BM") << name;
    EXPECT_EQ(le(file, 2, 4), file.size()) << name << ": file size field";
    EXPECT_EQ(le(file, 14, 4), 40u) << name << ": BITMAPINFOHEADER";
    EXPECT_EQ(le(file, 18, 4), std::uint32_t(width)) << name;
    // A BMP stored top row first has a negative height. Read as unsigned, -485 becomes 4294966811
    // and does not match, so the row order assumed further down is settled here.
    EXPECT_EQ(le(file, 22, 4), std::uint32_t(height)) << name << ": bottom-up, exact height";
    EXPECT_EQ(le(file, 26, 2), 1u) << name << ": planes";
    EXPECT_EQ(le(file, 28, 2), 8u) << name << ": bits per pixel";
    EXPECT_EQ(le(file, 30, 4), 0u) << name << ": BI_RGB, uncompressed";
    // In a BMP, 0 in this field stands for the full palette of the bit depth, which is 256 colours
    // at 8 bits.
    const std::uint32_t colours = le(file, 46, 4);
    EXPECT_TRUE(colours == 256 || colours == 0) << name << ": 256-colour palette";
    const std::size_t offset = le(file, 10, 4);
    EXPECT_EQ(offset, 14u + 40u + 256u * 4u) << name << ": pixels follow the palette";
    // Each row in the file is padded to a multiple of four bytes: 663 pixels take 664 bytes, 25
    // take 28.
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
    // The checks above only record failures and carry on, so this is where a bad header stops the
    // decoding. The size check keeps the row copies below inside the file, since they use plain
    // iterators without a range check.
    if (::testing::Test::HasFailure() || file.size() < offset + stride * std::size_t(height)) {
        ADD_FAILURE() << name << ": header or size wrong, pixels not read";
        return picture;
    }
    picture.width = width;
    picture.height = height;
    // A palette entry is four bytes, blue, green, red and an unused one, hence the reversed order.
    // Entry 1 starts at byte 58.
    for (std::size_t k = 0; k < 256; ++k) {
        const std::size_t entry = 54 + 4 * k;
        picture.palette.push_back({file[entry + 2], file[entry + 1], file[entry]});
    }
    for (int y = 0; y < height; ++y) {
        // The file holds the bottom row first, so the rows are fetched from the end. In a 25 x 25
        // ball the top row starts at 1078 + 28 * 24 = 1750. Only `width` bytes are copied, which
        // drops the padding.
        const std::size_t row = offset + stride * std::size_t(height - 1 - y);
        picture.indices.insert(picture.indices.end(), file.begin() + std::ptrdiff_t(row),
                               file.begin() + std::ptrdiff_t(row) + width);
    }
    return picture;
}

// In pixels from the picture's top left corner, with right and bottom edges exclusive: {552, 8,
// 60, 13} covers columns 552 to 611 and rows 8 to 20.
struct Rect {
    int left, top, width, height;
};

// Returns the maximum and not an average, so a single bright pixel is enough to break a darkness
// limit. The rectangle must lie inside the picture.
int brightest(const Picture& picture, const Rect& rect) {
    int result = 0;
    for (int y = rect.top; y < rect.top + rect.height; ++y) {
        for (int x = rect.left; x < rect.left + rect.width; ++x) {
            result = std::max(result, picture.at(x, y).luminance());
        }
    }
    return result;
}

// ---- Pictures: format and size ----

struct PictureRow {
    const char* name;
    int width;
    int height;
};

// GoogleTest finds this overload through the type of its argument and shows the file name next to
// a failed row, where it would otherwise print the raw bytes of the struct. The other row types
// have theirs for the same reason.
void PrintTo(const PictureRow& row, std::ostream* out) {
    *out << row.name;
}

class PictureFormat : public ::testing::TestWithParam<PictureRow> {};

TEST_P(PictureFormat, IsAn8BitUncompressedPaletteBmpOfItsSize) {
    const PictureRow& row = GetParam();
    const Picture picture = readPicture(row.name, row.width, row.height);
    EXPECT_EQ(picture.width, row.width);
}

INSTANTIATE_TEST_SUITE_P(
    Media, PictureFormat,
    ::testing::Values(PictureRow{"board.bmp", 663, 485}, PictureRow{"logo.bmp", 200, 73},
                      PictureRow{"title.bmp", 446, 261}, PictureRow{"highscore.bmp", 441, 345},
                      PictureRow{"kgelb.bmp", 25, 25}, PictureRow{"kgruen.bmp", 25, 25},
                      PictureRow{"krot.bmp", 25, 25}, PictureRow{"kblau.bmp", 25, 25},
                      PictureRow{"ggelb.bmp", 50, 50}, PictureRow{"ggruen.bmp", 50, 50},
                      PictureRow{"grot.bmp", 50, 50}, PictureRow{"gblau.bmp", 50, 50}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the name ends at the dot:
        // "board.bmp" becomes "board".
        std::string name = info.param.name;
        return name.substr(0, name.find('.'));
    });

// ---- Balls: black around, never black inside, the right colour ----

enum class Hue { Yellow, Green, Red, Blue };

struct BallRow {
    const char* name;
    int size;
    Hue hue;
};

void PrintTo(const BallRow& row, std::ostream* out) {
    *out << row.name;
}

class Ball : public ::testing::TestWithParam<BallRow> {};

TEST_P(Ball, SitsOnBlackWithNoBlackInsideItsDisc) {
    const BallRow& row = GetParam();
    const Picture ball = readPicture(row.name, row.size, row.size);
    ASSERT_EQ(ball.width, row.size);
    // The window leaves out the colour of the bottom-left pixel: it must be the black ground.
    EXPECT_TRUE(ball.at(0, row.size - 1).black()) << "bottom-left pixel";
    EXPECT_TRUE(ball.at(0, 0).black() && ball.at(row.size - 1, 0).black() &&
                ball.at(row.size - 1, row.size - 1).black())
        << "corners";
    const double centre = row.size / 2.0;
    // The disc is drawn in 1.5 pixels from the edge, so the ball's rim is not judged: the radius
    // is 11 for a 25 pixel ball and 23.5 for a 50 pixel one.
    const double radius = row.size / 2.0 - 1.5;
    long sum[3] = {0, 0, 0};
    int count = 0;
    for (int y = 0; y < row.size; ++y) {
        for (int x = 0; x < row.size; ++x) {
            // Measured from the middle of the pixel. In the middle row of a 25 pixel ball, x = 0
            // gives -12 and is skipped (144 > 121), while x = 1 gives -11 and just counts.
            const double dx = x + 0.5 - centre;
            const double dy = y + 0.5 - centre;
            if (dx * dx + dy * dy > radius * radius) {
                continue;
            }
            const Rgb pixel = ball.at(x, y);
            // Black is the colour the window leaves out, so a black pixel in here would be a hole
            // in the ball with the board showing through.
            EXPECT_FALSE(pixel.black()) << "black inside the ball at " << x << "," << y;
            sum[0] += pixel.r;
            sum[1] += pixel.g;
            sum[2] += pixel.b;
            ++count;
        }
    }
    ASSERT_GT(count, 0);
    const long r = sum[0] / count;
    const long g = sum[1] / count;
    const long b = sum[2] / count;
    // The channels of the average colour are compared with each other, not with fixed values. An
    // average of 200, 170, 60 passes as yellow (200 > 120 and 170 > 100) but not as red, because
    // 200 is not above 170 + 60.
    switch (row.hue) {
    case Hue::Yellow:
        EXPECT_TRUE(r > b + 60 && g > b + 40) << r << " " << g << " " << b;
        break;
    case Hue::Green:
        EXPECT_TRUE(g > r + 40 && g > b + 40) << r << " " << g << " " << b;
        break;
    case Hue::Red:
        EXPECT_TRUE(r > g + 60 && r > b + 60) << r << " " << g << " " << b;
        break;
    case Hue::Blue:
        EXPECT_TRUE(b > r + 60 && b > g + 30) << r << " " << g << " " << b;
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Media, Ball,
    ::testing::Values(BallRow{"kgelb.bmp", 25, Hue::Yellow}, BallRow{"kgruen.bmp", 25, Hue::Green},
                      BallRow{"krot.bmp", 25, Hue::Red}, BallRow{"kblau.bmp", 25, Hue::Blue},
                      BallRow{"ggelb.bmp", 50, Hue::Yellow}, BallRow{"ggruen.bmp", 50, Hue::Green},
                      BallRow{"grot.bmp", 50, Hue::Red}, BallRow{"gblau.bmp", 50, Hue::Blue}),
    [](const auto& info) {
        std::string name = info.param.name;
        return name.substr(0, name.find('.'));
    });

// ---- Logo ----

TEST(Logo, TopFifteenRowsAreBlackAndTheEmblemIsBelowThem) {
    const Picture logo = readPicture("logo.bmp", 200, 73);
    ASSERT_EQ(logo.width, 200);
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Stops at the first pixel that is not black; an EXPECT could report up to 3000 of
            // them.
            ASSERT_TRUE(logo.at(x, y).black()) << "row " << y << " column " << x;
        }
    }
    EXPECT_TRUE(logo.at(0, 72).black()) << "bottom-left pixel: the transparent colour";
    // Rows 15 to 72, which is all of the picture below the black strip.
    EXPECT_GT(brightest(logo, {0, 15, 200, 58}), 150) << "the emblem itself";
}

// ---- Board: a socket under every ball place ----

struct PlaceRow {
    // The rectangle of the ball itself, without the frame around it. The name also becomes the
    // name of the test, so it must be unique and free of punctuation.
    const char* name;
    int left;
    int top;
    int size;
};

constexpr std::array<PlaceRow, 24> BallPlaces{{
    {"s1", 330, 208, 25},  {"s2", 354, 234, 25},  {"s4", 308, 234, 25},  {"s3", 330, 256, 25},
    {"i11", 331, 150, 25}, {"i31", 331, 316, 25}, {"i41", 246, 234, 25}, {"i21", 416, 233, 25},
    {"i13", 378, 61, 25},  {"i12", 284, 61, 25},  {"i33", 284, 404, 25}, {"i32", 378, 404, 25},
    {"i42", 160, 280, 25}, {"i43", 158, 186, 25}, {"i23", 504, 280, 25}, {"i22", 504, 186, 25},
    {"z1", 438, 102, 50},  {"z4", 198, 102, 50},  {"z3", 198, 340, 50},  {"z2", 438, 340, 50},
    {"mz1", 330, 104, 25}, {"mz2", 460, 234, 25}, {"mz4", 200, 234, 25}, {"mz3", 330, 360, 25},
}};

void PrintTo(const PlaceRow& row, std::ostream* out) {
    *out << row.name;
}

// Plain ground, right of the forks and below the counters, where the board draws nothing.
constexpr Rect PlainGround{560, 190, 90, 280};

class BoardPlace : public ::testing::TestWithParam<PlaceRow> {
protected:
    // The board is read once for all places instead of once for each. GoogleTest calls this before
    // the first test of the suite and the teardown after the last, which is why the picture is
    // static; the tests only read it.
    static void SetUpTestSuite() { board_ = new Picture(readPicture("board.bmp", 663, 485)); }
    static void TearDownTestSuite() {
        delete board_;
        board_ = nullptr;
    }
    static Picture* board_;
};

Picture* BoardPlace::board_ = nullptr;

TEST_P(BoardPlace, HasAFrameUnderTheBall) {
    const PlaceRow& row = GetParam();
    // If the board was rejected, its width is 0 and every place ends here.
    ASSERT_EQ(board_->width, 663);
    // The ground never reaches the brightness of the metal frames.
    const int ground = brightest(*board_, PlainGround);
    // Also bounds the metal test below, which is relative to the ground: with the ground at 109 at
    // most, a pixel brighter than 134 always counts as metal.
    ASSERT_LT(ground, 110) << "the ground should be dark";
    // Bright metal around the ball's rectangle (a frame's rim lies partly outside the ball) ...
    int metal = 0;
    // Four pixels are added on every side, so a 25 pixel ball is searched in 33 x 33 = 1089 pixels
    // and needs 75 bright ones. A place nearer than four pixels to the picture's edge would read
    // outside it.
    for (int y = row.top - 4; y < row.top + row.size + 4; ++y) {
        for (int x = row.left - 4; x < row.left + row.size + 4; ++x) {
            metal += board_->at(x, y).luminance() > ground + 25 ? 1 : 0;
        }
    }
    EXPECT_GE(metal, row.size * 3) << "too little frame around " << row.name;
    // ... and a dark socket in its middle, where the ball lies.
    const int middle = row.size / 2;
    // A 5 x 5 patch around the middle: columns 10 to 14 of a 25 pixel place, 23 to 27 of a 50
    // pixel one.
    EXPECT_LT(brightest(*board_, {row.left + middle - 2, row.top + middle - 2, 5, 5}), 60)
        << "no socket under " << row.name;
}

INSTANTIATE_TEST_SUITE_P(Media, BoardPlace, ::testing::ValuesIn(BallPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Where the windows write white or red text over a picture, it stays dark ----

struct CaptionRow {
    const char* name;
    const char* picture;
    // Size of the whole picture, as readPicture() demands it; `spot` is the part under the text.
    int width;
    int height;
    Rect spot;
    int limit; // brightest luminance allowed
};

void PrintTo(const CaptionRow& row, std::ostream* out) {
    *out << row.name;
}

class CaptionSpot : public ::testing::TestWithParam<CaptionRow> {};

TEST_P(CaptionSpot, IsDarkEnoughToRead) {
    const CaptionRow& row = GetParam();
    const Picture picture = readPicture(row.picture, row.width, row.height);
    ASSERT_EQ(picture.width, row.width);
    EXPECT_LE(brightest(picture, row.spot), row.limit);
}

INSTANTIATE_TEST_SUITE_P(
    Media, CaptionSpot,
    ::testing::Values(
        CaptionRow{"points_label", "board.bmp", 663, 485, {552, 8, 60, 13}, 70},
        CaptionRow{"moves_label", "board.bmp", 663, 485, {552, 64, 60, 13}, 70},
        CaptionRow{"lives_label", "board.bmp", 663, 485, {552, 120, 60, 13}, 70},
        CaptionRow{"board_caption", "board.bmp", 663, 485, {8, 408, 180, 13}, 90},
        CaptionRow{"version", "title.bmp", 446, 261, {160, 168, 40, 13}, 90},
        CaptionRow{"title_caption", "title.bmp", 446, 261, {8, 240, 300, 13}, 50},
        CaptionRow{"highscore_names", "highscore.bmp", 441, 345, {96, 90, 161, 21}, 20},
        CaptionRow{"highscore_points", "highscore.bmp", 441, 345, {264, 90, 84, 21}, 20},
        CaptionRow{"highscore_place5", "highscore.bmp", 441, 345, {96, 298, 252, 21}, 20}),
    [](const auto& info) { return std::string(info.param.name); });

// The languages of po/LINGUAS, each with a title picture and a help file of its own.
std::vector<std::string> Languages() {
    std::vector<std::string> languages;
    std::string list = RONDARA_LANGUAGES;
    for (std::size_t at = 0; at <= list.size();) {
        // find() returns npos after the last comma, and min() turns that into the end of the list.
        // For "a,,b" the pieces are "a", an empty one that is skipped, and "b". An empty list
        // gives no languages.
        const std::size_t end = std::min(list.find(',', at), list.size());
        if (end > at) {
            languages.push_back(list.substr(at, end - at));
        }
        // After the last piece this is size + 1, which ends the loop.
        at = end + 1;
    }
    return languages;
}

// Each language's title picture is drawn like the German one, with the same dark spots for the
// version and the caption the dialog writes over it.
class TitlePicture : public ::testing::TestWithParam<std::string> {};

TEST_P(TitlePicture, IsAPaletteBmpWithDarkSpotsForTheDialogsTexts) {
    const Picture picture = readPicture("title_" + GetParam() + ".bmp", 446, 261);
    ASSERT_EQ(picture.width, 446);
    // The same two spots and limits as the rows "version" and "title_caption" above; a change to
    // the dialog's layout has to be made in both places.
    EXPECT_LE(brightest(picture, {160, 168, 40, 13}), 90) << "the version";
    EXPECT_LE(brightest(picture, {8, 240, 300, 13}), 50) << "the caption";
}

// The language code is used as the test's name unchanged, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Languages, TitlePicture, ::testing::ValuesIn(Languages()),
                         [](const auto& info) { return info.param; });

TEST(Highscore, SlotsLieInTheWoodOnBlack) {
    const Picture picture = readPicture("highscore.bmp", 441, 345);
    ASSERT_EQ(picture.width, 441);
    EXPECT_TRUE(picture.at(0, 344).black()) << "black outside the board";
    EXPECT_TRUE(picture.at(3, 3).black());
    // Wood between the slots and on the button tabs.
    EXPECT_GT(picture.at(220, 126).luminance(), 120);
    EXPECT_GT(picture.at(36, 30).luminance(), 120);
    EXPECT_GT(picture.at(400, 66).luminance(), 120);
}

// ---- Sounds ----

struct SoundRow {
    const char* name;
    int bits;
    // Length of the samples alone, without header and pad byte. At 22050 Hz, 11015 bytes of 8 bits
    // last about half a second, and 64466 bytes of 16 bits about 1.46 seconds.
    std::uint32_t dataBytes;
};

void PrintTo(const SoundRow& row, std::ostream* out) {
    *out << row.name;
}

class Sound : public ::testing::TestWithParam<SoundRow> {};

TEST_P(Sound, IsMonoPcmAt22050HzWithItsExactLength) {
    const SoundRow& row = GetParam();
    const Bytes file = readAsset(std::string(row.name) + ".wav");
    // The smallest header: 12 bytes of RIFF, 24 of the format chunk and 8 in front of the samples.
    // The fixed offsets below count on this layout with no other chunk in between.
    ASSERT_GE(file.size(), 44u);
    EXPECT_EQ(text(file, 0, 4), "RIFF");
    // The field leaves out its own eight leading bytes but includes the pad byte: 11015 bytes of
    // samples make a file of 11060 bytes and a value of 11052.
    EXPECT_EQ(le(file, 4, 4), file.size() - 8) << "RIFF size";
    EXPECT_EQ(text(file, 8, 4), "WAVE");
    ASSERT_EQ(text(file, 12, 4), "fmt ");
    EXPECT_EQ(le(file, 16, 4), 16u);
    EXPECT_EQ(le(file, 20, 2), 1u) << "PCM";
    EXPECT_EQ(le(file, 22, 2), 1u) << "mono";
    EXPECT_EQ(le(file, 24, 4), 22050u);
    EXPECT_EQ(le(file, 28, 4), 22050u * std::uint32_t(row.bits / 8)) << "bytes per second";
    EXPECT_EQ(le(file, 32, 2), std::uint32_t(row.bits / 8)) << "block align";
    EXPECT_EQ(le(file, 34, 2), std::uint32_t(row.bits));
    ASSERT_EQ(text(file, 36, 4), "data");
    // An ASSERT, like the file size check after it, because the loop over the samples trusts this
    // length.
    ASSERT_EQ(le(file, 40, 4), row.dataBytes);
    // An odd chunk is followed by one pad byte, and nothing else follows.
    ASSERT_EQ(file.size(), 44u + row.dataBytes + row.dataBytes % 2);

    // Loud enough to hear, never clipped, starting and ending at silence so nothing clicks.
    std::vector<int> samples;
    for (std::size_t i = 0; i < row.dataBytes; i += std::size_t(row.bits / 8)) {
        // WAVE stores 8-bit samples unsigned with silence at 128, so 128 becomes 0 and 255 becomes
        // 127. Samples of 16 bits are signed, and the cast restores the sign: 0xFFFF becomes -1.
        samples.push_back(row.bits == 8 ? int(file[44 + i]) - 128
                                        : int(std::int16_t(le(file, 44 + i, 2))));
    }
    // With 8 bits the peak must lie between 64 and 126 and the two end samples within 2 of
    // silence; with 16 bits between 16384 and 32766, and within 546.
    const int full = row.bits == 8 ? 127 : 32767;
    int peak = 0;
    for (const int sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    EXPECT_GT(peak, full / 2) << "too quiet";
    EXPECT_LT(peak, full) << "clipped";
    EXPECT_LE(std::abs(samples.front()), full / 60);
    EXPECT_LE(std::abs(samples.back()), full / 60);
}

INSTANTIATE_TEST_SUITE_P(Media, Sound,
                         ::testing::Values(SoundRow{"SELECT", 8, 11015}, SoundRow{"UNDO", 8, 17814},
                                           SoundRow{"CHANGE", 8, 6382},
                                           SoundRow{"INVALID", 8, 34656},
                                           SoundRow{"TURN", 8, 19996}, SoundRow{"SIEG", 16, 64466},
                                           SoundRow{"LOOSE", 8, 54852}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Cursor and icons ----

// The AND mask bit of a 32 x 32 .cur/.ico image: set means transparent.
bool transparentAt(const Bytes& file, std::size_t maskOffset, int x, int y) {
    // The mask is stored bottom row first, with 32 bits or four bytes to a row: y = 1 starts 120
    // bytes into it.
    const std::size_t row = maskOffset + std::size_t(31 - y) * 4;
    // The leftmost pixel of a byte is its highest bit, so x = 7 tests 0x01 of the first byte and x
    // = 16 tests 0x80 of the third.
    return (file.at(row + std::size_t(x / 8)) & (0x80 >> (x % 8))) != 0;
}

TEST(Cursor, IsAPointingHandOf32By32WithItsHotSpotOnTheFingertip) {
    const Bytes file = readAsset("hand.cur");
    // 22 bytes of directory for one image, 40 of bitmap header, 8 for two palette colours, then
    // 128 each for the colour bits and the mask (32 rows of four bytes).
    ASSERT_GE(file.size(), 22u + 40u + 8u + 128u + 128u);
    EXPECT_EQ(le(file, 0, 2), 0u);
    EXPECT_EQ(le(file, 2, 2), 2u) << "type: cursor";
    EXPECT_EQ(le(file, 4, 2), 1u) << "one image";
    EXPECT_EQ(file[6], 32) << "width";
    EXPECT_EQ(file[7], 32) << "height";
    // A cursor file keeps the hot spot in the two directory fields where an icon file has planes
    // and bit depth.
    EXPECT_EQ(le(file, 10, 2), 7u) << "hot spot x";
    EXPECT_EQ(le(file, 12, 2), 1u) << "hot spot y";
    const std::size_t image = le(file, 18, 4);
    // The image must run to the very end of the file. As it is the only one, nothing else can
    // follow it.
    ASSERT_EQ(le(file, 14, 4), file.size() - image);
    EXPECT_EQ(le(file, image, 4), 40u);
    // The height in the bitmap header counts both halves, 32 rows of colour and 32 of mask.
    EXPECT_EQ(le(file, image + 8, 4), 64u) << "colour and mask";
    EXPECT_EQ(le(file, image + 14, 2), 1u) << "two colours";
    const std::size_t mask = image + 40 + 8 + 128;
    EXPECT_FALSE(transparentAt(file, mask, 7, 1)) << "the fingertip is at the hot spot";
    EXPECT_TRUE(transparentAt(file, mask, 7, 0)) << "nothing above the fingertip";
    EXPECT_TRUE(transparentAt(file, mask, 31, 31));
}

TEST(Icon, Is32By32With16Colours) {
    const Bytes file = readAsset("rondara.ico");
    // As for the cursor, but with 16 palette colours (64 bytes) and four bits per pixel (512
    // bytes) in front of the 128 bytes of mask.
    ASSERT_GE(file.size(), 22u + 40u + 64u + 512u + 128u);
    EXPECT_EQ(le(file, 2, 2), 1u) << "type: icon";
    EXPECT_EQ(le(file, 4, 2), 1u);
    EXPECT_EQ(file[6], 32);
    EXPECT_EQ(file[7], 32);
    EXPECT_EQ(file[8], 16) << "colours";
    const std::size_t image = le(file, 18, 4);
    ASSERT_EQ(le(file, 14, 4), file.size() - image);
    EXPECT_EQ(le(file, image + 8, 4), 64u);
    EXPECT_EQ(le(file, image + 14, 2), 4u) << "four bits per pixel";
    const std::size_t mask = image + 40 + 64 + 512;
    EXPECT_FALSE(transparentAt(file, mask, 16, 16)) << "the emblem fills the middle";
    EXPECT_TRUE(transparentAt(file, mask, 0, 0)) << "the corners are transparent";
}

TEST(Icon, HasALargePngForDesktopMenus) {
    const Bytes file = readAsset("rondara.png");
    // The 8 byte signature and the complete IHDR chunk of 25 bytes, which PNG requires to come
    // first and which holds width and height at offsets 16 and 20.
    ASSERT_GE(file.size(), 33u);
    // Starts at 1 because the first byte of the signature is not a letter.
    EXPECT_EQ(text(file, 1, 3), "PNG");
    EXPECT_EQ(text(file, 12, 4), "IHDR");
    EXPECT_EQ(be32(file, 16), 128u);
    EXPECT_EQ(be32(file, 20), 128u);
}

// ---- Help ----

// The German help and each language's counterpart hold the same topics.
class Help : public ::testing::TestWithParam<std::string> {};

TEST_P(Help, HoldsTheContentsTopicAndTheRulesTopicSr) {
    const Bytes file = readAsset(GetParam());
    std::string page(file.begin(), file.end());
    // Lowered so that tags and names match however they are written; the strings searched for
    // below must therefore be lower case. The cast to unsigned char matters because tolower() is
    // undefined for negative values.
    std::transform(page.begin(), page.end(), page.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const std::size_t contents = page.find("<a name=\"contents\">");
    const std::size_t rules = page.find("<a name=\"sr\">");
    ASSERT_NE(contents, std::string::npos);
    ASSERT_NE(rules, std::string::npos);
    EXPECT_LT(contents, rules);
    // Umlauts are entities, so the page reads the same whatever code page a viewer assumes.
    EXPECT_TRUE(std::all_of(file.begin(), file.end(), [](std::uint8_t c) { return c < 0x80; }));
    // The rules name the three budgets and the scoring per budget.
    const std::string rulesText = page.substr(rules);
    for (const char* figure :
         {">50<", ">40<", ">30<", ">250<", ">300<", ">350<", ">8<", ">15<", ">25<"}) {
        // The brackets make the figure the whole text between two tags, so ">250<" cannot pass for
        // ">50<". Figures in front of the rules topic do not count, as the search starts at its
        // anchor.
        EXPECT_NE(rulesText.find(figure), std::string::npos) << figure;
    }
}

std::vector<std::string> HelpFiles() {
    // The German file carries no language code; the others have theirs in the middle of the name.
    std::vector<std::string> files = {"Rondara.hlp"};
    for (const std::string& language : Languages()) {
        files.push_back("Rondara." + language + ".hlp");
    }
    return files;
}

INSTANTIATE_TEST_SUITE_P(Languages, Help, ::testing::ValuesIn(HelpFiles()), [](const auto& info) {
    std::string name = info.param;
    // Dots are not allowed in test names: "Rondara.hlp" becomes "Rondara_hlp".
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
});

} // namespace
