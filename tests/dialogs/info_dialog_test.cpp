// The program information dialog: the title picture with the version and caption line over it,
// the black strip with its green "OK", centring whatever the owner, and "OK" as the only way out
// for the mouse; Enter and Escape close it and the highscore dialog for the keyboard.
#include "ui/duplinag.h"

#include <QImage>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "highscore/highscore_file.h"
#include "highscore/rondarascore.h"
#include "tests/dialogs/closing_driver.h"
#include "tests/dialogs/ink.h"
#include "tests/gui/modal_driver.h"
#include "tests/gui/pixels.h"
#include "tests/gui/qt_printers.h"
#include "tests/gui/window_mouse.h"
#include "tests/support/temp_working_dir.h"
#include "widgets/flat_button.h"
#include "widgets/text_label.h"

namespace {

TEST(TForm2, PartsInOrderAtTheirPlaces) {
    const TForm2 dialog(nullptr);
    QStringList names;
    for (const QObject* child : dialog.children()) {
        if (child->isWidgetType()) {
            names << child->objectName();
        }
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Image1"), QStringLiteral("Label2"),
                                  QStringLiteral("Panel1"), QStringLiteral("Label1")}));
    const auto* image = dialog.findChild<QWidget*>(QStringLiteral("Image1"));
    const auto* panel = dialog.findChild<QWidget*>(QStringLiteral("Panel1"));
    const auto* button = dialog.findChild<FlatButton*>(QStringLiteral("SpeedButton1"));
    const auto* version = dialog.findChild<TextLabel*>(QStringLiteral("Label1"));
    const auto* captionLine = dialog.findChild<TextLabel*>(QStringLiteral("Label2"));
    ASSERT_TRUE(image && panel && button && version && captionLine);
    EXPECT_EQ(image->geometry(), QRect(0, 0, 446, 261));
    EXPECT_EQ(panel->geometry(), QRect(0, 261, 446, 49));
    EXPECT_EQ(button->parentWidget(), panel);
    EXPECT_EQ(button->geometry(), QRect(170, 8, 105, 33));
    EXPECT_EQ(button->text(), QStringLiteral("OK"));
    EXPECT_EQ(version->text(), QStringLiteral("V1.0"));
    EXPECT_EQ(version->geometry().topLeft(), QPoint(160, 168));
    EXPECT_EQ(version->size(), version->sizeHint()) << "the version label does not fit its text";
    EXPECT_EQ(captionLine->geometry().topLeft(), QPoint(8, 240));
    EXPECT_EQ(captionLine->height(), 13);
    EXPECT_FALSE(captionLine->text().isEmpty());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Programminfo"));
}

TEST(TForm2, TitlePictureWithWhiteLabelsOverABlackStripWithGreenOk) {
    TForm2 dialog(nullptr);
    const QImage drawn = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(drawn.size(), QSize(446, 310));
    QImage picture = QImage(QStringLiteral(":/title.bmp")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(446, 261));

    const QRect version = dialog.findChild<QWidget*>(QStringLiteral("Label1"))->geometry();
    const QRect captionLine = dialog.findChild<QWidget*>(QStringLiteral("Label2"))->geometry();
    // Only the two labels change the picture, and each draws white letters inside itself.
    QImage pictureWithoutLabels = drawn.copy(0, 0, 446, 261);
    for (const QRect& label : {version, captionLine}) {
        const QRect ink = DifferenceRect(drawn, picture, label);
        EXPECT_FALSE(ink.isEmpty());
        EXPECT_TRUE(label.contains(ink));
        bool white = false;
        for (int y = ink.top(); y <= ink.bottom(); ++y) {
            for (int x = ink.left(); x <= ink.right(); ++x) {
                white = white || drawn.pixelColor(x, y) == QColor(Qt::white);
                pictureWithoutLabels.setPixel(x, y, picture.pixel(x, y));
            }
        }
        EXPECT_TRUE(white);
    }
    EXPECT_EQ(pictureWithoutLabels, picture) << "the picture is not shown whole around the labels";

    const QRect strip(0, 261, 446, 49);
    const QRect button(170, 269, 105, 33);
    const QRect caption = InkRect(drawn, Qt::black, strip);
    EXPECT_TRUE(button.contains(caption)) << "the strip is not black around the button's caption";
    EXPECT_LE((caption.center() - button.center()).manhattanLength(), 3);
    EXPECT_TRUE(ShadesOf(drawn, caption, QColor(0, 255, 0))) << "caption not green";
}

struct OwnerCase {
    const char* name;
    QRect ownerGeometry;
};

void PrintTo(const OwnerCase& ownerCase, std::ostream* out) {
    *out << ownerCase.name;
}

class InfoDialogOwners : public testing::TestWithParam<OwnerCase> {};

// The window manager's close leaves it open; a press on "OK" released elsewhere does nothing; a
// click on "OK" closes it, and the caller's runModal destroys it.
TEST_P(InfoDialogOwners, CentredOnTheScreenAndClosedOnlyByOk) {
    QWidget owner;
    owner.setGeometry(GetParam().ownerGeometry);
    owner.show();
    SeenDialog seen;
    CloseNextDialogBy(seen, QStringLiteral("SpeedButton1"), [](QWidget& dialog, QWidget& button) {
        PressAt(dialog, button.mapTo(&dialog, button.rect().center()));
        ReleaseAt(dialog, QPoint(20, 20));
    });
    DialogWindow::runModal<TForm2>(&owner);
    EXPECT_TRUE(seen.openAfterAttempts);
    EXPECT_EQ(seen.clientSize, QSize(446, 310));
    EXPECT_TRUE(seen.CentredOnTheScreen());
    EXPECT_TRUE(seen.window.isNull()) << "the dialog outlived its closing";
}

INSTANTIATE_TEST_SUITE_P(TForm2, InfoDialogOwners,
                         testing::Values(OwnerCase{"OwnerTopLeft", QRect(0, 0, 200, 100)},
                                         OwnerCase{"OwnerBottomRight", QRect(800, 600, 200, 150)}),
                         [](const auto& info) { return info.param.name; });

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool closes;
};

void PrintTo(const KeyCase& keyCase, std::ostream* out) {
    *out << keyCase.name;
}

class OkOnlyDialogKeys : public testing::TestWithParam<KeyCase> {};

// The two dialogs whose one way out is an "OK" without focus close on Enter and Escape, so that
// a player without a mouse gets past the one that opens at the start; other keys do nothing.
TEST_P(OkOnlyDialogKeys, CloseAsTheirOkDoes) {
    const TempWorkingDir folder;
    for (const char* dialog : {"TForm2", "TForm5"}) {
        SCOPED_TRACE(dialog);
        bool openAfterKey = true;
        OnNextModal([&openAfterKey](QWidget* modal) {
            PressKey(modal, GetParam().key, GetParam().modifiers);
            openAfterKey = modal->isVisible();
            if (openAfterKey) {
                static_cast<DialogWindow*>(modal)->closeDialog();
            }
        });
        if (std::string_view(dialog) == "TForm2") {
            DialogWindow::runModal<TForm2>(nullptr);
        } else {
            // A list to read, so that no error box comes first.
            HighscoreTable table;
            EnsureHighscoreFile(table);
            TForm5::Execute(table, nullptr);
        }
        EXPECT_EQ(openAfterKey, !GetParam().closes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, OkOnlyDialogKeys,
    testing::Values(KeyCase{"Return", Qt::Key_Return, Qt::NoModifier, true},
                    KeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, true},
                    KeyCase{"Escape", Qt::Key_Escape, Qt::NoModifier, true},
                    KeyCase{"Space", Qt::Key_Space, Qt::NoModifier, false},
                    KeyCase{"Letter", Qt::Key_O, Qt::NoModifier, false},
                    KeyCase{"AltReturn", Qt::Key_Return, Qt::AltModifier, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
