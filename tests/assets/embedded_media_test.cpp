// The media as the program sees them: embedded in rondara_gui under their resource names, byte
// for byte the committed files, and readable by Qt's own image readers.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QResource>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <deque>
#include <tuple>
#include <vector>

#include <ostream>
#include <string>
#include <utility>

namespace {

// Reads both sides of the comparison below, because QFile opens resource names (":/...") as well
// as paths on disk. A file that cannot be opened gives the same empty array as an empty file, so a
// caller must rule out emptiness before it takes two results as equal.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

// A row only borrows its two strings: whatever they point to must outlive every copy of the row.
// Literals do, and so do the names that WithTitlePictures keeps.
struct EmbeddedRow {
    const char* resource; // the name the program opens
    const char* file;     // the committed file in resources/
    int width;            // 0 for files that are no picture
    int height;
};

// googletest finds this overload by the row's type and prints the resource name in its messages
// instead of the row's raw bytes.
void PrintTo(const EmbeddedRow& row, std::ostream* out) {
    *out << row.resource;
}

class EmbeddedMedia : public ::testing::TestWithParam<EmbeddedRow> {};

TEST_P(EmbeddedMedia, IsTheCommittedFileUnderItsResourceName) {
    const EmbeddedRow& row = GetParam();
    const QByteArray embedded = readFile(QString::fromUtf8(row.resource));
    // Must come before the comparison: if the resource and the file were both missing, two empty
    // arrays would compare equal.
    ASSERT_FALSE(embedded.isEmpty()) << row.resource << " is not embedded";
    EXPECT_EQ(embedded, readFile(QStringLiteral(RONDARA_RESOURCES_DIR "/") + row.file))
        << row.resource << " differs from resources/" << row.file;
    // The cursors and sounds have width 0 and are held to the byte comparison alone.
    if (row.width > 0) {
        const QImage image(QString::fromUtf8(row.resource));
        ASSERT_FALSE(image.isNull()) << "Qt cannot read " << row.resource;
        // QImage counts width and height in stored pixels whatever its device pixel ratio, so an
        // @2x row states the doubled size, as 1326 x 970 for a board of 663 x 485.
        EXPECT_EQ(image.width(), row.width);
        EXPECT_EQ(image.height(), row.height);
    }
}

std::string rowName(const ::testing::TestParamInfo<EmbeddedRow>& info) {
    std::string name = info.param.file;
    for (char& c : name) {
        // The cast is needed because isalnum is undefined for a negative char other than EOF.
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            c = '_';
        }
    }
    return name;
}

// The rows given, and each language's title picture with its dense companion.
std::vector<EmbeddedRow> WithTitlePictures(std::vector<EmbeddedRow> rows) {
    // Owns the strings whose c_str() the added rows hold, hence static. A deque leaves its
    // elements in place when it grows at the end; a vector would move them, and the pointers into
    // short strings would dangle.
    static std::deque<std::string> names;
    const QStringList languages =
        QStringLiteral(RONDARA_LANGUAGES).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& language : languages) {
        for (const auto& [suffix, width, height] :
             {std::tuple{".bmp", 446, 261}, std::tuple{"@2x.png", 892, 522}}) {
            const std::string& file =
                names.emplace_back("title_" + language.toStdString() + suffix);
            // Appending here leaves the reference `file` valid, again because a deque does not
            // move its elements.
            const std::string& resource = names.emplace_back(":/" + file);
            rows.push_back({resource.c_str(), file.c_str(), width, height});
        }
    }
    return rows;
}

const std::vector<EmbeddedRow> Embedded = WithTitlePictures(
                             {EmbeddedRow{":/board.bmp", "board.bmp", 663, 485},
                              EmbeddedRow{":/logo.bmp", "logo.bmp", 200, 73},
                              EmbeddedRow{":/title.bmp", "title.bmp", 446, 261},
                              EmbeddedRow{":/highscore.bmp", "highscore.bmp", 441, 345},
                              EmbeddedRow{":/kgelb.bmp", "kgelb.bmp", 25, 25},
                              EmbeddedRow{":/kgruen.bmp", "kgruen.bmp", 25, 25},
                              EmbeddedRow{":/krot.bmp", "krot.bmp", 25, 25},
                              EmbeddedRow{":/kblau.bmp", "kblau.bmp", 25, 25},
                              EmbeddedRow{":/ggelb.bmp", "ggelb.bmp", 50, 50},
                              EmbeddedRow{":/ggruen.bmp", "ggruen.bmp", 50, 50},
                              EmbeddedRow{":/grot.bmp", "grot.bmp", 50, 50},
                              EmbeddedRow{":/gblau.bmp", "gblau.bmp", 50, 50},
                              EmbeddedRow{":/rondara-32.png", "rondara-32.png", 32, 32},
                              EmbeddedRow{":/hand.cur", "hand.cur", 0, 0},
                              EmbeddedRow{":/board@2x.png", "board@2x.png", 1326, 970},
                              EmbeddedRow{":/logo@2x.png", "logo@2x.png", 400, 146},
                              EmbeddedRow{":/title@2x.png", "title@2x.png", 892, 522},
                              EmbeddedRow{":/highscore@2x.png", "highscore@2x.png", 882, 690},
                              EmbeddedRow{":/kgelb@2x.png", "kgelb@2x.png", 50, 50},
                              EmbeddedRow{":/kgruen@2x.png", "kgruen@2x.png", 50, 50},
                              EmbeddedRow{":/krot@2x.png", "krot@2x.png", 50, 50},
                              EmbeddedRow{":/kblau@2x.png", "kblau@2x.png", 50, 50},
                              EmbeddedRow{":/ggelb@2x.png", "ggelb@2x.png", 100, 100},
                              EmbeddedRow{":/ggruen@2x.png", "ggruen@2x.png", 100, 100},
                              EmbeddedRow{":/grot@2x.png", "grot@2x.png", 100, 100},
                              EmbeddedRow{":/gblau@2x.png", "gblau@2x.png", 100, 100},
                              EmbeddedRow{":/rondara-32@2x.png", "rondara-32@2x.png", 64, 64},
                              EmbeddedRow{":/hand@2x.cur", "hand@2x.cur", 0, 0},
                              EmbeddedRow{":/sounds/SELECT.wav", "SELECT.wav", 0, 0},
                              EmbeddedRow{":/sounds/UNDO.wav", "UNDO.wav", 0, 0},
                              EmbeddedRow{":/sounds/CHANGE.wav", "CHANGE.wav", 0, 0},
                              EmbeddedRow{":/sounds/INVALID.wav", "INVALID.wav", 0, 0},
                              EmbeddedRow{":/sounds/TURN.wav", "TURN.wav", 0, 0},
                              EmbeddedRow{":/sounds/SIEG.wav", "SIEG.wav", 0, 0},
                              EmbeddedRow{":/sounds/LOOSE.wav", "LOOSE.wav", 0, 0}});

INSTANTIATE_TEST_SUITE_P(Media, EmbeddedMedia, ::testing::ValuesIn(Embedded), rowName);

// At 100 % the program reads only 96-dpi pictures at start. The @2x pictures and the sounds lie
// in blocks of their own within the program's file, apart from those, so that reading a picture
// brings none of them into memory with the pages around it.
TEST(EmbeddedMedia, PicturesAt2xAndSoundsLieApartFromThe96DpiPictures) {
    // The span of addresses a group of resources covers, end exclusive. It starts inside out, so
    // that the first resource sets both ends through min and max; a group without any resource
    // would overlap nothing.
    struct Block {
        const char* name;
        std::uintptr_t begin = UINTPTR_MAX;
        std::uintptr_t end = 0;
    };
    Block blocks[] = {{"96-dpi pictures"}, {"@2x pictures"}, {"sounds"}};
    for (const EmbeddedRow& row : Embedded) {
        const QString name = QString::fromUtf8(row.resource);
        const QResource resource(name);
        ASSERT_TRUE(resource.isValid()) << row.resource;
        Block& block = blocks[name.startsWith(QStringLiteral(":/sounds/")) ? 2
                              : name.contains(QStringLiteral("@2x"))       ? 1
                                                                           : 0];
        // QResource gives the address and size of the bytes as they are stored, without unpacking
        // them, so these are places in the loaded program. They are compared as integers because
        // the order of pointers into unrelated objects is unspecified.
        const auto begin = reinterpret_cast<std::uintptr_t>(resource.data());
        block.begin = std::min(block.begin, begin);
        block.end = std::max(block.end, begin + std::uintptr_t(resource.size()));
    }
    for (const Block& one : blocks) {
        for (const Block& other : blocks) {
            if (&one != &other) {
                // Spans may touch but not overlap: 100 to 200 beside 200 to 300 passes, 100 to 250
                // beside 200 to 300 does not. One stray resource is enough to fail, since it
                // stretches its group's span across the other. The test is symmetric, so an
                // overlap is reported once from each side.
                EXPECT_TRUE(one.end <= other.begin || other.end <= one.begin)
                    << "the " << one.name << " lie among the " << other.name;
            }
        }
    }
}

// The cursor goes through Qt's ICO reader, which also reads .cur files.
TEST(EmbeddedMedia, CursorDecodesAt32By32) {
    // Checks the decoded size here because the cursor's row in the table has width 0 and so skips
    // the picture checks.
    QImageReader reader(QStringLiteral(":/hand.cur"), "cur");
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_TRUE(image.hasAlphaChannel()) << "the cursor keeps its transparent pixels";
}

} // namespace
