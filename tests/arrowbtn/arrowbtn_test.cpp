// Tests of the triangular arrow button on a coloured board under Qt's offscreen platform: its
// corners, its picture read back from the screen in both looks, the press, release and click rules
// driven by real mouse events through the window, the repaint rules of its two properties, and its
// use from a Qt Designer form.
#include "ui/arrowbtn.h"
#include "ui_arrowbtn_form.h"

#include <QApplication>
#include <QImage>
#include <QMetaEnum>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "tests/support/pixel_density.h"

#include <functional>
#include <string>
#include <vector>

namespace {

static_assert(sizeof(TButtonDirection) == 1);

using enum TButtonDirection;

const QColor BoardColour(200, 180, 40);
const QColor Teal(0, 128, 128);
const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);

std::string Hex(const QColor& colour) {
    return colour.name().toStdString();
}

std::string ColourAt(const QImage& picture, QPoint pixel) {
    return Hex(picture.pixelColor(pixel));
}

class PaintCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// One arrow button at (40, 30) on a board of a colour the button never uses, shown and painted,
// with its clicks and paint events recorded. Mouse events go through the board's window, as the
// window system would send them, so Qt's mouse grab and double-click detection take part.
class ArrowButtonOnBoard : public ::testing::Test {
protected:
    void SetUp() override {
        board_.resize(120, 100);
        QPalette palette = board_.palette();
        palette.setColor(QPalette::Window, BoardColour);
        board_.setPalette(palette);
        board_.setAutoFillBackground(true);
        button_ = new TArrowButton(&board_);
        button_->move(40, 30);
        button_->installEventFilter(&paints_);
        QObject::connect(button_, &TArrowButton::OnClick,
                         [this](TArrowButton* sender) { clicks_.push_back(sender); });
        board_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&board_));
        ASSERT_TRUE(QTest::qWaitFor([this] { return button_->TriangleRegion().has_value(); }));
    }

    // What the screen shows over the button's rectangle; grabbing repaints the button.
    QImage Picture() { return board_.grab(button_->geometry()).toImage(); }
    // What the screen shows there right now, without painting anything.
    QImage OnScreen() {
        const QRect area = button_->geometry();
        return board_.screen()
            ->grabWindow(board_.winId(), area.x(), area.y(), area.width(), area.height())
            .toImage();
    }

    QPoint OnWindow(const TArrowButton& button, QPoint local) const {
        return button.mapTo(&board_, local);
    }
    void Press(QPoint local, Qt::MouseButton mouseButton = Qt::LeftButton) {
        QTest::mousePress(board_.windowHandle(), mouseButton, {}, OnWindow(*button_, local));
    }
    void MoveTo(QPoint local) {
        QTest::mouseMove(board_.windowHandle(), OnWindow(*button_, local));
    }
    void Release(QPoint local, Qt::MouseButton mouseButton = Qt::LeftButton) {
        QTest::mouseRelease(board_.windowHandle(), mouseButton, {}, OnWindow(*button_, local));
    }

    PaintCounter paints_;
    QWidget board_;
    TArrowButton* button_ = nullptr; // owned by board_
    std::vector<TArrowButton*> clicks_;
};

using Triangle = TArrowButton::Triangle;

struct CornerCase {
    const char* name;
    TButtonDirection direction;
    QSize size;
    Triangle outer;
    Triangle inner;
};

// Outer and inner corners, 1 to 3, by direction and width (the heights are 33 and 31).
const CornerCase CornerCases[] = {
    {"up 33", arwUP, {33, 33}, {{{16, 3}, {30, 30}, {3, 30}}}, {{{16, 6}, {26, 28}, {6, 28}}}},
    {"right 33", arwRIGHT, {33, 33}, {{{3, 3}, {30, 16}, {3, 30}}}, {{{5, 6}, {27, 16}, {5, 27}}}},
    {"left 33", arwLEFT, {33, 33}, {{{30, 3}, {30, 30}, {3, 16}}}, {{{28, 6}, {28, 28}, {6, 16}}}},
    {"down 33", arwDOWN, {33, 33}, {{{30, 3}, {16, 30}, {3, 3}}}, {{{27, 5}, {16, 27}, {5, 5}}}},
    // Width and height differ, so a swapped W and H or a rounded half shows.
    {"up 41", arwUP, {41, 31}, {{{20, 3}, {38, 28}, {3, 28}}}, {{{20, 6}, {34, 26}, {6, 26}}}},
    {"right 41", arwRIGHT, {41, 31}, {{{3, 3}, {38, 15}, {3, 28}}}, {{{5, 6}, {35, 15}, {5, 25}}}},
    {"left 41", arwLEFT, {41, 31}, {{{38, 3}, {38, 28}, {3, 15}}}, {{{36, 6}, {36, 26}, {6, 15}}}},
    {"down 41", arwDOWN, {41, 31}, {{{38, 3}, {20, 28}, {3, 3}}}, {{{35, 5}, {20, 25}, {5, 5}}}},
};

TEST_F(ArrowButtonOnBoard, CornersFollowTheTablesForEachDirectionAndSize) {
    for (const CornerCase& row : CornerCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TArrowButton::OuterCorners(row.direction, row.size), row.outer);
        button_->resize(row.size);
        button_->setDirection(row.direction);
        Picture();
        EXPECT_EQ(button_->Corners(), row.inner);
    }
}

TEST_F(ArrowButtonOnBoard, StartsAsATealUpArrowOf33Pixels) {
    TArrowButton fresh;
    EXPECT_EQ(fresh.size(), QSize(33, 33));
    EXPECT_EQ(fresh.Direction(), arwUP);
    EXPECT_EQ(Hex(fresh.ButtonColor()), Hex(Teal));
    EXPECT_FALSE(fresh.Pressed());
    EXPECT_FALSE(fresh.TriangleRegion().has_value());
    EXPECT_EQ(fresh.focusPolicy(), Qt::NoFocus);
}

// Sample pixels of one direction at 33 x 33: well inside the inner triangle, and one pixel in the
// middle of each inner edge (corner 1 to 2, 2 to 3, 1 to 3) that lies exactly on the line.
struct LookCase {
    const char* name;
    TButtonDirection direction;
    QPoint inside;
    QPoint edge12;
    QPoint edge23;
    QPoint edge13;
};

const LookCase LookCases[] = {
    {"up", arwUP, {16, 21}, {21, 17}, {16, 28}, {11, 17}},
    {"right", arwRIGHT, {12, 16}, {16, 11}, {17, 21}, {5, 16}},
    {"left", arwLEFT, {21, 17}, {28, 17}, {17, 22}, {17, 11}},
    {"down", arwDOWN, {16, 12}, {21, 17}, {11, 17}, {16, 5}},
};

// The released look: the 3-pixel margin shows the board, the control uses no colours but its own
// four, and along every row and column the first and last pixel it draws belong to the black frame.
// (Pressed, the lower edge of the left arrow lies on its frame and takes the button colour.)
void ExpectFramedTriangle(const QImage& picture, const QColor& buttonColour) {
    const std::string board = Hex(BoardColour);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const std::string colour = ColourAt(picture, {x, y});
            const bool margin =
                x < 3 || y < 3 || x >= picture.width() - 3 || y >= picture.height() - 3;
            if (margin)
                ASSERT_EQ(colour, board) << "margin at " << x << "," << y;
            else
                ASSERT_TRUE(colour == board || colour == Hex(Black) || colour == Hex(White) ||
                            colour == Hex(buttonColour))
                    << colour << " at " << x << "," << y;
        }
    }
    const auto expectFrameAtEnds = [&](int count, const std::function<QPoint(int)>& pixel) {
        std::vector<QPoint> drawn;
        for (int i = 0; i < count; ++i)
            if (ColourAt(picture, pixel(i)) != board)
                drawn.push_back(pixel(i));
        if (drawn.empty())
            return;
        EXPECT_EQ(ColourAt(picture, drawn.front()), Hex(Black))
            << "at " << drawn.front().x() << "," << drawn.front().y();
        EXPECT_EQ(ColourAt(picture, drawn.back()), Hex(Black))
            << "at " << drawn.back().x() << "," << drawn.back().y();
    };
    for (int y = 0; y < picture.height(); ++y)
        expectFrameAtEnds(picture.width(), [y](int x) { return QPoint(x, y); });
    for (int x = 0; x < picture.width(); ++x)
        expectFrameAtEnds(picture.height(), [x](int y) { return QPoint(x, y); });
}

// Pressing redraws the three bevel lines and nothing else: every pixel that differs was black or
// white and is now black or the button colour.
void ExpectOnlyTheBevelChanged(const QImage& released, const QImage& pressed,
                               const QColor& buttonColour) {
    for (int y = 0; y < released.height(); ++y) {
        for (int x = 0; x < released.width(); ++x) {
            const std::string before = ColourAt(released, {x, y});
            const std::string after = ColourAt(pressed, {x, y});
            if (before == after)
                continue;
            ASSERT_TRUE(before == Hex(Black) || before == Hex(White))
                << before << " at " << x << "," << y;
            ASSERT_TRUE(after == Hex(Black) || after == Hex(buttonColour))
                << after << " at " << x << "," << y;
        }
    }
}

// The teal fill inside, and the colours of the inner edges from corner 1 to 2, 2 to 3 and 1 to 3.
void ExpectLook(const QImage& picture, const LookCase& row, const QColor& edge12,
                const QColor& edge23, const QColor& edge13) {
    EXPECT_EQ(ColourAt(picture, row.inside), Hex(Teal));
    EXPECT_EQ(ColourAt(picture, row.edge12), Hex(edge12));
    EXPECT_EQ(ColourAt(picture, row.edge23), Hex(edge23));
    EXPECT_EQ(ColourAt(picture, row.edge13), Hex(edge13));
}

TEST_F(ArrowButtonOnBoard, PicturesOfBothLooksInEveryDirection) {
    for (const LookCase& row : LookCases) {
        SCOPED_TRACE(row.name);
        button_->setDirection(row.direction);

        const QImage released = Picture();
        ExpectFramedTriangle(released, Teal);
        ExpectLook(released, row, Black, Black, White);

        // Sent straight to the control with no event processing after it, so the look on the
        // screen must have been painted while the press or the release was handled.
        QTest::mousePress(button_, Qt::LeftButton, {}, row.inside);
        EXPECT_TRUE(button_->Pressed());
        ExpectLook(OnScreen(), row, Teal, Teal, Black);

        const QImage pressed = Picture();
        ExpectOnlyTheBevelChanged(released, pressed, Teal);
        ExpectLook(pressed, row, Teal, Teal, Black);

        QTest::mouseRelease(button_, Qt::LeftButton, {}, row.inside);
        EXPECT_FALSE(button_->Pressed());
        ExpectLook(OnScreen(), row, Black, Black, White);
    }
}

// On a surface of twice the density the button is drawn from outlines at that density, in both
// looks and every direction: brought back to half size it comes close to the pixel picture (its
// smooth edges alone differ by 5 to 7), its slanted edges hold detail that an enlarged pixel
// picture cannot, and only the released look has the white bevel line.
TEST_F(ArrowButtonOnBoard, AtTwiceTheDensityTheSameLooksInFinerPixels) {
    for (const LookCase& row : LookCases) {
        button_->setDirection(row.direction);
        for (const bool pressed : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (pressed ? ", pressed" : ", released"));
            if (pressed)
                QTest::mousePress(button_, Qt::LeftButton, {}, row.inside);
            const QImage small = Picture().convertToFormat(QImage::Format_RGB32);
            QImage dense(button_->size() * 2, QImage::Format_RGB32);
            dense.setDevicePixelRatio(2.0);
            board_.render(&dense, QPoint(), QRegion(button_->geometry()));
            if (pressed)
                QTest::mouseRelease(button_, Qt::LeftButton, {}, row.inside);
            EXPECT_LE(MeanDifference(BoxFiltered(dense), small), 8.0);
            EXPECT_GT(ShareOfFineBlocks(dense), 0.1);
            EXPECT_EQ(ColourAt(dense, row.inside * 2), Hex(Teal));
            int white = 0;
            for (int y = 0; y < dense.height(); ++y)
                for (int x = 0; x < dense.width(); ++x)
                    white += qGray(dense.pixel(x, y)) > 230;
            if (pressed)
                EXPECT_EQ(white, 0);
            else
                EXPECT_GE(white, 20);
        }
    }
}

// The frame is two pixels thick: these pixels lie one in from the outer edge, where a thinner frame
// would leave a gap showing the board before the inner triangle's edge.
TEST_F(ArrowButtonOnBoard, FrameIsTwoPixelsThick) {
    const struct {
        const char* name;
        TButtonDirection direction;
        QPoint pixel;
    } rows[] = {
        {"up, left slant", arwUP, {9, 20}},
        {"right, upright base", arwRIGHT, {4, 16}},
        {"down, top base", arwDOWN, {16, 4}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        button_->setDirection(row.direction);
        EXPECT_EQ(ColourAt(Picture(), row.pixel), Hex(Black));
    }
}

TEST_F(ArrowButtonOnBoard, ButtonColourFillsTheTriangle) {
    button_->setButtonColor(QColor(255, 0, 0));
    const QImage picture = Picture();
    ExpectFramedTriangle(picture, QColor(255, 0, 0));
    EXPECT_EQ(ColourAt(picture, {16, 21}), "#ff0000");
}

// The hit test and the picture agree: along the middle row of the up arrow, the first and last
// pixels drawn take a press and their outer neighbours, showing the board, do not.
TEST_F(ArrowButtonOnBoard, PressCountsOnTheDrawnFrameAndNotBesideIt) {
    const QImage picture = Picture();
    const int y = 20;
    int first = -1;
    int last = -1;
    for (int x = 0; x < picture.width(); ++x) {
        if (ColourAt(picture, {x, y}) != Hex(BoardColour)) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    ASSERT_GT(first, 0);
    const struct {
        int x;
        bool accepted;
    } presses[] = {{first - 1, false}, {first, true}, {last, true}, {last + 1, false}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.x);
        Press({press.x, y});
        EXPECT_EQ(button_->Pressed(), press.accepted);
        Release({press.x, y});
    }
}

struct ClickCase {
    const char* name;
    Qt::MouseButton mouseButton;
    QPoint press;
    QPoint release;
    bool pressed;
    int clicks;
};

// All on the up arrow at 33 x 33, whose triangle holds (16, 20) and not (1, 1).
const ClickCase ClickCases[] = {
    {"press and release inside the triangle", Qt::LeftButton, {16, 20}, {16, 20}, true, 1},
    {"release in the rectangle outside the triangle", Qt::LeftButton, {16, 20}, {1, 1}, true, 1},
    {"release on the last pixel of the rectangle", Qt::LeftButton, {16, 20}, {32, 32}, true, 1},
    {"release right of the rectangle", Qt::LeftButton, {16, 20}, {33, 16}, true, 0},
    {"release below the rectangle", Qt::LeftButton, {16, 20}, {16, 33}, true, 0},
    {"release left of the rectangle", Qt::LeftButton, {16, 20}, {-1, 16}, true, 0},
    {"release above the rectangle", Qt::LeftButton, {16, 20}, {16, -1}, true, 0},
    {"press in the corner outside the triangle", Qt::LeftButton, {1, 1}, {1, 1}, false, 0},
    {"press outside, release inside the triangle", Qt::LeftButton, {1, 1}, {16, 20}, false, 0},
    {"press in the bottom margin", Qt::LeftButton, {16, 31}, {16, 31}, false, 0},
    {"right button inside the triangle", Qt::RightButton, {16, 20}, {16, 20}, false, 0},
};

TEST_F(ArrowButtonOnBoard, PressMustHitTheTriangleAndReleaseTheRectangle) {
    for (const ClickCase& row : ClickCases) {
        SCOPED_TRACE(row.name);
        clicks_.clear();
        const int paintsBefore = paints_.count;
        Press(row.press, row.mouseButton);
        EXPECT_EQ(button_->Pressed(), row.pressed);
        if (!row.pressed) {
            EXPECT_EQ(paints_.count, paintsBefore) << "a refused press must not redraw";
        }
        MoveTo(row.release);
        Release(row.release, row.mouseButton);
        EXPECT_FALSE(button_->Pressed());
        EXPECT_EQ(clicks_.size(), static_cast<std::size_t>(row.clicks));
        for (TArrowButton* sender : clicks_)
            EXPECT_EQ(sender, button_);
        EXPECT_EQ(ColourAt(Picture(), {11, 17}), Hex(White)) << "released look";
    }
}

TEST_F(ArrowButtonOnBoard, DoubleClickCountsAsTwoClicks) {
    QTest::mouseDClick(board_.windowHandle(), Qt::LeftButton, {}, OnWindow(*button_, {16, 20}));
    EXPECT_EQ(clicks_.size(), 2u);
    EXPECT_FALSE(button_->Pressed());

    clicks_.clear();
    QTest::mouseDClick(board_.windowHandle(), Qt::LeftButton, {}, OnWindow(*button_, {1, 1}));
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(ArrowButtonOnBoard, PressesBeforeTheFirstPaintAreIgnored) {
    auto* late = new TArrowButton(&board_);
    late->move(0, 0);
    late->show();
    ASSERT_FALSE(late->TriangleRegion().has_value()) << "painted before the test could press";
    int lateClicks = 0;
    QObject::connect(late, &TArrowButton::OnClick, [&lateClicks] { ++lateClicks; });

    QTest::mouseClick(board_.windowHandle(), Qt::LeftButton, {}, OnWindow(*late, {16, 20}));
    EXPECT_EQ(lateClicks, 0);

    ASSERT_TRUE(QTest::qWaitFor([late] { return late->TriangleRegion().has_value(); }));
    QTest::mouseClick(board_.windowHandle(), Qt::LeftButton, {}, OnWindow(*late, {16, 20}));
    EXPECT_EQ(lateClicks, 1);
}

// Until the repaint after a change of direction, presses are tested against the old triangle.
TEST_F(ArrowButtonOnBoard, OldTriangleTakesPressesUntilTheRepaint) {
    button_->setDirection(arwDOWN);
    // (5, 28) lies in the up arrow's bottom-left corner, far outside the down arrow.
    Press({5, 28});
    EXPECT_TRUE(button_->Pressed());
    Release({5, 28});
    EXPECT_EQ(clicks_.size(), 1u);
    Press({5, 28});
    EXPECT_FALSE(button_->Pressed());
}

struct WriteCase {
    const char* name;
    std::function<void(TArrowButton&)> write;
    bool repaints;
};

const WriteCase WriteCases[] = {
    {"same direction", [](TArrowButton& b) { b.setDirection(arwUP); }, false},
    {"same colour", [](TArrowButton& b) { b.setButtonColor(QColor(0, 128, 128)); }, false},
    {"same direction by name", [](TArrowButton& b) { b.setProperty("Direction", "arwUP"); }, false},
    {"new direction", [](TArrowButton& b) { b.setDirection(arwLEFT); }, true},
    {"new colour", [](TArrowButton& b) { b.setButtonColor(QColor(255, 0, 0)); }, true},
    {"new colour by name", [](TArrowButton& b) { b.setProperty("ButtonColor", QColor(0, 0, 255)); },
     true},
};

TEST_F(ArrowButtonOnBoard, OnlyChangedWritesRepaint) {
    for (const WriteCase& row : WriteCases) {
        SCOPED_TRACE(row.name);
        button_->setDirection(arwUP);
        button_->setButtonColor(Teal);
        QTest::qWait(50);
        paints_.count = 0;
        row.write(*button_);
        if (row.repaints)
            EXPECT_TRUE(QTest::qWaitFor([this] { return paints_.count > 0; }));
        else {
            QTest::qWait(100);
            EXPECT_EQ(paints_.count, 0);
        }
    }
}

TEST_F(ArrowButtonOnBoard, DisabledLooksTheSameAndTakesNoPress) {
    const QImage enabled = Picture();
    button_->setEnabled(false);
    EXPECT_EQ(Picture(), enabled);
    QTest::mouseClick(board_.windowHandle(), Qt::LeftButton, {}, OnWindow(*button_, {16, 20}));
    EXPECT_FALSE(button_->Pressed());
    EXPECT_TRUE(clicks_.empty());
}

TEST(ArrowButtonForm, DesignerFormSetsThePropertiesByName) {
    QWidget form;
    Ui::ArrowForm ui;
    ui.setupUi(&form);
    EXPECT_EQ(ui.ArrowButton1->geometry(), QRect(384, 160, 33, 33));
    EXPECT_EQ(ui.ArrowButton1->Direction(), arwRIGHT);
    EXPECT_EQ(Hex(ui.ArrowButton1->ButtonColor()), "#ff0000");
    EXPECT_EQ(ui.ArrowButton2->geometry(), QRect(272, 160, 33, 33));
    EXPECT_EQ(ui.ArrowButton2->Direction(), arwLEFT);
    EXPECT_EQ(Hex(ui.ArrowButton2->ButtonColor()), "#ff0000");
}

TEST(ArrowButtonForm, DirectionNamesInTheirOrder) {
    const QMetaEnum names = QMetaEnum::fromType<TButtonDirection>();
    ASSERT_EQ(names.keyCount(), 4);
    const char* const expected[] = {"arwUP", "arwRIGHT", "arwLEFT", "arwDOWN"};
    for (int value = 0; value < 4; ++value)
        EXPECT_STREQ(names.valueToKey(value), expected[value]);
}

} // namespace
