// The controls as the forms use them: built from a .ui description with their own properties,
// and the panel's bevels, face and centred text read back from its pixels.
#include "widgets/bevel_panel.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/gui/pixels.h"
#include "tests/gui/qt_printers.h"
#include "ui_test_forms.h"
#include "widgets/form_font.h"
#include "widgets/frame3d.h"

namespace {

TEST(FormDescription, SetsTheControlsOwnProperties) {
    // The form owns the controls that setupUi() creates; the ui object merely holds pointers to
    // them, so the form has to live as long as they are used.
    QWidget form;
    Ui::TestForm ui;
    ui.setupUi(&form);

    EXPECT_EQ(ui.Image1->tag(), 11);
    EXPECT_TRUE(ui.Image1->transparent());
    EXPECT_EQ(ui.Image1->pictureResource(), QStringLiteral(":/tests/probe.xpm"));
    EXPECT_EQ(ui.Image1->size(), QSize(4, 3)) << "auto-size to the picture";

    // A child of a window that is not shown reports isVisible() as false in any case, so the form
    // must be shown before the template's hidden state means anything.
    form.show();
    EXPECT_FALSE(ui.kgelb->isVisible()) << "a template must stay hidden";
    // Hiding does not stop the picture from being loaded: the template still has its 4 x 3 image.
    EXPECT_EQ(ui.kgelb->picture().size(), QSize(4, 3));

    EXPECT_EQ(ui.p1->geometry(), QRect(40, 5, 84, 21));
    EXPECT_EQ(ui.p1->alignment(), Qt::AlignRight);
    // The ampersand is expected back as part of the text, not taken out as a shortcut mark.
    EXPECT_EQ(ui.p1->text(), QStringLiteral("&0"));
    EXPECT_EQ(ui.p1->textColor(), QColor(255, 0, 0));
    EXPECT_EQ(ui.p1->font(), FormFont(11, true));

    EXPECT_EQ(ui.Panel1->text(), QStringLiteral("0"));
    EXPECT_EQ(ui.Panel1->font(), FormFont(19, true));
    EXPECT_EQ(ui.SpeedButton1->font(), FormFont(24, true));
    EXPECT_EQ(ui.SpeedButton1->textColor(), QColor(0, 255, 0));
}

struct PixelCase {
    const char* name;
    QPoint at;
    QColor colour;
};

class PanelPixels : public testing::TestWithParam<PixelCase> {};

// A 97 x 33 counter panel: raised outer bevel (rings 0-1), lowered inner bevel (rings 2-3).
TEST_P(PanelPixels, RaisedOuterAndLoweredInnerBevelAroundBlackFace) {
    BevelPanel panel;
    // Nothing but the size is set, so the cases check the panel's default bevels and colour. The
    // last pixel is (96, 32), and four rings on each side leave a face from (4, 4) to (92, 28).
    panel.resize(97, 33);
    const QImage image = panel.grab().toImage();
    EXPECT_EQ(image.pixelColor(GetParam().at), GetParam().colour);
}

// Right and bottom positions count inwards from 96 and 32: x = 95 is ring 1, and x = 93 and y = 29
// are ring 3. The top-right corner pixel belongs to the shadowed right edge, not to the
// highlighted top.
INSTANTIATE_TEST_SUITE_P(BevelPanel, PanelPixels,
                         testing::Values(PixelCase{"OuterTopLeft", {0, 0}, BevelHighlight},
                                         PixelCase{"OuterSecondRing", {1, 10}, BevelHighlight},
                                         PixelCase{"OuterBottomRight", {96, 32}, BevelShadow},
                                         PixelCase{"OuterRightSecondRing", {95, 10}, BevelShadow},
                                         PixelCase{"OuterTopRightCorner", {96, 0}, BevelShadow},
                                         PixelCase{"InnerTop", {20, 2}, BevelShadow},
                                         PixelCase{"InnerLeftSecondRing", {3, 15}, BevelShadow},
                                         PixelCase{"InnerBottom", {20, 29}, BevelHighlight},
                                         PixelCase{"InnerRight", {93, 15}, BevelHighlight},
                                         PixelCase{"Face", {4, 4}, Qt::black},
                                         PixelCase{"FaceBottomRight", {92, 28}, Qt::black}),
                         [](const auto& info) { return info.param.name; });

TEST(BevelPanel, TextIsCentred) {
    BevelPanel panel;
    panel.resize(97, 33);
    panel.setPixelHeight(19);
    panel.setBold(true);
    panel.setTextColor(Qt::red);
    panel.setText(QStringLiteral("-120"));
    const QImage image = panel.grab().toImage();
    // The search is limited to the face, 97 - 8 = 89 by 33 - 8 = 25, because the bevels are not
    // black and would otherwise count as ink.
    const QRect ink = InkRect(image, Qt::black, QRect(4, 4, 89, 25));
    // An empty rectangle has no meaningful margins, so the test stops here if no text was drawn.
    ASSERT_FALSE(ink.isEmpty());
    // The left margin is compared with the right one: ink from 30 to 66 leaves 30 on both sides.
    // Glyphs need not fill their line evenly, so a few pixels of difference are allowed, more of
    // them vertically.
    EXPECT_LE(std::abs(ink.left() - (96 - ink.right())), 3);
    EXPECT_LE(std::abs(ink.top() - (32 - ink.bottom())), 5);
}

TEST(BevelPanel, WithoutBevelIsAllFace) {
    BevelPanel panel;
    panel.resize(20, 10);
    panel.setBevelWidth(0);
    // With a bevel these two opposite corners would be highlight and shadow; without one the face
    // must reach both of them.
    const QImage image = panel.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), Qt::black);
    EXPECT_EQ(image.pixelColor(19, 9), Qt::black);
}

} // namespace
