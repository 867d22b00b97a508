// The main window on a screen of device pixel ratio 1 and on one of ratio 2 (the suite runs once
// on each; the argument --expected-ratio=N says which): the board, balls and dialog pictures on
// the screen are the art drawn for that ratio, pixel for pixel, not the 96-dpi pictures enlarged;
// the arrow buttons paint at the screen's resolution and still take presses only inside their
// triangle; the pointing hand and the window icon come in the screen's size; the keyboard
// cursor's rings lie around the right place, and nothing of them shows before a board key.
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include "application/application.h"
#include "tests/gui/test_arguments.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/keyboard_cursor.h"

#include <cmath>

namespace {

qreal ExpectedRatio() {
    const QString option = QStringLiteral("--expected-ratio=");
    for (const QString& argument : TestArguments()) {
        if (argument.startsWith(option)) {
            return argument.mid(option.size()).toDouble();
        }
    }
    return 1.0;
}

// The stored picture `name` ("kgelb.bmp") as drawn for the expected ratio, read directly from the
// resources: its "@2x" companion on a screen of ratio 2.
QImage Art(const char* name) {
    QString path = QStringLiteral(":/") + QString::fromLatin1(name);
    if (ExpectedRatio() > 1.0) {
        path = path.left(path.lastIndexOf(QLatin1Char('.'))) + QStringLiteral("@2x.png");
    }
    QImage art(path);
    art.setDevicePixelRatio(1.0);
    return art.convertToFormat(QImage::Format_ARGB32);
}

// How many pixels of `art` that are drawn opaque (for a 96-dpi picture: not of the key colour
// when `keyed`) differ from `screen` at the logical position `at`.
int Mismatches(const QImage& screen, const QImage& art, QPoint at, bool keyed) {
    const int ratio = qRound(ExpectedRatio());
    const QRgb key = art.pixel(0, art.height() - 1);
    int wrong = 0;
    for (int y = 0; y < art.height(); ++y) {
        for (int x = 0; x < art.width(); ++x) {
            const QRgb pixel = art.pixel(x, y);
            if (qAlpha(pixel) < 255 || (keyed && ratio == 1 && pixel == key)) {
                continue;
            }
            wrong += screen.pixel(at.x() * ratio + x, at.y() * ratio + y) != pixel;
        }
    }
    return wrong;
}

// `image` cut to the logical rectangle `area`.
QImage Cut(const QImage& image, QRect area) {
    const int ratio = qRound(ExpectedRatio());
    return image.copy(area.x() * ratio, area.y() * ratio, area.width() * ratio,
                      area.height() * ratio);
}

QImage ClientArea(const QWidget& form) {
    return PartOf<QWidget>(form, "ClientArea")
        ->grab()
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

TEST_F(MainWindowTest, DealShowsTheBoardAndBallsDrawnForTheScreensRatio) {
    ASSERT_EQ(form_->devicePixelRatioF(), ExpectedRatio()) << "the screen's ratio was not set";
    Deal(TwoSwapsFromSolved());
    ChooseMenu(*form_, {"Spiel1", "Neu1"});
    const QImage client = ClientArea(*form_);
    EXPECT_GE(client.width(), qRound(663 * ExpectedRatio()));

    // Plain ground right of the forks, and the left side of the ring's octagon with its edges.
    const QImage board = Art("board.bmp");
    for (const QRect& area : {QRect(560, 190, 90, 280), QRect(283, 196, 22, 30)}) {
        EXPECT_EQ(Mismatches(client, Cut(board, area), area.topLeft(), false), 0)
            << "board at " << area.x() << ", " << area.y();
    }
    // The ring cell of arm 1 holds a small yellow ball, the target between arms 2 and 3 a large
    // green one.
    EXPECT_EQ(Mismatches(client, Art("kgelb.bmp"), {330, 208}, true), 0);
    EXPECT_EQ(Mismatches(client, Art("ggruen.bmp"), {438, 340}, true), 0);
}

// Blends of the buttons' red and black: the pixel rules never make them, smooth outlines at a
// finer resolution do all along the edges.
int RedBlackBlends(const QImage& picture) {
    int blends = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            blends +=
                qRed(pixel) > 40 && qRed(pixel) < 215 && qGreen(pixel) < 12 && qBlue(pixel) < 12;
        }
    }
    return blends;
}

TEST_F(MainWindowTest, ArrowButtonsPaintAtTheScreensResolutionAndTurnFromTheirTriangle) {
    const Board dealt = TwoSwapsFromSolved();
    Deal(dealt);
    ChooseMenu(*form_, {"Spiel1", "Neu1"});
    for (const char* name : {"ArrowButton1", "ArrowButton2"}) {
        const QImage button = Cut(ClientArea(*form_), PartOf<QWidget>(*form_, name)->geometry());
        if (ExpectedRatio() > 1.0) {
            EXPECT_GE(RedBlackBlends(button), 20) << name;
        } else {
            EXPECT_EQ(RedBlackBlends(button), 0) << name;
        }
    }

    // A press beside the triangle, inside the button's rectangle, turns nothing.
    auto* button = PartOf<TArrowButton>(*form_, "ArrowButton1");
    ClickAt(*form_, button->mapTo(form_.get(), QPoint(1, 1)));
    EXPECT_EQ(BoardShown(*form_), BoardExpected(dealt));
    EXPECT_EQ(Counters(), QStringLiteral("0/50/5"));
    ClickPart(*form_, "ArrowButton1");
    Board turned = dealt;
    turned.RotateRight();
    EXPECT_EQ(BoardShown(*form_), BoardExpected(turned));
    EXPECT_EQ(Counters(), QStringLiteral("0/49/5"));
}

TEST_F(MainWindowTest, PointingHandAndDialogPicturesComeAtTheScreensRatio) {
    const qreal ratio = ExpectedRatio();
    Deal(TwoSwapsFromSolved());
    ChooseMenu(*form_, {"Spiel1", "Neu1"});
    // The window icon has its companion too.
    EXPECT_EQ(form_->windowIcon().pixmap(QSize(32, 32)).size(), QSize(32, 32) * ratio);

    ClickPart(*form_, "s1");
    const QCursor hand = PartOf<QWidget>(*form_, "Image1")->cursor();
    ASSERT_EQ(hand.shape(), Qt::BitmapCursor);
    EXPECT_EQ(hand.pixmap().size(), QSize(32, 32) * ratio);
    // In the picture's own pixels, as the X11 platform takes it: the fingertip of either size.
    EXPECT_EQ(hand.hotSpot(), QPoint(7, 1) * ratio);

    struct DialogPicture {
        std::initializer_list<const char*> menu;
        const char* art;
        QSize size;
        QRect plain; // a part of the picture that no label covers
    };
    const DialogPicture dialogs[] = {
        {{"Hilfe1", "Programminfo1"}, "title.bmp", {446, 261}, {0, 0, 150, 150}},
        {{"Spiel1", "Highscoreanzeigen1"}, "highscore.bmp", {441, 345}, {60, 0, 320, 30}},
    };
    for (const DialogPicture& dialog : dialogs) {
        SCOPED_TRACE(dialog.art);
        modals_.Then([&dialog, ratio](QWidget* window) {
            auto* image = window->findChild<PictureControl*>(QStringLiteral("Image1"));
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->picture().devicePixelRatio(), ratio);
            EXPECT_EQ(image->size(), dialog.size);
            const QImage shown = image->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(Mismatches(shown, Cut(Art(dialog.art), dialog.plain), dialog.plain.topLeft(),
                                 false),
                      0);
            Press(QStringLiteral("OK"))(window);
        });
        ChooseMenu(*form_, dialog.menu);
        ASSERT_TRUE(modals_.WaitFor(1));
        modals_.Take();
    }
}

// The pixels in which `after` differs from `before`, as logical positions of their middles.
std::vector<QPointF> Changes(const QImage& before, const QImage& after) {
    const qreal ratio = ExpectedRatio();
    std::vector<QPointF> changes;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                changes.emplace_back((x + 0.5) / ratio, (y + 0.5) / ratio);
            }
        }
    }
    return changes;
}

QPointF CentreOf(const QWidget& form, const char* place) {
    return QRectF(PartOf<QWidget>(form, place)->geometry()).center();
}

// Checks that the only change from `before` to `after` is a white ring around `place`: every
// changed pixel lies within a pixel of the ring with its black edges, the changes cover most of
// it, and it is white where it crosses the place's axes.
void ExpectRingAround(const QImage& before, const QImage& after, QWidget& form, const char* place) {
    SCOPED_TRACE(place);
    const QPointF centre = CentreOf(form, place);
    const qreal radius = KeyboardCursor::RingRadius(PartOf<QWidget>(form, place));
    const std::vector<QPointF> changes = Changes(before, after);
    int outside = 0;
    for (const QPointF& change : changes) {
        outside += std::abs(std::hypot(change.x() - centre.x(), change.y() - centre.y()) - radius) >
                   KeyboardCursor::RingWidth / 2 + KeyboardCursor::RingEdge + 1;
    }
    EXPECT_EQ(outside, 0);
    const qreal ratio = ExpectedRatio();
    const qreal ringArea = 2 * M_PI * radius * KeyboardCursor::RingWidth * ratio * ratio;
    EXPECT_GE(static_cast<qreal>(changes.size()), 0.8 * ringArea);
    for (const QPointF& axis :
         {QPointF(radius, 0), QPointF(-radius, 0), QPointF(0, radius), QPointF(0, -radius)}) {
        const QPointF point = (centre + axis) * ratio;
        const QColor pixel = after.pixelColor(qFloor(point.x()), qFloor(point.y()));
        EXPECT_TRUE(pixel.red() > 240 && pixel.green() > 240 && pixel.blue() > 240)
            << "at " << point.x() << ", " << point.y() << ": " << pixel.name().toStdString();
    }
}

// Pixels of the selection's magenta within two pixels of a circle of `radius` around `centre`.
int MagentaOnCircle(const QImage& image, QPointF centre, qreal radius) {
    const qreal ratio = ExpectedRatio();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPointF at((x + 0.5) / ratio, (y + 0.5) / ratio);
            const QRgb pixel = image.pixel(x, y);
            count += std::abs(std::hypot(at.x() - centre.x(), at.y() - centre.y()) - radius) < 2 &&
                     qRed(pixel) > 200 && qGreen(pixel) < 150 && qBlue(pixel) > 200;
        }
    }
    return count;
}

TEST_F(MainWindowTest, KeyboardCursorShowsNothingBeforeABoardKey) {
    Deal(TwoSwapsFromSolved());
    ChooseMenu(*form_, {"Spiel1", "Neu1"});
    ClickPart(*form_, "s1");
    auto* cursor = form_->findChild<KeyboardCursor*>();
    ASSERT_NE(cursor, nullptr);
    const QImage shown = ClientArea(*form_);
    // The window as it was before the cursor came: the same parts without the cursor's layer.
    QWidget* board = cursor->parentWidget();
    cursor->setParent(nullptr);
    const QImage without = ClientArea(*form_);
    cursor->setParent(board);
    EXPECT_EQ(Changes(without, shown).size(), 0u);
}

TEST_F(MainWindowTest, KeyboardCursorRingsTheRightPlaceAndAMouseClickHidesIt) {
    Deal(TwoSwapsFromSolved());
    ChooseMenu(*form_, {"Spiel1", "Neu1"});
    const QImage before = ClientArea(*form_);
    const std::pair<Qt::Key, const char*> moves[] = {{Qt::Key_Tab, "i12"},
                                                     {Qt::Key_Right, "i13"},
                                                     {Qt::Key_Down, "ArrowButton1"},
                                                     {Qt::Key_Left, "i11"}};
    for (const auto& [key, place] : moves) {
        QTest::keyClick(form_->windowHandle(), key);
        ExpectRingAround(before, ClientArea(*form_), *form_, place);
    }

    // The selected ball keeps its dashed ring when the cursor moves on.
    QTest::keyClick(form_->windowHandle(), Qt::Key_Space);
    ASSERT_EQ(form_->Game().SelectedTag(), 11);
    const QPointF selected = CentreOf(*form_, "i11");
    const qreal dashes =
        KeyboardCursor::RingRadius(PartOf<QWidget>(*form_, "i11")) + KeyboardCursor::SelectionGap;
    const qreal ratio = ExpectedRatio();
    const int dashPixels = MagentaOnCircle(ClientArea(*form_), selected, dashes);
    EXPECT_GE(dashPixels, qRound(2 * M_PI * dashes * ratio * ratio * 0.6));
    QTest::keyClick(form_->windowHandle(), Qt::Key_Right);
    const QImage apart = ClientArea(*form_);
    EXPECT_EQ(MagentaOnCircle(apart, selected, dashes), dashPixels);
    int white = 0;
    const qreal ring = KeyboardCursor::RingRadius(PartOf<QWidget>(*form_, "i11"));
    for (const QPointF& change : Changes(before, apart)) {
        const QRgb pixel = apart.pixel(qFloor(change.x() * ratio), qFloor(change.y() * ratio));
        white +=
            std::abs(std::hypot(change.x() - selected.x(), change.y() - selected.y()) - ring) < 1 &&
            qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240;
    }
    EXPECT_EQ(white, 0) << "the cursor's ring stayed behind";

    // A press on the board's ground hides both rings: the window is as before the first key.
    ClickAt(*form_, PartOf<QWidget>(*form_, "ClientArea")->mapTo(form_.get(), QPoint(600, 300)));
    EXPECT_EQ(form_->Game().SelectedTag(), 11);
    EXPECT_EQ(Changes(before, ClientArea(*form_)).size(), 0u);
}

} // namespace
