// The flat button: no frame until the mouse is over it, raised while hovered, sunken while held,
// no keyboard focus, and a click only for a press and release both on the button.
#include "widgets/flat_button.h"

#include <QImage>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "tests/gui/pixels.h"
#include "tests/gui/qt_printers.h"
#include "tests/gui/window_mouse.h"
#include "widgets/frame3d.h"

namespace {

const QColor Backdrop(0, 0, 160);

// A blue parent with a 41 x 22 button at (20, 20) and a focusable neighbour.
struct Scene {
    // The parent must stay the first member, because the initialisers of the button and the
    // neighbour pass its address. It also owns both and deletes them when the scene goes.
    QWidget parent;
    FlatButton* button;
    QWidget* neighbour;
    int clicks = 0;

    Scene() : button(new FlatButton(&parent)), neighbour(new QWidget(&parent)) {
        parent.resize(120, 80);
        FillBackground(parent, Backdrop);
        button->setGeometry(20, 20, 41, 22);
        button->setText(QStringLiteral("OK"));
        button->setPixelHeight(13);
        button->setBold(true);
        neighbour->setGeometry(80, 50, 10, 10);
        neighbour->setFocusPolicy(Qt::StrongFocus);
        // The lambda holds the scene's address. That stays valid because the button dies with the
        // parent inside the scene, and the QWidget member keeps a scene from being copied or
        // moved.
        QObject::connect(button, &FlatButton::clicked, [this] { ++clicks; });
        parent.show();
        // The focus starts on the neighbour, so a button that took it on a click would be noticed.
        neighbour->setFocus();
    }

    // The colours of the button's top-left and bottom-right corner pixels, as seen on screen.
    std::pair<QColor, QColor> corners() {
        // Grabbing the parent draws its children over its background, so where the button paints
        // nothing the backdrop shows through. The far corner is 20 + 41 - 1 = 60 across and 20 +
        // 22 - 1 = 41 down.
        const QImage image = parent.grab().toImage();
        return {image.pixelColor(20, 20), image.pixelColor(60, 41)};
    }

    // The button covers 20 to 60 across and 20 to 41 down, so this point lies within it, while (5,
    // 5) below touches neither child.
    QPoint inside() const { return QPoint(40, 30); }
    QPoint outside() const { return QPoint(5, 5); }
};

TEST(FlatButton, FrameOnlyWhileHoveredRaisedAndSunkenWhileHeld) {
    Scene scene;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.parent));
    using Corners = std::pair<QColor, QColor>;
    // Each step builds on the pointer and button state left by the one before, so the order
    // matters; this first move puts the mouse off the button.
    MoveTo(scene.parent, scene.outside());
    EXPECT_EQ(scene.corners(), Corners(Backdrop, Backdrop)) << "frame before any hover";

    MoveTo(scene.parent, scene.inside());
    EXPECT_EQ(scene.corners(), Corners(BevelHighlight, BevelShadow)) << "hovered";

    PressAt(scene.parent, scene.inside());
    // Sunken is the raised frame with its two colours swapped, which is why checking two opposite
    // corners is enough to tell the states apart.
    EXPECT_EQ(scene.corners(), Corners(BevelShadow, BevelHighlight)) << "held";

    ReleaseAt(scene.parent, scene.inside());
    EXPECT_EQ(scene.corners(), Corners(BevelHighlight, BevelShadow)) << "released, still over";

    MoveTo(scene.parent, scene.outside());
    EXPECT_EQ(scene.corners(), Corners(Backdrop, Backdrop)) << "mouse gone";
}

struct ClickCase {
    const char* name;
    bool pressInside;
    bool releaseInside;
    int clicks;
};

class ButtonClicks : public testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClicks, OnlyPressAndReleaseOnTheButton) {
    Scene scene;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.parent));
    // Both events are given in the parent's coordinates, so the same two calls can express a press
    // on the button with the release elsewhere, and the reverse.
    PressAt(scene.parent, GetParam().pressInside ? scene.inside() : scene.outside());
    ReleaseAt(scene.parent, GetParam().releaseInside ? scene.inside() : scene.outside());
    EXPECT_EQ(scene.clicks, GetParam().clicks);
    // focusWidget() names the child that last received setFocus() in this window, so the check
    // does not depend on the window being the active one.
    EXPECT_EQ(scene.parent.focusWidget(), scene.neighbour) << "the button took the focus";
}

INSTANTIATE_TEST_SUITE_P(FlatButton, ButtonClicks,
                         testing::Values(ClickCase{"PressAndReleaseOn", true, true, 1},
                                         ClickCase{"ReleaseElsewhere", true, false, 0},
                                         ClickCase{"PressElsewhere", false, true, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(FlatButton, NoKeyboardOperation) {
    Scene scene;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.parent));
    EXPECT_EQ(scene.button->focusPolicy(), Qt::NoFocus);
    QTest::keyClick(&scene.parent, Qt::Key_Space);
    QTest::keyClick(&scene.parent, Qt::Key_Return);
    EXPECT_EQ(scene.clicks, 0);
}

} // namespace
