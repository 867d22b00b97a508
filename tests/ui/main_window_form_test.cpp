// The main window's description and its services around the game: every part at its place with
// its Tag and look, in drawing order; the menu with captions, shortcuts, check marks and the
// difficulty's radio group; the fixed, centred client area; the pointing-hand cursor; the first
// activation's program information; the help requests; the sound module loaded once the board
// and the program information show.
#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <filesystem>

#include "application/application.h"
#include "help/help_viewer.h"
#include "sound/sound_module.h"
#include "tests/gui/qt_printers.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/cursor_resource.h"
#include "widgets/text_label.h"

namespace {

// One expected child of the central widget. The same table feeds two checks: the names in row
// order give the expected stacking, and the other columns are compared part by part. A row's
// position is therefore as much an expectation as its values.
struct PartCase {
    const char* name;
    const char* kind;
    // A width of 0 stands for "as wide as the text asks" and is replaced by the part's size hint
    // before comparing. The height stays fixed, so a label such as {552, 8, 0, 13} must still be
    // 13 pixels high.
    QRect geometry;
    // The small balls carry their cell in the tag: arm times ten plus the place on that arm, 0 for
    // the s images. So s3 has 30 and i13 has 13, while the z and mz images keep 0.
    int tag; // -1: not a picture
    bool visible;
    bool transparent;
};

// Creation order is drawing order: each part lies over the ones before it.
const PartCase kParts[] = {
    {"Image1", "PictureControl", {0, 0, 663, 485}, 0, true, false},
    {"s1", "PictureControl", {330, 208, 25, 25}, 10, true, true},
    {"s2", "PictureControl", {354, 234, 25, 25}, 20, true, true},
    {"s4", "PictureControl", {308, 234, 25, 25}, 40, true, true},
    {"s3", "PictureControl", {330, 256, 25, 25}, 30, true, true},
    {"i11", "PictureControl", {331, 150, 25, 25}, 11, true, true},
    {"i31", "PictureControl", {331, 316, 25, 25}, 31, true, true},
    {"i41", "PictureControl", {246, 234, 25, 25}, 41, true, true},
    {"i21", "PictureControl", {416, 233, 25, 25}, 21, true, true},
    {"i13", "PictureControl", {378, 61, 25, 25}, 13, true, true},
    {"i12", "PictureControl", {284, 61, 25, 25}, 12, true, true},
    {"i33", "PictureControl", {284, 404, 25, 25}, 33, true, true},
    {"i32", "PictureControl", {378, 404, 25, 25}, 32, true, true},
    {"i42", "PictureControl", {160, 280, 25, 25}, 42, true, true},
    {"i43", "PictureControl", {158, 186, 25, 25}, 43, true, true},
    {"i23", "PictureControl", {504, 280, 25, 25}, 23, true, true},
    {"i22", "PictureControl", {504, 186, 25, 25}, 22, true, true},
    {"z1", "PictureControl", {438, 102, 50, 50}, 0, true, true},
    {"z4", "PictureControl", {198, 102, 50, 50}, 0, true, true},
    {"z3", "PictureControl", {198, 340, 50, 50}, 0, true, true},
    {"z2", "PictureControl", {438, 340, 50, 50}, 0, true, true},
    {"kblau", "PictureControl", {76, 5, 25, 25}, 0, false, false},
    {"krot", "PictureControl", {52, 5, 25, 25}, 0, false, false},
    {"kgruen", "PictureControl", {28, 5, 25, 25}, 0, false, false},
    {"kgelb", "PictureControl", {4, 5, 25, 25}, 0, false, false},
    {"gblau", "PictureControl", {6, 198, 50, 50}, 0, false, false},
    {"grot", "PictureControl", {6, 150, 50, 50}, 0, false, false},
    {"ggruen", "PictureControl", {6, 94, 50, 50}, 0, false, false},
    {"ggelb", "PictureControl", {6, 38, 50, 50}, 0, false, false},
    {"Label1", "TextLabel", {8, 408, 0, 13}, -1, true, false},
    {"imgbuf", "PictureControl", {108, 5, 25, 25}, 0, false, true},
    {"Label2", "TextLabel", {552, 8, 0, 13}, -1, true, false},
    {"Label3", "TextLabel", {552, 64, 0, 13}, -1, true, false},
    {"Label4", "TextLabel", {552, 120, 0, 13}, -1, true, false},
    {"mz1", "PictureControl", {330, 104, 25, 25}, 0, true, true},
    {"mz2", "PictureControl", {460, 234, 25, 25}, 0, true, true},
    {"mz4", "PictureControl", {200, 234, 25, 25}, 0, true, true},
    {"mz3", "PictureControl", {330, 360, 25, 25}, 0, true, true},
    {"ArrowButton1", "TArrowButton", {384, 160, 33, 33}, -1, true, false},
    {"ArrowButton2", "TArrowButton", {272, 160, 33, 33}, -1, true, false},
    {"Image2", "PictureControl", {0, 408, 200, 73}, 0, true, true},
    {"Panel1", "BevelPanel", {552, 24, 97, 33}, -1, true, false},
    {"Panel2", "BevelPanel", {552, 80, 97, 33}, -1, true, false},
    {"Panel3", "BevelPanel", {552, 136, 97, 33}, -1, true, false},
};

// Checks the order of the names first and then each part on its own. An order mismatch is only an
// EXPECT, so the per-part checks still run and show what else differs.
TEST_F(MainWindowTest, PartsInDrawingOrderWithPlaceTagAndLook) {
    const QWidget* client = form_->centralWidget();
    ASSERT_NE(client, nullptr);
    QStringList order;
    // Qt keeps child widgets in stacking order in this list, the topmost last, which is why it can
    // stand for drawing order. It may also hold children that are no widgets, hence the type test.
    for (const QObject* child : client->children()) {
        // The announcer's hidden lines (what a screen reader is told) are no part of the form.
        if (child->isWidgetType() && child->objectName() != QLatin1String("SpokenLine")) {
            order << child->objectName();
        }
    }
    // The keyboard cursor's layer is no part of the form either; it lies over all of them.
    ASSERT_EQ(order.takeLast(), QStringLiteral("KeyboardCursor"));
    // By now takeLast() has removed the cursor layer from `order`, so both lists hold nothing but
    // the form's own parts and can be compared whole.
    QStringList expectedOrder;
    for (const PartCase& row : kParts) {
        expectedOrder << QString::fromLatin1(row.name);
    }
    EXPECT_EQ(order, expectedOrder);

    for (const PartCase& row : kParts) {
        SCOPED_TRACE(row.name);
        const auto* part = client->findChild<QWidget*>(QString::fromLatin1(row.name));
        ASSERT_NE(part, nullptr);
        // Compares the exact class name, so a subclass of the expected control would fail here
        // although a cast to the control would succeed.
        EXPECT_STREQ(part->metaObject()->className(), row.kind);
        // Asks whether the part would show if the form did, so the ball templates count as hidden
        // by their own setting and not because of the state of the window.
        EXPECT_EQ(part->isVisibleTo(form_.get()), row.visible);
        QRect expected = row.geometry;
        if (expected.width() == 0) { // sized to its text
            expected.setWidth(part->sizeHint().width());
        }
        EXPECT_EQ(part->geometry(), expected);
        // Tag and transparency belong to pictures alone. For labels, panels and arrow buttons the
        // cast gives null, and the -1 and the `transparent` value in their rows are not compared.
        if (const auto* picture = qobject_cast<const PictureControl*>(part)) {
            EXPECT_EQ(picture->tag(), row.tag);
            EXPECT_EQ(picture->transparent(), row.transparent);
        }
    }
}

// ShownBall() names a ball by comparing it with these templates, so the board checks of other
// tests mean something only while each template holds its own picture.
TEST_F(MainWindowTest, TemplatesHoldTheBallsAndBoardAndLogoTheirPictures) {
    const std::pair<const char*, const char*> pictures[] = {
        {"Image1", ":/board.bmp"},  {"Image2", ":/logo.bmp"},   {"kgelb", ":/kgelb.bmp"},
        {"kgruen", ":/kgruen.bmp"}, {"krot", ":/krot.bmp"},     {"kblau", ":/kblau.bmp"},
        {"ggelb", ":/ggelb.bmp"},   {"ggruen", ":/ggruen.bmp"}, {"grot", ":/grot.bmp"},
        {"gblau", ":/gblau.bmp"},
    };
    for (const auto& [name, resource] : pictures) {
        SCOPED_TRACE(name);
        const QImage expected(QString::fromLatin1(resource));
        // A wrong resource path gives a null image. Stopping here keeps a missing resource from
        // being compared with a control that is empty as well.
        ASSERT_FALSE(expected.isNull());
        // The expected image takes the same way through a pixmap as the control's picture. A
        // pixmap may change the pixel format, and QImage counts images of different formats as
        // unequal even when they look alike.
        EXPECT_EQ(PartOf<PictureControl>(*form_, name)->picture().toImage(),
                  QPixmap::fromImage(expected).toImage());
    }
    EXPECT_TRUE(PartOf<PictureControl>(*form_, "imgbuf")->picture().isNull());
}

TEST_F(MainWindowTest, LabelsAndCountersShowTheirTexts) {
    const std::pair<const char*, const char*> labels[] = {
        {"Label2", "Punkte:"}, {"Label3", "Züge:"}, {"Label4", "Leben:"}};
    for (const auto& [name, text] : labels) {
        const auto* label = PartOf<TextLabel>(*form_, name);
        // "Züge:" is not plain ASCII: read as Latin-1, the two bytes of its "ü" would turn into
        // two characters and the comparison would fail.
        EXPECT_EQ(label->text(), QString::fromUtf8(text));
        EXPECT_TRUE(label->bold());
        EXPECT_EQ(label->textColor(), QColor(Qt::white));
    }
    EXPECT_FALSE(PartOf<TextLabel>(*form_, "Label1")->text().isEmpty());
    // No game has been started at this point, so points, moves and lives all stand at zero; the
    // fixture has only shown the window and closed the program information.
    EXPECT_EQ(Counters(), QStringLiteral("0/0/0"));
    const auto* panel = PartOf<BevelPanel>(*form_, "Panel1");
    EXPECT_EQ(panel->textColor(), QColor(255, 0, 0));
    EXPECT_EQ(panel->pixelHeight(), 19);
    EXPECT_TRUE(panel->bold());
    EXPECT_EQ(PartOf<TArrowButton>(*form_, "ArrowButton1")->Direction(), TArrowButton::arwRIGHT);
    EXPECT_EQ(PartOf<TArrowButton>(*form_, "ArrowButton2")->Direction(), TArrowButton::arwLEFT);
    EXPECT_EQ(PartOf<TArrowButton>(*form_, "ArrowButton1")->ButtonColor(), QColor(255, 0, 0));
}

TEST_F(MainWindowTest, FixedClientAreaCentredWithCaptionAndIcon) {
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Rondara V1.0"));
    EXPECT_EQ(form_->centralWidget()->size(), QSize(663, 485));
    // Equal minimum and maximum sizes are what makes the window fixed: neither the user nor a
    // layout can then resize it.
    EXPECT_EQ(form_->minimumSize(), form_->maximumSize());
    EXPECT_EQ(form_->height(), form_->menuBar()->height() + 485);
    // Uses the frame, title bar included, and the whole screen rather than the area left free by
    // task bars. Centring only the client area would shift the result by part of the title bar.
    EXPECT_EQ(form_->frameGeometry().center(),
              QGuiApplication::primaryScreen()->geometry().center());
    EXPECT_FALSE(form_->windowIcon().isNull());
    // value(0) gives an invalid size when the icon has no pictures, so an empty icon fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(form_->windowIcon().availableSizes().value(0), QSize(32, 32));
}

// One expected menu entry. Rows of the same `menu` must stand in the order in which that menu
// shows them; `item` is the object name of the action or, for an entry that opens a submenu, of
// the submenu itself.
struct MenuCase {
    const char* menu;
    const char* item;
    // An empty caption marks a separator, as in the rows N1, N3 and N4.
    const char* caption;
    const char* shortcut;
    bool checkable;
    bool checked;
    // The difficulty entries keep their number of moves here, the same number as in the caption:
    // 50, 40 and 30.
    int tag; // 0: none
};

const MenuCase kMenu[] = {
    {"MainMenu1", "Spiel1", "&Spiel", "", false, false, 0},
    {"MainMenu1", "Optionen1", "&Optionen", "", false, false, 0},
    {"MainMenu1", "Hilfe1", "&Hilfe", "", false, false, 0},
    {"Spiel1", "Neu1", "&Neu", "", false, false, 0},
    {"Spiel1", "Highscoreanzeigen1", "&Highscore anzeigen", "", false, false, 0},
    {"Spiel1", "N1", "", "", false, false, 0},
    {"Spiel1", "Beenden1", "&Beenden", "", false, false, 0},
    {"Optionen1", "Soundeffekte1", "&Soundeffekte", "", true, true, 0},
    {"Optionen1", "N4", "", "", false, false, 0},
    {"Optionen1", "Schwierigkeitsgrad1", "&Schwierigkeitsgrad", "", false, false, 0},
    {"Schwierigkeitsgrad1", "Leicht1", "&Leicht (50 Züge verfügbar)", "", true, true, 50},
    {"Schwierigkeitsgrad1", "Mittel1", "&Mittel (40 Züge verfügbar)", "", true, false, 40},
    {"Schwierigkeitsgrad1", "Schwer1", "&Schwer (30 Züge verfügbar)", "", true, false, 30},
    {"Hilfe1", "Hilfe2", "&Hilfe", "F1", false, false, 0},
    {"Hilfe1", "Spielregeln1", "&Spielregeln", "", false, false, 0},
    {"Hilfe1", "N3", "", "", false, false, 0},
    {"Hilfe1", "Programminfo1", "&Programminfo", "F2", false, false, 0},
};

// Works in two passes: the first compares the names in each menu with the rows of that menu, the
// second looks up every row's action and checks its look and state.
TEST_F(MainWindowTest, MenuItemsInOrderWithCaptionsShortcutsAndMarks) {
    for (const char* menuName :
         {"MainMenu1", "Spiel1", "Optionen1", "Schwierigkeitsgrad1", "Hilfe1"}) {
        SCOPED_TRACE(menuName);
        // Looked up as a plain widget because MainMenu1 is the menu bar and the others are menus;
        // the two classes have only QWidget in common, which is enough to list the actions.
        const auto* menu = form_->findChild<QWidget*>(QString::fromLatin1(menuName));
        ASSERT_NE(menu, nullptr);
        QStringList items;
        QStringList expected;
        for (const QAction* action : menu->actions()) {
            // A submenu's name sits on the QMenu and not on the action that opens it, so such
            // entries are listed by their menu's name. ChooseMenu() follows the same rule.
            items << (action->menu() != nullptr ? action->menu()->objectName()
                                                : action->objectName());
        }
        for (const MenuCase& row : kMenu) {
            // Wrapped so that the characters are compared; a bare == on the two char pointers
            // would compare addresses.
            if (QLatin1String(row.menu) == QLatin1String(menuName)) {
                expected << QString::fromLatin1(row.item);
            }
        }
        EXPECT_EQ(items, expected);
    }
    EXPECT_EQ(form_->menuBar()->objectName(), QStringLiteral("MainMenu1"));

    for (const MenuCase& row : kMenu) {
        SCOPED_TRACE(row.item);
        const QAction* action = nullptr;
        if (const auto* menu = form_->findChild<QMenu*>(QString::fromLatin1(row.item))) {
            action = menu->menuAction();
        } else {
            action = form_->findChild<QAction*>(QString::fromLatin1(row.item));
        }
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->isSeparator(), *row.caption == '\0');
        EXPECT_EQ(action->text(), QString::fromUtf8(row.caption));
        // An empty string gives an empty key sequence, so this line also proves that entries
        // without a shortcut in the table have none.
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(row.shortcut)));
        EXPECT_EQ(action->isCheckable(), row.checkable);
        EXPECT_EQ(action->isChecked(), row.checked);
        // An action without the property yields an invalid variant, which converts to 0. Rows with
        // tag 0 thus accept both a missing and a zero Tag.
        EXPECT_EQ(action->property("Tag").toInt(), row.tag);
    }
    // Being in one exclusive group is what lets a newly chosen difficulty uncheck the previous
    // one; separate checkable actions would allow two marks at once.
    const QActionGroup* group = PartOf<QAction>(*form_, "Leicht1")->actionGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isExclusive());
    EXPECT_EQ(group->actions().size(), 3);
    EXPECT_EQ(PartOf<QAction>(*form_, "Schwer1")->actionGroup(), group);
}

// The hand for each screen density: the 96-dpi file, its 2x companion, and that brought down to
// the size of the pointer at 150 %, the hot spot always on the fingertip in the picture's pixels.
TEST(CursorResource, HandCursorKeepsItsHotSpotAtTheFingertip) {
    EXPECT_EQ(CursorHotSpot(QStringLiteral(":/hand.cur")), QPoint(7, 1));
    EXPECT_EQ(CursorHotSpot(QStringLiteral(":/hand@2x.cur")), QPoint(14, 2));
    // At 1.5 the 64-pixel picture shrinks to 48, a factor of 0.75. Its hot spot (14, 2) becomes
    // (10.5, 1.5) and is cut down to (10, 1), not rounded up.
    const struct {
        qreal ratio;
        QSize size;
        QPoint hotSpot;
    } rows[] = {{1.0, {32, 32}, {7, 1}}, {1.5, {48, 48}, {10, 1}}, {2.0, {64, 64}, {14, 2}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ratio);
        const QCursor hand =
            LoadCursorResource(QStringLiteral(":/hand.cur"), Qt::ArrowCursor, row.ratio);
        EXPECT_EQ(hand.shape(), Qt::BitmapCursor);
        EXPECT_EQ(hand.hotSpot(), row.hotSpot);
        EXPECT_EQ(hand.pixmap().size(), row.size);
        // The fingertip itself is drawn, the pixel above it is not.
        const QImage picture = hand.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        // Alpha runs from 0 to 255; the limit of 96 lets a partly covered edge pixel count as
        // drawn.
        EXPECT_GT(qAlpha(picture.pixel(row.hotSpot)), 96);
        EXPECT_EQ(qAlpha(picture.pixel(row.hotSpot.x(), 0)), 0);
    }
    // A bitmap is no cursor file: the hot spot comes back empty, and loading falls back to the
    // shape handed in, here the pointing hand.
    EXPECT_EQ(CursorHotSpot(QStringLiteral(":/board.bmp")), std::nullopt);
    EXPECT_EQ(LoadCursorResource(QStringLiteral(":/board.bmp"), Qt::PointingHandCursor).shape(),
              Qt::PointingHandCursor);
}

// SetUp() has already used up the first activation. Another window takes the focus and gives it
// back, which makes a second activation that must open nothing.
TEST_F(MainWindowTest, ProgramInformationOnlyAtTheFirstActivationAndOnF2) {
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    // The script polls every 5 ms, so 50 ms leave it several chances to notice a dialog. With no
    // answer queued, one that appeared would also be reported as a failure.
    QTest::qWait(50);
    EXPECT_EQ(modals_.Take(), QStringList{});

    // Queued before the key press because the dialog is modal: it has to be answered while
    // keyClick() is still running, and no wait follows.
    modals_.Then(Press(QStringLiteral("OK")));
    QTest::keyClick(form_.get(), Qt::Key_F2);
    EXPECT_EQ(modals_.classes, QStringList{QStringLiteral("TForm2")});
}

class HelpTest : public MainWindowTest {
protected:
    // Looks the browser up afresh on each call and gives null as long as the viewer has no window,
    // so a test can tell whether help was opened.
    QTextBrowser* Browser() const {
        QWidget* window = form_->findChild<HelpViewer*>()->Window();
        return window != nullptr ? window->findChild<QTextBrowser*>() : nullptr;
    }
};

TEST_F(HelpTest, RulesOpenTheHelpFileAtTheirTopicAndF1AtTheContents) {
    // The target is a relative name, so the copy lands in the fixture's temporary working folder
    // and disappears with it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(RONDARA_HELP_FILE), QStringLiteral("Rondara.hlp")));
    ChooseMenu(*form_, {"Hilfe1", "Spielregeln1"});
    ASSERT_NE(Browser(), nullptr);
    EXPECT_TRUE(Browser()->window()->isVisible());
    EXPECT_EQ(Browser()->source().fragment(), QStringLiteral("sr"));
    // The fragment only shows which address was asked for; a scroll position above 0 shows that
    // the view really moved down to the topic.
    EXPECT_GT(Browser()->verticalScrollBar()->value(), 0);
    // Back in the main window, F1 shows the contents.
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    QTest::keyClick(form_.get(), Qt::Key_F1);
    EXPECT_EQ(Browser()->source().fragment(), QStringLiteral("contents"));
    EXPECT_EQ(modals_.Take(), QStringList{});
}

TEST_F(HelpTest, MissingFileBringsOnlyTheViewersOwnMessage) {
    // Without the copied file the viewer must fail to find help, which can't be tested on a
    // machine where its search succeeds elsewhere.
    if (!HelpViewer::Locate(QStringLiteral("Rondara.hlp")).isEmpty()) {
        GTEST_SKIP() << "a Rondara.hlp is installed where the viewer finds it";
    }
    modals_.Then(Press(QStringLiteral("OK")));
    QTest::keyClick(form_.get(), Qt::Key_F1);
    // The rules ask for the contents first; refused, the jump is not sent.
    modals_.Then(Press(QStringLiteral("OK")));
    ChooseMenu(*form_, {"Hilfe1", "Spielregeln1"});
    const QStringList seen = modals_.Take();
    // Exactly two: one message for F1 and one for the rules. A third would mean that the rules had
    // tried the jump after the contents were refused.
    ASSERT_EQ(seen.size(), 2);
    for (const QString& message : seen) {
        // DescribeModal() puts the title before the bar, so this prefix checks the window title
        // and leaves the message text open.
        EXPECT_TRUE(message.startsWith(QStringLiteral("Rondara-Hilfe|"))) << message.toStdString();
    }
}

// Builds the window by hand instead of using the fixture, because the folder must be gone before
// the constructor runs.
TEST(MainWindowStartup, HighscoreFileErrorIsShownAndTheStartupGoesOn) {
    TempWorkingDir workingDir;
    // A working folder that is gone: no file can be created in it, not even by root.
    std::filesystem::remove(workingDir.Path());
    // Must exist before the form: the error box opens inside the constructor, which returns only
    // once the script has answered it.
    ModalScript modals;
    modals.Then(Press(QStringLiteral("OK"))).Then(Press(QStringLiteral("OK")));
    RecordingSink sounds;
    TForm1 form(nullptr, &sounds);
    ASSERT_EQ(modals.seen.size(), 1);
    EXPECT_EQ(modals.seen[0], Application::title() + "|Datei nicht gefunden.");
    EXPECT_EQ(modals.classes, QStringList{QStringLiteral("MessageBox")});
    ASSERT_FALSE(form.Terminated());
    EXPECT_FALSE(form.Game().Running());
    EXPECT_EQ(form.Game().MovesPerPuzzle(), 50);
    EXPECT_EQ(form.HelpFile(), QStringLiteral("Rondara.hlp"));
    form.show();
    // WaitFor() counts every modal since the script began, and nothing has been taken from `seen`,
    // so 2 means the error box plus the program information.
    ASSERT_TRUE(modals.WaitFor(2));
    EXPECT_EQ(modals.classes.back(), QStringLiteral("TForm2"));
}

// The sound module lies beside the test program as it lies beside the game (the build copies it).
// The test knows the module's player only by its class name, so that it keeps the audio libraries
// out of its own link, as the game does.
TEST(MainWindowSounds, OwnModuleLoadsTheSoundsOnceTheStartupScreenIsPainted) {
    TempWorkingDir workingDir;
    // Built without a sink, unlike in the fixture, so that the window sets up its own SoundModule
    // as a child.
    TForm1 form;
    const auto* sounds = form.findChild<SoundModule*>();
    ASSERT_NE(sounds, nullptr);
    // Searches again on every call because the player becomes a child only with the loaded module;
    // until then the result is null.
    const auto player = [sounds]() -> const QObject* {
        for (const QObject* child : sounds->children()) {
            if (QLatin1StringView(child->metaObject()->className()) ==
                QLatin1StringView("SoundPlayer")) {
                return child;
            }
        }
        return nullptr;
    };
    EXPECT_FALSE(sounds->Loaded()) << "loaded before the first frame";
    // The module comes while the program information is open, with nobody doing anything.
    bool loadedWhileOpen = false;
    ModalScript modals;
    modals.Then([&](QWidget* modal) {
        // Generous, for a busy machine: the dialog stays open until then.
        loadedWhileOpen = QTest::qWaitFor([sounds] { return sounds->Loaded(); }, 20000);
        Press(QStringLiteral("OK"))(modal);
    });
    form.show();
    // Longer than the 20 seconds the answer itself may wait, so a module that never loads is
    // reported by loadedWhileOpen and not by this limit.
    ASSERT_TRUE(modals.WaitFor(1, 30000));
    EXPECT_EQ(modals.classes, QStringList{QStringLiteral("TForm2")});
    EXPECT_TRUE(loadedWhileOpen);
    ASSERT_NE(player(), nullptr);
    // Where the machine has a device, the sounds are decoded by now as well.
    if (player()->property("hasDevice").toBool()) {
        EXPECT_EQ(player()->property("sounds").toStringList().size(), 7)
            << "SELECT, UNDO, CHANGE, INVALID, TURN, SIEG and LOOSE";
    }
}

} // namespace
