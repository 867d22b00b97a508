// The picture control: unscaled drawing at the top-left, the key colour of the bottom-left pixel
// left out when transparent, clicks over the whole rectangle, hidden templates, taking over
// another control's picture, auto-size and loading by resource path; pictures of a higher device
// pixel ratio at their logical size, with their alpha as the mask, and the choice of the "@2x"
// companion by the screen's ratio.
#include "widgets/picture_control.h"

#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/gui/pixels.h"
#include "tests/gui/qt_printers.h"
#include "tests/gui/window_mouse.h"

namespace {

// None of the codes in colourOf() gives magenta, so a pixel that reads back as this colour was
// left undrawn by the control and cannot come from a test picture.
const QColor Backdrop(255, 0, 255);

// Any code outside the four falls through to white, which Scene::seen() has no letter for and
// reports as '?'. A mistyped picture therefore reads back as '?' where it is drawn; "m" is no
// picture code either.
QColor colourOf(char code) {
    switch (code) {
    case 'k':
        return Qt::black;
    case 'r':
        return Qt::red;
    case 'g':
        return Qt::green;
    case 'b':
        return Qt::blue;
    }
    return Qt::white;
}

// A picture from rows of colour codes: k black, r red, g green, b blue.
QPixmap pictureFrom(const std::vector<const char*>& rows) {
    // rows.front() below needs at least one row. The null pixmap returned here is what the
    // "NoPicture" case hands to the control.
    if (rows.empty()) {
        return {};
    }
    // The first row sets the width, so the other rows must be at least as long or the loop reads
    // past their end. The format has no alpha: whatever these pictures leave out when transparent
    // follows from their colours.
    QImage image(static_cast<int>(std::strlen(rows.front())), static_cast<int>(rows.size()),
                 QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixelColor(x, y, colourOf(rows[static_cast<std::size_t>(y)][x]));
        }
    }
    return QPixmap::fromImage(image);
}

// A magenta parent with one picture control at (5, 5), 8 x 6 pixels.
struct Scene {
    // Must stay declared before `control`: members are initialised in this order and the control's
    // constructor is given the parent's address. As the Qt parent it also deletes the control, so
    // no test does.
    QWidget parent;
    PictureControl* control;

    Scene() : control(new PictureControl(&parent)) {
        parent.resize(20, 16);
        FillBackground(parent, Backdrop);
        // Covers x 5 to 12 and y 5 to 10 of the 20 x 16 parent. The margin left on every side lets
        // the click tests press and release outside the control.
        control->setGeometry(5, 5, 8, 6);
    }

    // The colours seen at the control's pixels (x, y) for y from 0 to `height`, row by row as
    // colour codes, with "m" for the backdrop.
    std::vector<std::string> seen(int width, int height) {
        // Grabbing the parent rather than the control puts the backdrop behind undrawn pixels and
        // leaves hidden children out. It renders the widgets itself, so tests that only look need
        // not show the window.
        const QImage image = parent.grab().toImage();
        std::vector<std::string> rows;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x) {
                const QColor colour = image.pixelColor(5 + x, 5 + y);
                // The colours must match exactly. A blended pixel, as smooth scaling would give,
                // becomes '?' and fails the comparison.
                row += colour == Backdrop    ? 'm'
                       : colour == Qt::black ? 'k'
                       : colour == Qt::red   ? 'r'
                       : colour == Qt::green ? 'g'
                       : colour == Qt::blue  ? 'b'
                                             : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
};

// The pictures are 4 x 3 but 5 x 4 pixels are read back, so the extra column and row show that the
// picture is neither stretched nor tiled over the 8 x 6 control.
struct DrawCase {
    const char* name;
    std::vector<const char*> picture;
    bool transparent;
    std::vector<std::string> seen; // 5 x 4 pixels from the control's top-left corner
};

class Drawing : public testing::TestWithParam<DrawCase> {};

TEST_P(Drawing, UnscaledAtTopLeftWithKeyColourLeftOut) {
    Scene scene;
    scene.control->setTransparent(GetParam().transparent);
    scene.control->setPicture(pictureFrom(GetParam().picture));
    EXPECT_EQ(scene.seen(5, 4), GetParam().seen);
}

// In "TransparentBlackKey" the bottom-left pixel of "kgrk" is black, so each black pixel goes:
// "rkkr" is seen as "rmmr", plus "m" for the column beyond the picture. In
// "KeyIsBottomLeftNotBlack" that pixel is blue, so "rkkb" keeps its black and loses only the last
// pixel: "rkkmm".
INSTANTIATE_TEST_SUITE_P(
    PictureControl, Drawing,
    testing::Values(
        DrawCase{"Opaque", {"rkkr", "kggk", "kgrk"}, false, {"rkkrm", "kggkm", "kgrkm", "mmmmm"}},
        DrawCase{"TransparentBlackKey",
                 {"rkkr", "kggk", "kgrk"},
                 true,
                 {"rmmrm", "mggmm", "mgrmm", "mmmmm"}},
        DrawCase{"KeyIsBottomLeftNotBlack",
                 {"rkkb", "kbgk", "bgrk"},
                 true,
                 {"rkkmm", "kmgkm", "mgrkm", "mmmmm"}},
        DrawCase{"NoPicture", {}, true, {"mmmmm", "mmmmm", "mmmmm", "mmmmm"}}),
    [](const auto& info) { return info.param.name; });

TEST(PictureControl, HiddenTemplateIsNeitherDrawnNorClickableButLendsItsPicture) {
    Scene scene;
    auto* templateControl = new PictureControl(&scene.parent);
    templateControl->setGeometry(5, 5, 8, 6);
    templateControl->setPicture(pictureFrom({"rrrr", "rrrr", "krrr"}));
    templateControl->hide();
    int templateClicks = 0;
    QObject::connect(templateControl, &PictureControl::clicked, [&] { ++templateClicks; });
    // Puts the template above the scene's control at the same place, so a template that still took
    // part would be the first to get the click.
    scene.control->lower();
    // The mouse helpers send to the parent's windowHandle(), which exists only once there is a
    // native window. Showing the parent does not bring back a child that was hidden explicitly.
    scene.parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.parent));

    // The scene's own control has no picture yet, so red here could only come from the template.
    EXPECT_EQ(scene.seen(1, 1), std::vector<std::string>{"m"});
    ClickAt(scene.parent, QPoint(6, 6));
    EXPECT_EQ(templateClicks, 0);

    // The lent picture's key is the black pixel at its bottom left, so its top row stays wholly
    // red; the fifth column lies beyond the picture.
    scene.control->setTransparent(true);
    scene.control->setPicture(templateControl->picture());
    EXPECT_EQ(scene.seen(5, 1), std::vector<std::string>{"rrrrm"});
}

// The source's key is black, which covers three of its four pixels. The receiving control is left
// opaque, so a masked picture handed on by picture() would show the backdrop there instead of "k".
TEST(PictureControl, TakingOverKeepsTheOriginalPictureNotTheMaskedOne) {
    PictureControl source;
    source.setTransparent(true);
    source.setPicture(pictureFrom({"rk", "kk"}));
    Scene scene;
    scene.control->setPicture(source.picture());
    EXPECT_EQ(scene.seen(2, 2), (std::vector<std::string>{"rk", "kk"}));
}

struct ClickCase {
    const char* name;
    QPoint press;   // in the parent, where the control covers (5, 5) to (12, 10)
    QPoint release; // in the parent
    int clicks;
};

class PictureClicks : public testing::TestWithParam<ClickCase> {};

TEST_P(PictureClicks, WholeRectangleCountsTransparentPixelsToo) {
    Scene scene;
    scene.control->setTransparent(true);
    // The black border is the key colour, so the corner at (5, 5) in the parent is a pixel that is
    // not drawn. Only the two red pixels in the middle, at (6, 6) and (7, 6), are.
    scene.control->setPicture(pictureFrom({"kkkk", "krrk", "kkkk"}));
    int clicks = 0;
    QObject::connect(scene.control, &PictureControl::clicked, [&] { ++clicks; });
    scene.parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.parent));
    // Press and release are sent separately so that they can fall on different places. Qt sends
    // the release to the widget that took the press, even when the pointer has left it.
    PressAt(scene.parent, GetParam().press);
    ReleaseAt(scene.parent, GetParam().release);
    EXPECT_EQ(clicks, GetParam().clicks);
}

// (12, 10) is the control's last pixel, 5 + 8 - 1 and 5 + 6 - 1, well beyond the 4 x 3 picture.
// (14, 6) is outside on the right and (4, 6) one pixel outside on the left. A click needs both
// press and release inside, but not at the same pixel.
INSTANTIATE_TEST_SUITE_P(PictureControl, PictureClicks,
                         testing::Values(ClickCase{"OnPicture", {6, 6}, {6, 6}, 1},
                                         ClickCase{"OnTransparentPixel", {5, 5}, {5, 5}, 1},
                                         ClickCase{
                                             "BeyondPictureInsideRectangle", {12, 10}, {12, 10}, 1},
                                         ClickCase{"ReleaseElsewhereInside", {5, 5}, {11, 9}, 1},
                                         ClickCase{"ReleaseOutside", {6, 6}, {14, 6}, 0},
                                         ClickCase{"PressOutside", {4, 6}, {6, 6}, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(PictureControl, RightButtonDoesNotClick) {
    Scene scene;
    int clicks = 0;
    QObject::connect(scene.control, &PictureControl::clicked, [&] { ++clicks; });
    scene.parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.parent));
    ClickAt(scene.parent, QPoint(6, 6), Qt::RightButton);
    EXPECT_EQ(clicks, 0);
}

// Without auto-size a new picture leaves the 8 x 6 geometry alone. Switching it on resizes at once
// to the picture already set, and each picture set after that resizes again.
TEST(PictureControl, AutoSizeTakesThePictureSize) {
    Scene scene;
    scene.control->setPicture(pictureFrom({"rrr", "rrr"}));
    EXPECT_EQ(scene.control->size(), QSize(8, 6));
    scene.control->setAutoSize(true);
    EXPECT_EQ(scene.control->size(), QSize(3, 2));
    scene.control->setPicture(pictureFrom({"rrrrr"}));
    EXPECT_EQ(scene.control->size(), QSize(5, 1));
}

TEST(PictureControl, LoadsByPathAndKeepsItsTag) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ball.png"));
    // PNG is lossless, so the exact colour comparison at the end still holds after saving and
    // loading.
    ASSERT_TRUE(pictureFrom({"gg", "gk"}).save(path));
    Scene scene;
    scene.control->setPictureResource(path);
    scene.control->setTag(42);
    EXPECT_EQ(scene.control->pictureResource(), path);
    EXPECT_EQ(scene.control->tag(), 42);
    EXPECT_EQ(scene.seen(2, 2), (std::vector<std::string>{"gg", "gk"}));
}

// A picture of ratio 2 takes the room of its logical size, and its alpha, not the colour of its
// bottom-left pixel, says what is left out: here the left half is red, the right half transparent.
TEST(PictureControl, DensePictureTakesItsLogicalSizeAndItsAlphaIsTheMask) {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 4; ++y) {
        image.setPixelColor(0, y, Qt::red);
        image.setPixelColor(1, y, Qt::red);
    }
    // The ratio has to be set before the control gets the picture: 4 x 4 pixels at ratio 2 make
    // the logical 2 x 2 expected below.
    QPixmap dense = QPixmap::fromImage(image);
    dense.setDevicePixelRatio(2.0);
    Scene scene;
    scene.control->setAutoSize(true);
    scene.control->setTransparent(true);
    scene.control->setPicture(dense);
    EXPECT_EQ(scene.control->size(), QSize(2, 2));
    EXPECT_EQ(scene.control->sizeHint(), QSize(2, 2));
    // Pixel columns 0 and 1 are red and become logical column 0; columns 2 and 3 are transparent
    // and become column 1; column 2 is beyond the picture. The bottom-left pixel is red, so
    // masking by key colour would have removed the red half.
    EXPECT_EQ(scene.seen(3, 2), (std::vector<std::string>{"rmm", "rmm"}));
}

struct RatioCase {
    const char* name;
    qreal ratio;
    bool companion; // an "@2x.png" lies beside the picture
    QSize pixels;
    qreal pictureRatio;
};

class PictureForRatio : public testing::TestWithParam<RatioCase> {};

TEST_P(PictureForRatio, TakesTheCompanionOnlyAboveRatioOne) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ball.bmp"));
    ASSERT_TRUE(pictureFrom({"gg", "gk"}).save(path));
    if (GetParam().companion) {
        // The companion keeps the base name but is a PNG even though the picture itself is a BMP.
        // It has twice the pixels each way.
        ASSERT_TRUE(pictureFrom({"rrrr", "rrrr", "rrrr", "rrrr"})
                        .save(folder.filePath(QStringLiteral("ball@2x.png"))));
    }
    const QPixmap picture = PictureControl::PictureForRatio(path, GetParam().ratio);
    EXPECT_EQ(picture.size(), GetParam().pixels);
    EXPECT_EQ(picture.devicePixelRatio(), GetParam().pictureRatio);
    // The logical size is the same in every case, 4 / 2 or 2 / 1, so the choice of file does not
    // change the room a picture takes.
    EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(2, 2));
}

// A ratio of 1.5 also takes the companion, and the picture then carries the companion's own ratio
// of 2, not the 1.5 asked for. With no companion the plain picture stays at ratio 1 even on a
// screen of ratio 2.
INSTANTIATE_TEST_SUITE_P(PictureControl, PictureForRatio,
                         testing::Values(RatioCase{"Ratio1", 1.0, true, {2, 2}, 1.0},
                                         RatioCase{"Ratio150", 1.5, true, {4, 4}, 2.0},
                                         RatioCase{"Ratio2", 2.0, true, {4, 4}, 2.0},
                                         RatioCase{"Ratio2NoCompanion", 2.0, false, {2, 2}, 1.0}),
                         [](const auto& info) { return info.param.name; });

} // namespace
