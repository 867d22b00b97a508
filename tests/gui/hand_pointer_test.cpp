// The application-wide hand pointer: over every client area including dialogs opened while it is
// on, never over the menu bar, and every widget's own cursor back when it goes off.
#include "application/application.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <gtest/gtest.h>

#include "tests/gui/modal_driver.h"
#include "tests/gui/qt_printers.h"
#include "widgets/dialog_window.h"
#include "widgets/flat_button.h"
#include "widgets/picture_control.h"

namespace {

// A main window with a menu bar, a picture and an edit field (which has a cursor of its own).
struct Scene {
    QMainWindow window;
    QMenuBar* menuBar;
    PictureControl* picture;
    QLineEdit* field;

    Scene() {
        // QMainWindow creates its menu bar on the first call and owns it, so the scene keeps a
        // plain pointer. The central widget and its children belong to the window in the same way.
        menuBar = window.menuBar();
        menuBar->addMenu(QStringLiteral("&Spiel"))->addAction(QStringLiteral("&Neu"));
        auto* central = new QWidget(&window);
        picture = new PictureControl(central);
        picture->setGeometry(0, 0, 50, 50);
        field = new QLineEdit(central);
        field->setGeometry(0, 60, 80, 20);
        window.setCentralWidget(central);
        window.show();
    }
    // The application object is shared by the tests of this program, so a pointer left on would
    // carry over into the next one. The destructor's body runs before the window is destroyed, so
    // the widgets still exist when their cursors are put back, even after a failed assertion.
    ~Scene() { Application::instance()->setHandPointer(false); }
};

class ProbeDialog : public DialogWindow {
public:
    explicit ProbeDialog(QWidget* owner) : DialogWindow(owner), button(new FlatButton(this)) {
        button->setText(QStringLiteral("OK"));
        button->setGeometry(0, 0, 60, 30);
        connect(button, &FlatButton::clicked, this, &DialogWindow::closeDialog);
    }
    // Public so that the modal handler can read the button's cursor.
    FlatButton* button;
};

TEST(HandPointer, OverClientAreasNotOverMenuBarAndBackWhenOff) {
    Application* application = Application::instance();
    ASSERT_NE(application, nullptr);
    Scene scene;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.window));

    application->setHandPointer(true);
    EXPECT_TRUE(application->handPointer());
    EXPECT_EQ(scene.window.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(scene.picture->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(scene.field->cursor().shape(), Qt::PointingHandCursor);
    // A widget without a cursor of its own shows its parent's, so the menu bar would pick up the
    // window's hand unless it is given an arrow while the hand is on.
    EXPECT_EQ(scene.menuBar->cursor().shape(), Qt::ArrowCursor);

    application->setHandPointer(false);
    EXPECT_EQ(scene.window.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(scene.picture->cursor().shape(), Qt::ArrowCursor);
    // The edit field had its own text cursor before, so going back to the arrow here would be
    // wrong; this tells restoring from merely clearing.
    EXPECT_EQ(scene.field->cursor().shape(), Qt::IBeamCursor);
    EXPECT_EQ(scene.menuBar->cursor().shape(), Qt::ArrowCursor);
}

TEST(HandPointer, DialogOpenedWhileOnShowsTheHand) {
    Application* application = Application::instance();
    Scene scene;
    application->setHandPointer(true);
    // Both shapes start as the arrow, so the test fails if the handler never runs.
    Qt::CursorShape dialogShape = Qt::ArrowCursor;
    Qt::CursorShape buttonShape = Qt::ArrowCursor;
    OnNextModal([&](QWidget* dialog) {
        dialogShape = dialog->cursor().shape();
        // The cast holds because the next modal dialog is the ProbeDialog opened by runModal()
        // below. The shapes are copied out here because the dialog does not outlive that call.
        buttonShape = static_cast<ProbeDialog*>(dialog)->button->cursor().shape();
        ClickButton(dialog, QStringLiteral("OK"));
    });
    DialogWindow::runModal<ProbeDialog>(&scene.window);
    EXPECT_EQ(dialogShape, Qt::PointingHandCursor);
    EXPECT_EQ(buttonShape, Qt::PointingHandCursor);
}

TEST(HandPointer, UsesTheCursorItIsGiven) {
    Application* application = Application::instance();
    Scene scene;
    application->setHandCursor(QCursor(Qt::CrossCursor));
    application->setHandPointer(true);
    EXPECT_EQ(scene.picture->cursor().shape(), Qt::CrossCursor);
    // Changing the cursor while the pointer is on must reach widgets that already show it. The
    // scene's destructor switches the pointer off but does not reset the cursor, so this call also
    // leaves the pointing hand for later tests.
    application->setHandCursor(QCursor(Qt::PointingHandCursor));
    EXPECT_EQ(scene.picture->cursor().shape(), Qt::PointingHandCursor);
}

} // namespace
