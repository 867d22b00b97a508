// The application object: its title rule, the error box and the catch of errors escaping event
// handlers, after which the program must still take input; and the program-wide helpers it owns
// as the windows meet them: the main window that owns the boxes, and the icon it gives the program.
#include "application/application.h"

#include <QColor>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "desktop/modal_keeper.h"
#include "highscore/einouterror.h"
#include "tests/gui/modal_driver.h"
#include "tests/gui/qt_printers.h"
#include "widgets/message_box.h"

namespace {

// One executable path and the title expected from it. The name becomes part of the test's name, so
// it may hold only letters, digits and underscores.
struct TitleCase {
    const char* name;
    const char* path;
    const char* title;
};

class TitleRule : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleRule, FromExecutableName) {
    EXPECT_EQ(Application::titleFromExecutable(QString::fromUtf8(GetParam().path)),
              QString::fromUtf8(GetParam().title));
}

// The rule drops the folders, cuts at the first full stop, keeps the first letter and lowers the
// rest: C:/Spiele/RONDARA.EXE becomes RONDARA and then Rondara. Lowering reaches beyond ASCII, as
// the umlaut shows, and a name that starts with a full stop gives an empty title.
INSTANTIATE_TEST_SUITE_P(
    Application, TitleRule,
    testing::Values(TitleCase{"UpperCaseWithExtension", "RONDARA.EXE", "Rondara"},
                    TitleCase{"MixedCaseNoExtension", "RonDara", "Rondara"},
                    TitleCase{"FolderDropped", "/usr/games/Rondara", "Rondara"},
                    TitleCase{"WindowsFolderDropped", "C:/Spiele/RONDARA.EXE", "Rondara"},
                    TitleCase{"CutAtFirstFullStop", "Ron.dara.exe", "Ron"},
                    TitleCase{"FirstLetterKeptAsIs", "rondara", "rondara"},
                    TitleCase{"UmlautLowered", "SPIEL\u00c4.EXE", "Spiel\u00e4"},
                    TitleCase{"NothingBeforeFullStop", ".hidden", ""}),
    [](const auto& info) { return info.param.name; });

struct ErrorTextCase {
    const char* name;
    const char* message;
    const char* shown;
};

class ErrorBoxText : public testing::TestWithParam<ErrorTextCase> {};

// A full stop is added when the last character has a higher code than the full stop itself, 0x2E.
// This is a comparison of codes, not a test for punctuation.
TEST_P(ErrorBoxText, FullStopOnlyAfterCharactersAboveIt) {
    EXPECT_EQ(Application::errorBoxText(QString::fromUtf8(GetParam().message)),
              QString::fromUtf8(GetParam().shown));
}

// The cases sit on both sides of 0x2E: the hyphen is 0x2D and gets nothing, the slash is 0x2F and
// gets a full stop. A message that already ends in one is left alone, and an empty message stays
// empty.
INSTANTIATE_TEST_SUITE_P(
    Application, ErrorBoxText,
    testing::Values(ErrorTextCase{"Letter", "abc", "abc."},
                    ErrorTextCase{"FullStopAlready", "abc.", "abc."},
                    ErrorTextCase{"ExclamationSortsBelow", "x!", "x!"},
                    ErrorTextCase{"HyphenSortsBelow", "a-", "a-"},
                    ErrorTextCase{"SlashSortsAbove", "a/", "a/."},
                    ErrorTextCase{"DigitSortsAbove", "E/A-Fehler 103", "E/A-Fehler 103."},
                    ErrorTextCase{"Umlaut", "Datei gel\u00f6scht \u00e4",
                                  "Datei gel\u00f6scht \u00e4."},
                    ErrorTextCase{"Empty", "", ""}, ErrorTextCase{"SpaceSortsBelow", "a ", "a "}),
    [](const auto& info) { return info.param.name; });

// What the error box showed, read while it was open.
struct SeenBox {
    QString caption;
    QString text;
    QStringList buttons;
    bool symbol = false;
};

// Arms the driver to read the next box and close it with "OK".
void readAndConfirmNextBox(SeenBox& seen) {
    // Must be armed before the action that opens the box, because that action does not return
    // until the box is closed. The lambda keeps a reference, so seen has to outlive the box.
    OnNextModal([&seen](QWidget* box) {
        seen.caption = box->windowTitle();
        for (QLabel* label : box->findChildren<QLabel*>()) {
            // The label with the symbol has no text; skipping empty labels keeps it from
            // overwriting the message.
            if (!label->text().isEmpty()) {
                seen.text = label->text();
            }
            if (!label->pixmap().isNull()) {
                seen.symbol = true;
            }
        }
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
            // Collects the texts of all buttons, so comparing with a list of one also shows that
            // there is no second button.
            seen.buttons << button->text();
        }
        // Comes last, since the click closes the box and its contents must have been read by then.
        ClickButton(box, QStringLiteral("OK"));
    });
}

TEST(ErrorBox, ShowsTextWithTitleAsCaptionSymbolAndOneOkButton) {
    SeenBox seen;
    readAndConfirmNextBox(seen);
    Application::showError(QStringLiteral("Datei nicht gefunden"));
    EXPECT_EQ(seen.caption, Application::title());
    // The literal pins the caption to a known value; the comparison with title() alone would also
    // hold if both were empty.
    EXPECT_EQ(seen.caption, QStringLiteral("gui_tests"));
    EXPECT_EQ(seen.text, QStringLiteral("Datei nicht gefunden."));
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(seen.symbol);
}

// A widget whose key handler throws, for errors escaping an event handler directly.
class ThrowingWidget : public QWidget {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent*) override {
        // Counted before the throw, so the number shows that the key arrived although the handler
        // did not finish.
        ++keys;
        throw std::runtime_error("Taste nicht erlaubt");
    }
};

TEST(ErrorBox, ErrorFromSlotIsShownAndInputGoesOn) {
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Los"), &window);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] {
        ++clicks;
        throw std::runtime_error("Zugriff verweigert");
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The second round is the real check: it passes only if the first error left the event loop
    // working. A new SeenBox per round keeps the first round's text from standing in for the
    // second's.
    for (int round = 1; round <= 2; ++round) {
        SeenBox seen;
        readAndConfirmNextBox(seen);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(clicks, round);
        EXPECT_EQ(seen.text, QStringLiteral("Zugriff verweigert."));
        EXPECT_EQ(seen.caption, Application::title());
    }
    // The exception cut the click short, and the button must not be left looking pressed.
    EXPECT_FALSE(button->isDown());
}

TEST(ErrorBox, ErrorFromEventHandlerIsShownAndInputGoesOn) {
    ThrowingWidget window;
    // A plain QWidget accepts no keyboard focus by default.
    window.setFocusPolicy(Qt::StrongFocus);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int round = 1; round <= 2; ++round) {
        SeenBox seen;
        readAndConfirmNextBox(seen);
        QTest::keyClick(&window, Qt::Key_A);
        EXPECT_EQ(window.keys, round);
        EXPECT_EQ(seen.text, QStringLiteral("Taste nicht erlaubt."));
    }
}

// The timer fires from the event loop, not from a call made by the test, so the test has to let
// events run until the error has been raised and the box read.
TEST(ErrorBox, ErrorFromTimerIsShown) {
    SeenBox seen;
    readAndConfirmNextBox(seen);
    bool fired = false;
    QTimer::singleShot(0, [&fired] {
        fired = true;
        throw std::runtime_error("Disk voll");
    });
    // Waits for both signs, because fired is set before the throw and thus before any box exists.
    // Without a box the wait gives up after 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired && !seen.text.isEmpty(); }, 5000));
    EXPECT_EQ(seen.text, QStringLiteral("Disk voll."));
}

// runGuarded keeps the exception from going further: it shows the box, returns false once the box
// is closed, and leaves the handler at the throw, so restRan keeps its false.
TEST(RunGuarded, ShowsTheErrorAndSkipsTheRestOfTheHandler) {
    SeenBox seen;
    readAndConfirmNextBox(seen);
    bool restRan = false;
    const bool ranToEnd = Application::runGuarded([&restRan] {
        throw EInOutError(EInOutError::InvalidFileName);
        restRan = true;
    });
    EXPECT_FALSE(ranToEnd);
    EXPECT_FALSE(restRan);
    EXPECT_EQ(seen.text, QStringLiteral("Ung\u00fcltiger Dateiname."));
}

TEST(RunGuarded, ReturnsTrueWhenNothingIsThrown) {
    int runs = 0;
    EXPECT_TRUE(Application::runGuarded([&runs] { ++runs; }));
    EXPECT_EQ(runs, 1);
}

// A window of an earlier test still there would be the main window in place of the test's own.
void AssertNoMainWindow() {
    ASSERT_EQ(Application::instance()->mainWindow(), nullptr)
        << "a window of an earlier test is still there";
}

// The dialog is shown first but passed over because of its window type, and the window shown later
// does not displace the first plain one.
TEST(MainWindow, FirstPlainWindowShownOwnsTheBoxesWhileShownAndNoBoxIsOpen) {
    AssertNoMainWindow();
    QWidget dialog(nullptr, Qt::Dialog);
    dialog.show();
    QWidget window;
    window.show();
    QWidget later;
    later.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&later));
    EXPECT_EQ(Application::instance()->mainWindow(), &window);
    EXPECT_EQ(ModalKeeper::modalOwner(), &window);

    bool boxOwnedByMainWindow = false;
    bool boxOwnsTheNext = false;
    // Both facts are noted while the box is open, as the owner changes with it: the main window
    // owns this box, and the box in turn would own a further one.
    OnNextModal([&](QWidget* box) {
        boxOwnedByMainWindow = box->parentWidget() == &window;
        boxOwnsTheNext = ModalKeeper::modalOwner() == box;
        ClickButton(box, QStringLiteral("OK"));
    });
    MessageBox::run(MessageKind::Information, QStringLiteral("Rondara"), QStringLiteral("Info"),
                    MessageBox::Buttons::Ok);
    EXPECT_TRUE(boxOwnedByMainWindow);
    EXPECT_TRUE(boxOwnsTheNext);

    // Hiding does not pass the role on: window remains the main window, but a hidden window owns
    // no boxes. The result is nullptr even though later is still visible.
    window.hide();
    EXPECT_EQ(Application::instance()->mainWindow(), &window);
    EXPECT_EQ(ModalKeeper::modalOwner(), nullptr);
}

QIcon FilledIcon(const QColor& color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

struct IconCase {
    const char* name;
    bool programHasIcon;
};

// The program's icon is shared by the whole test process. It is saved when the fixture is
// constructed, before the test body changes it, and put back in TearDown, which also runs after a
// failed assertion.
class MainWindowIcon : public testing::TestWithParam<IconCase> {
protected:
    void TearDown() override { QApplication::setWindowIcon(before_); }

private:
    const QIcon before_ = QApplication::windowIcon();
};

TEST_P(MainWindowIcon, BecomesTheProgramsOnlyWhenItHasNone) {
    AssertNoMainWindow();
    const QIcon programIcon = GetParam().programHasIcon ? FilledIcon(Qt::green) : QIcon();
    QApplication::setWindowIcon(programIcon);
    const QIcon mainIcon = FilledIcon(Qt::red);
    QWidget window;
    // Set before show(), since showing the window is what makes it the main window and hands its
    // icon to the program.
    window.setWindowIcon(mainIcon);
    window.show();
    const QIcon expected = GetParam().programHasIcon ? programIcon : mainIcon;
    // QIcon has no equality operator; copies of one icon share a cache key, while the red and
    // green icons have different ones.
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), expected.cacheKey());
}

INSTANTIATE_TEST_SUITE_P(Application, MainWindowIcon,
                         testing::Values(IconCase{"ProgramWithoutIcon", false},
                                         IconCase{"ProgramWithIcon", true}),
                         [](const auto& info) { return info.param.name; });

} // namespace
