// The forms' fonts and text label: the substitute family at exact pixel heights, the "&" access
// key underline and "&&", alignment, vertical centring, clipping and sizing to the text.
#include "widgets/text_label.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "tests/gui/pixels.h"
#include "tests/gui/qt_printers.h"
#include "widgets/form_font.h"

namespace {

struct FontCase {
    const char* name;
    int pixelHeight;
    bool bold;
};

class FormFonts : public testing::TestWithParam<FontCase> {};

TEST_P(FormFonts, MsSansSerifIsLiberationSansAtExactPixelHeight) {
    const QFont font = FormFont(GetParam().pixelHeight, GetParam().bold);
    // Named by the substitute itself, the font matcher does not first look for a family that is
    // not installed, which costs a start some milliseconds.
    EXPECT_EQ(font.family(), QStringLiteral("Liberation Sans"));
    // QFont only holds what was asked for, while QFontInfo tells what the font matcher found.
    // These checks therefore need Liberation Sans installed; otherwise the name of a fallback
    // family appears here.
    const QFontInfo info(font);
    EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(info.pixelSize(), GetParam().pixelHeight);
    EXPECT_EQ(info.bold(), GetParam().bold);
}

INSTANTIATE_TEST_SUITE_P(FormFont, FormFonts,
                         testing::Values(FontCase{"Regular11", 11, false},
                                         FontCase{"Bold11", 11, true}, FontCase{"Bold13", 13, true},
                                         FontCase{"Bold19", 19, true},
                                         FontCase{"Bold24", 24, true}),
                         [](const auto& info) { return info.param.name; });

// A black parent holding one white bold label at (10, 10).
struct Scene {
    // Declared before `label` because the label's constructor is given its address; it also owns
    // and deletes the label.
    QWidget parent;
    TextLabel* label;

    Scene() : label(new TextLabel(&parent)) {
        parent.resize(200, 60);
        FillBackground(parent, Qt::black);
        label->move(10, 10);
        label->setBold(true);
        label->setTextColor(Qt::white);
    }

    // The rectangle of all non-black pixels, in the label's coordinates.
    QRect ink() { return InkRect(parent.grab().toImage(), Qt::black).translated(-10, -10); }

    // Grabs through the parent, so the black background is included and pixel (0, 0) is the
    // label's top-left corner, the same coordinates as ink().
    QImage labelPixels() { return parent.grab(label->geometry()).toImage(); }
};

TEST(TextLabel, SizesItselfToOneLineOfText) {
    Scene scene;
    scene.label->setText(QStringLiteral("Punkte:"));
    // Scene sets only bold, so measuring with FormFont(11, true) also pins the label's default
    // height of 11 pixels. The width may exceed the advance by one pixel at most.
    const int advance =
        QFontMetrics(FormFont(11, true)).horizontalAdvance(QStringLiteral("Punkte:"));
    EXPECT_GE(scene.label->width(), advance);
    EXPECT_LE(scene.label->width(), advance + 1);
    EXPECT_EQ(scene.label->height(), 13);
}

TEST(TextLabel, AmpersandUnderlinesTheNextCharacterWithoutShowingItself) {
    Scene plain;
    plain.label->setText(QStringLiteral("AB"));
    Scene marked;
    marked.label->setText(QStringLiteral("&AB"));
    EXPECT_EQ(marked.label->size(), plain.label->size());
    const QRect plainInk = plain.ink();
    const QRect markedInk = marked.ink();
    // The underline lies below the letters and only under the first one.
    EXPECT_GT(markedInk.bottom(), plainInk.bottom());
    // "A" and "B" have no descenders, so the lowest inked row of the marked label is the
    // underline. The loop keeps the last column in that row that is not black, which must not lie
    // beyond the advance of "A".
    const QImage image = marked.labelPixels();
    int underlineEnd = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, markedInk.bottom()) != Qt::black) {
            underlineEnd = x;
        }
    }
    EXPECT_LT(underlineEnd, marked.label->fontMetrics().horizontalAdvance(QLatin1Char('A')) + 1);
}

TEST(TextLabel, DoubleAmpersandShowsOne) {
    Scene scene;
    scene.label->setText(QStringLiteral("a&&b"));
    const QFontMetrics metrics(FormFont(11, true));
    // Shows that both ampersands together are measured as one, and that the reference image, made
    // in the label's size, fits the text exactly.
    ASSERT_EQ(scene.label->width(), metrics.horizontalAdvance(QStringLiteral("a&b")));
    QImage expected(scene.label->size(), QImage::Format_RGB32);
    expected.fill(Qt::black);
    QPainter painter(&expected);
    painter.setFont(FormFont(11, true));
    painter.setPen(Qt::white);
    // Without Qt::TextShowMnemonic, drawText() draws the "&" as it stands, so the reference needs
    // no doubling.
    painter.drawText(expected.rect(), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("a&b"));
    painter.end();
    // QImage treats images of different formats as unequal, hence the conversion before comparing
    // pixel by pixel.
    EXPECT_EQ(scene.labelPixels().convertToFormat(QImage::Format_RGB32), expected);
}

struct AlignCase {
    const char* name;
    Qt::Alignment alignment;
    bool nearLeft;
};

class LabelAlignment : public testing::TestWithParam<AlignCase> {};

TEST_P(LabelAlignment, FixedLabelAlignsAndCentresVertically) {
    Scene scene;
    // Auto-size goes off before the geometry is set, or setText() would shrink the label and there
    // would be no spare room to align in.
    scene.label->setAutoSize(false);
    scene.label->setGeometry(10, 10, 84, 21);
    scene.label->setAlignment(GetParam().alignment);
    scene.label->setText(QStringLiteral("-120"));
    const QRect ink = scene.ink();
    if (GetParam().nearLeft) {
        EXPECT_LE(ink.left(), 2);
    } else {
        // The label's columns run from 0 to 83, so ink must reach at least column 81. Like the
        // limit of 2 on the left, this leaves room for the blank space at the side of a glyph.
        EXPECT_GE(ink.right(), 84 - 3);
    }
    // A line of text is centred in the 21 pixels: its box starts (21 - 13) / 2 = 4 rows down.
    const QFontMetrics metrics(FormFont(11, true));
    const int lineTop = 4;
    EXPECT_GE(ink.top(), lineTop);
    EXPECT_LE(ink.bottom(), lineTop + metrics.height() - 1);
}

INSTANTIATE_TEST_SUITE_P(TextLabel, LabelAlignment,
                         testing::Values(AlignCase{"Left", Qt::AlignLeft, true},
                                         AlignCase{"Right", Qt::AlignRight, false}),
                         [](const auto& info) { return info.param.name; });

TEST(TextLabel, TextWiderThanFixedLabelIsCutAtItsEdge) {
    Scene scene;
    scene.label->setAutoSize(false);
    scene.label->setGeometry(10, 10, 30, 21);
    scene.label->setText(QStringLiteral("WWWWWWWWWWWWWWWW"));
    // ink() looks at the whole 200-pixel parent, so text drawn past the label would be found. The
    // last column of the label is 29; the lower limit of 25 shows that the text runs on to the
    // edge and does not stop early.
    const QRect ink = scene.ink();
    EXPECT_LE(ink.right(), 29);
    EXPECT_GE(ink.right(), 25);
}

TEST(TextLabel, RightAlignedAutoSizeKeepsItsRightEdge) {
    Scene scene;
    // The alignment and the wide geometry come before the text, because setText() does the
    // resizing and needs a right edge to hold.
    scene.label->setAlignment(Qt::AlignRight);
    scene.label->setGeometry(10, 10, 100, 13);
    scene.label->setText(QStringLiteral("12"));
    // QRect::right() is the last column inside, 10 + 100 - 1 = 109. The label has to move its left
    // edge to shrink.
    EXPECT_EQ(scene.label->geometry().right(), 109);
    EXPECT_LT(scene.label->width(), 100);
}

} // namespace
