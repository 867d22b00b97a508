// The dialog base: frame without title-bar buttons, size fitted to the visible parts, centred on
// the screen whatever its owner, and closed only by its own button.
#include "widgets/dialog_window.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <gtest/gtest.h>

#include "tests/gui/modal_driver.h"
#include "tests/gui/qt_printers.h"
#include "widgets/flat_button.h"
#include "widgets/picture_control.h"

namespace {

// A dialog like the program's: a picture and an "OK" button under it; a hidden template beyond.
class SampleDialog : public DialogWindow {
public:
    explicit SampleDialog(QWidget* owner) : DialogWindow(owner) {
        auto* picture = new PictureControl(this);
        picture->setGeometry(0, 0, 300, 150);
        auto* button = new FlatButton(this);
        button->setText(QStringLiteral("OK"));
        button->setGeometry(100, 150, 105, 33);
        // This picture is larger than the visible parts in both directions, so a fit that counted
        // hidden children would give 500 x 500 instead of the size expected below.
        auto* hiddenTemplate = new PictureControl(this);
        hiddenTemplate->setGeometry(0, 0, 500, 500);
        hiddenTemplate->hide();
        connect(button, &FlatButton::clicked, this, &DialogWindow::closeDialog);
        // The count goes up here and down in the destructor, so a test can read it after
        // runModal() to see whether the dialog object is really gone and not just hidden.
        ++alive;
    }
    ~SampleDialog() override { --alive; }

    static inline int alive = 0;
};

TEST(DialogWindow, IgnoresEnterEscapeAndCloseThenClosesByItsButton) {
    QWidget owner;
    owner.setGeometry(10, 10, 200, 100);
    owner.show();
    // Both flags start as false, so the expectations also fail if the handler never runs.
    bool openAfterKeys = false;
    bool openAfterClose = false;
    // The handler has to be registered before runModal(), which does not return until the dialog
    // is closed. It may capture the locals by reference because they live past that call.
    OnNextModal([&](QWidget* dialog) {
        PressKey(dialog, Qt::Key_Return);
        PressKey(dialog, Qt::Key_Enter);
        PressKey(dialog, Qt::Key_Escape);
        openAfterKeys = dialog->isVisible();
        dialog->close();
        openAfterClose = dialog->isVisible();
        // The keys and close() above are expected to leave the dialog open, so this click is what
        // ends the modal loop and lets the test go on.
        ClickButton(dialog, QStringLiteral("OK"));
    });
    DialogWindow::runModal<SampleDialog>(&owner);
    EXPECT_TRUE(openAfterKeys);
    EXPECT_TRUE(openAfterClose);
    EXPECT_EQ(SampleDialog::alive, 0) << "the dialog outlived its closing";
}

TEST(DialogWindow, FixedFrameFittedToContentsCentredOnTheScreen) {
    QWidget owner;
    // The owner sits near the top-left corner of the screen, so a dialog centred on its owner
    // would miss the screen's centre and show up in the check below.
    owner.setGeometry(10, 10, 200, 100);
    owner.show();
    QSize size;
    QSize minimum;
    QSize maximum;
    QRect frame;
    Qt::WindowFlags flags;
    QWidget* parent = nullptr;
    // The values are copied out while the dialog is open, since it is destroyed by the time
    // runModal() returns.
    OnNextModal([&](QWidget* dialog) {
        size = dialog->size();
        minimum = dialog->minimumSize();
        maximum = dialog->maximumSize();
        frame = dialog->frameGeometry();
        flags = dialog->windowFlags();
        parent = dialog->parentWidget();
        ClickButton(dialog, QStringLiteral("OK"));
    });
    DialogWindow::runModal<SampleDialog>(&owner);
    // The picture gives the width of 300, and the button under it ends at 150 + 33 = 183.
    EXPECT_EQ(size, QSize(300, 183));
    EXPECT_EQ(minimum, size);
    EXPECT_EQ(maximum, size);
    EXPECT_EQ(parent, &owner);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    // QRect::center() rounds to whole pixels, so an even width or height can shift a centre by
    // one; two pixels in total are allowed for both axes.
    EXPECT_LE((frame.center() - screenCentre).manhattanLength(), 2);
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    for (const Qt::WindowType button :
         {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
          Qt::WindowMaximizeButtonHint}) {
        EXPECT_FALSE(flags.testFlag(button)) << "title-bar button flag " << button;
    }
}

} // namespace
