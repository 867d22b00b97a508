// The board played from the keyboard: key sequences that must do exactly what clicks on the same
// places do (counters, sounds, pointer, pictures, selection), the keys the cursor must leave to
// the menus, the function keys and modal boxes, and what assistive tools read through Qt's
// accessibility interfaces, with the change events they are sent.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QWindow>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "application/application.h"
#include "help/help_viewer.h"
#include "tests/gui/qt_printers.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/keyboard_cursor.h"

namespace {

// Presses the keys named in `keys`, separated by spaces, on the main window as the window system
// delivers them ("Left", "Tab", "Backtab", "Space", "Return", "Enter", ...).
void PressKeys(QWidget& window, const QString& keys) {
    static const std::pair<const char*, Qt::Key> names[] = {
        {"Left", Qt::Key_Left},   {"Right", Qt::Key_Right},   {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},   {"Tab", Qt::Key_Tab},       {"Backtab", Qt::Key_Backtab},
        {"Space", Qt::Key_Space}, {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter},
    };
    for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool known = false;
        for (const auto& [name, code] : names) {
            if (key == QLatin1StringView(name)) {
                QTest::keyClick(window.windowHandle(), code,
                                code == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                known = true;
            }
        }
        ASSERT_TRUE(known) << "no key " << key.toStdString();
    }
}

class KeyboardTest : public MainWindowTest {
protected:
    KeyboardCursor& Cursor() const { return *form_->findChild<KeyboardCursor*>(); }
    QString CursorPlace() const { return Cursor().Current()->objectName(); }

    // What a player can tell after a step: counters, sounds, pointer, pictures and selection.
    QString Outcome() {
        return QStringList{Counters(), TakeSounds().join(QLatin1Char(',')),
                           Application::instance()->handPointer() ? "hand" : "arrow",
                           QString::number(form_->Game().SelectedTag()),
                           BoardShown(*form_).join(QLatin1Char(' '))}
            .join(QLatin1Char('|'));
    }
};

// One step of a game: the keys that reach a place and act there, and the click they stand for.
struct KeyStep {
    const char* keys;
    const char* click;
};

// Solves TwoSwapsFromSolved, with a selection dropped, a neighbour missed and a turn refused on
// the way. The cursor starts hidden on the first place in reading order, the top arm's left tip.
const KeyStep kSolveByKeys[] = {
    {"Right Down Right Down Space", "s1"}, // the first key only shows the cursor
    {"Return", "s1"},
    {"Enter", "s1"},
    {"Up Up Space", "i12"},
    {"Tab Tab Tab Tab Space", "ArrowButton1"},
    {"Left Space", "i11"},
    {"Tab Space", "ArrowButton1"},
    {"Backtab Backtab Space", "ArrowButton2"},
    {"Right Down Right Space", "s2"},
    {"Right Space", "i21"},
};

TEST_F(KeyboardTest, KeysPlayAPuzzleExactlyAsClicksDo) {
    for (int run = 0; run < 2; ++run) {
        Deal(TwoSwapsFromSolved());
        Deal(ProofAgainstTurns());
    }
    ChooseMenu(*form_, {"Spiel1", "Neu1"});
    QStringList byKeys;
    for (const KeyStep& step : kSolveByKeys) {
        SCOPED_TRACE(step.keys);
        PressKeys(*form_, QString::fromLatin1(step.keys));
        EXPECT_EQ(CursorPlace(), QString::fromLatin1(step.click));
        byKeys << Outcome();
    }
    EXPECT_TRUE(Cursor().Shown());

    modals_.Then(Press(QStringLiteral("&Ja")));
    ChooseMenu(*form_, {"Spiel1", "Neu1"});
    ASSERT_EQ(modals_.Take().size(), 1);
    TakeSounds();
    QStringList byClicks;
    for (const KeyStep& step : kSolveByKeys) {
        ClickPart(*form_, step.click);
        byClicks << Outcome();
    }
    EXPECT_FALSE(Cursor().Shown()) << "a click hides the cursor";

    for (qsizetype i = 0; i < byClicks.size(); ++i) {
        EXPECT_EQ(byKeys[i], byClicks[i]) << kSolveByKeys[i].keys;
    }
    // The puzzle was solved both times: the victory, its points and the next deal.
    EXPECT_TRUE(byKeys.back().startsWith(QStringLiteral("618/50/5|CHANGE,SIEG|arrow|-1|")))
        << byKeys.back().toStdString();
}

TEST_F(KeyboardTest, LastLifeLostByKeysEndsTheGameAsByClicks) {
    ChooseMenu(*form_, {"Optionen1", "Schwierigkeitsgrad1", "Schwer1"});
    Deal(TwoSwapsFromSolved());
    Deal(ProofAgainstTurns(), 5);
    ChooseMenu(*form_, {"Spiel1", "Neu1"});
    for (const KeyStep& step : kSolveByKeys) {
        PressKeys(*form_, QString::fromLatin1(step.keys));
    }
    ASSERT_EQ(Counters(), QStringLiteral("1000/30/5"));
    // To the right arrow, then one turn after another, each key pressed and let go anew.
    PressKeys(*form_, QStringLiteral("Up Space"));
    ASSERT_EQ(CursorPlace(), QStringLiteral("ArrowButton1"));
    for (int turn = 1; turn < 5 * 30 - 1; ++turn) {
        QTest::keyClick(form_->windowHandle(), turn % 2 == 0 ? Qt::Key_Space : Qt::Key_Return);
    }
    EXPECT_EQ(Counters(), QStringLiteral("1000/1/1"));
    // A held key repeats, but clicks only once, at its first press.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), /*autorep=*/true);
        QApplication::sendEvent(form_.get(), &repeat);
    }
    ASSERT_EQ(Counters(), QStringLiteral("1000/1/1")) << "a repeat was taken as a click";
    modals_.Then(Type(QStringLiteral("Tastatur")))
        .Then(Press(QStringLiteral("&Ja")))
        .Then(Press(QStringLiteral("OK")));
    QTest::keyClick(form_->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(modals_.Take(),
              (QStringList{QStringLiteral("Highscoreeintrag|Bitte Name angeben"),
                           QStringLiteral("Bestätigung|\"Tastatur\" übernehmen?"),
                           QStringLiteral("Information|Leider haben Sie dieses Spiel verloren. "
                                          "Sie haben insgesamt 1000 Punkte erspielt.")}));
    EXPECT_EQ(Counters(), QStringLiteral("1000/0/0"));
    const QStringList sounds = TakeSounds();
    EXPECT_EQ(sounds.mid(sounds.size() - 3), (QStringList{"TURN", "TURN", "LOOSE"}));
    EXPECT_FALSE(form_->Game().Running());
}

TEST_F(KeyboardTest, MenusFunctionKeysAndDialogsKeepTheirKeys) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(RONDARA_HELP_FILE), QStringLiteral("Rondara.hlp")));
    Deal(ProofAgainstTurns());
    ChooseMenu(*form_, {"Spiel1", "Neu1"});
    PressKeys(*form_, QStringLiteral("Tab Tab"));
    ASSERT_EQ(CursorPlace(), QStringLiteral("i13"));
    QWindow* window = form_->windowHandle();
    // The shortcuts go to the active window; the menu left none active.
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));

    // F2 opens the program information; keys meant for the board while it is open do nothing.
    modals_.Then([window](QWidget* dialog) {
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Down, Qt::Key_Tab, Qt::Key_Space}) {
            QTest::keyClick(window, key);
        }
        Press(QStringLiteral("OK"))(dialog);
    });
    QTest::keyClick(form_.get(), Qt::Key_F2);
    ASSERT_TRUE(modals_.WaitFor(1));
    EXPECT_EQ(modals_.classes, QStringList{QStringLiteral("TForm2")});
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));

    // Alt+S opens the game menu, whose own keys then move through its items.
    QTest::keyClick(form_.get(), Qt::Key_S, Qt::AltModifier);
    auto* menu = PartOf<QMenu>(*form_, "Spiel1");
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    QTest::keyClick(menu->windowHandle(), Qt::Key_Down);
    QTest::keyClick(menu->windowHandle(), Qt::Key_Left);
    EXPECT_FALSE(menu->isVisible()) << "Left went to the menu bar's next menu";
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    // Escape closes the menu, a second one leaves the menu bar.
    QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(form_->menuBar()->activeAction(), nullptr);

    // F1 opens the help, in a window of its own.
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    QTest::keyClick(form_.get(), Qt::Key_F1);
    QWidget* help = form_->findChild<HelpViewer*>()->Window();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));

    EXPECT_EQ(CursorPlace(), QStringLiteral("i13"));
    EXPECT_EQ(form_->Game().SelectedTag(), NoCell);
    EXPECT_EQ(TakeSounds(), QStringList{});
    // The board still answers its keys.
    PressKeys(*form_, QStringLiteral("Space"));
    EXPECT_EQ(TakeSounds(), QStringList{"SELECT"});
}

TEST_F(KeyboardTest, ArrowKeysReachEveryPlaceAndTabVisitsEachOnce) {
    const std::vector<QWidget*>& places = Cursor().Places();
    ASSERT_EQ(places.size(), 18u);
    std::vector<QPointF> centres;
    for (const QWidget* place : places) {
        centres.push_back(QRectF(place->geometry()).center());
    }
    for (std::size_t start = 0; start < places.size(); ++start) {
        std::set<int> reached{static_cast<int>(start)};
        std::vector<int> open{static_cast<int>(start)};
        while (!open.empty()) {
            const int from = open.back();
            open.pop_back();
            for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
                if (reached.insert(KeyboardCursor::Neighbour(centres, from, key)).second) {
                    open.push_back(KeyboardCursor::Neighbour(centres, from, key));
                }
            }
        }
        EXPECT_EQ(reached.size(), places.size())
            << "from " << places[start]->objectName().toStdString();
    }

    // Where the eye expects: along the arms, round the ring, from a tip to its inner cell.
    const std::pair<const char*, const char*> moves[] = {
        {"Down", "ArrowButton2"},
        {"Right", "i11"},
        {"Down", "s1"},
        {"Left", "s4"},
        {"Left", "i41"},
        {"Left", "i42"},
        {"Up", "i43"},
        {"Up", "i12"},
        {"Right", "i13"},
        {"Down", "ArrowButton1"},
        {"Down", "i21"},
        {"Right", "i22"},
        {"Down", "i23"},
        {"Down", "i32"},
        {"Up", "i31"},
        {"Up", "s3"},
        {"Up", "s1"},
        {"Up", "i11"},
    };
    PressKeys(*form_, QStringLiteral("Up"));
    ASSERT_EQ(CursorPlace(), QStringLiteral("i12")) << "the first key must only show the cursor";
    for (const auto& [key, place] : moves) {
        PressKeys(*form_, QString::fromLatin1(key));
        EXPECT_EQ(CursorPlace(), QString::fromLatin1(place)) << key << " to " << place;
    }

    QStringList tabbed;
    for (std::size_t i = 0; i < places.size(); ++i) {
        PressKeys(*form_, QStringLiteral("Tab"));
        tabbed << CursorPlace();
    }
    EXPECT_EQ(tabbed.size(), QSet<QString>(tabbed.begin(), tabbed.end()).size());
    EXPECT_EQ(tabbed.back(), QStringLiteral("i11")) << "eighteen steps come back";
    PressKeys(*form_, QStringLiteral("Backtab"));
    EXPECT_EQ(CursorPlace(), tabbed[tabbed.size() - 2]);
}

// "<role> <name>" of every child of the board as assistive tools see it, by object name.
std::map<QString, QString> BoardTree(QWidget& form) {
    QAccessibleInterface* board =
        QAccessible::queryAccessibleInterface(PartOf<QWidget>(form, "ClientArea"));
    std::map<QString, QString> tree;
    for (int i = 0; i < board->childCount(); ++i) {
        QAccessibleInterface* child = board->child(i);
        EXPECT_EQ(board->indexOfChild(child), i);
        EXPECT_EQ(child->parent()->object(), board->object());
        tree[child->object()->objectName()] =
            QString::number(child->role(), 16) + " " + child->text(QAccessible::Name);
    }
    return tree;
}

QAccessibleInterface* Interface(QWidget& form, const char* part) {
    return QAccessible::queryAccessibleInterface(PartOf<QWidget>(form, part));
}

// The change events that go with these changes need an active accessibility bridge, which the
// offscreen platform lacks; the desktop tests hear them through the real one.
TEST_F(KeyboardTest, AssistiveToolsReadTheBoardItsStatesAndCounters) {
    const QString button = QString::number(QAccessible::Button, 16) + " ";
    const QString graphic = QString::number(QAccessible::Graphic, 16) + " ";
    const QString text = QString::number(QAccessible::StaticText, 16) + " ";
    EXPECT_EQ(Interface(*form_, "ClientArea")->text(QAccessible::Name),
              QStringLiteral("Spielbrett"));
    const auto beforeDeal = BoardTree(*form_);
    EXPECT_EQ(beforeDeal.size(), 16u + 2 + 4 + 4 + 3)
        << "balls, arrows, targets, markers, counters";
    EXPECT_EQ(beforeDeal.at("s1"), button + "Ring, oberer Arm");
    EXPECT_EQ(beforeDeal.at("Panel1"), text + "Punkte: 0");
    for (const char* hidden : {"kgelb", "ggelb", "imgbuf", "Image1", "Label2", "KeyboardCursor"}) {
        EXPECT_EQ(beforeDeal.count(QString::fromLatin1(hidden)), 0u) << hidden;
    }

    Deal(TwoSwapsFromSolved());
    ChooseMenu(*form_, {"Spiel1", "Neu1"});
    const auto dealt = BoardTree(*form_);
    const std::pair<const char*, QString> expected[] = {
        {"s1", button + "Ring, oberer Arm: gelb"},
        {"i11", button + "Inneres Feld, oberer Arm: grün"},
        {"i12", button + "Gabelspitze links, oberer Arm: blau"},
        {"i22", button + "Gabelspitze oben, rechter Arm: gelb"},
        {"i43", button + "Gabelspitze oben, linker Arm: blau"},
        {"i32", button + "Gabelspitze rechts, unterer Arm: grün"},
        {"ArrowButton1", button + "Nach rechts drehen"},
        {"ArrowButton2", button + "Nach links drehen"},
        {"z1", graphic + "Zielkugel oben rechts: gelb"},
        {"z3", graphic + "Zielkugel unten links: rot"},
        {"mz4", graphic + "Markierung, linker Arm: blau"},
        {"Panel1", text + "Punkte: 0"},
        {"Panel2", text + "Züge: 50"},
        {"Panel3", text + "Leben: 5"},
    };
    for (const auto& [part, entry] : expected) {
        EXPECT_EQ(dealt.at(QString::fromLatin1(part)), entry) << part;
    }
    // What an arrow does is told on request only (the I key), not at every visit.
    EXPECT_TRUE(Interface(*form_, "ArrowButton1")->text(QAccessible::Description).isEmpty());
    QAccessibleValueInterface* moves = Interface(*form_, "Panel2")->valueInterface();
    ASSERT_NE(moves, nullptr);
    EXPECT_EQ(moves->currentValue().toInt(), 50);
    EXPECT_EQ(Interface(*form_, "Panel2")->text(QAccessible::Value), QStringLiteral("50"));

    // The selection is a state; the swap renames both balls and the moves counter.
    ClickPart(*form_, "s1");
    EXPECT_TRUE(Interface(*form_, "s1")->state().selected);
    EXPECT_TRUE(Interface(*form_, "s1")->state().checked);
    EXPECT_FALSE(Interface(*form_, "i11")->state().selected);
    ClickPart(*form_, "i11");
    EXPECT_FALSE(Interface(*form_, "s1")->state().selected);
    EXPECT_FALSE(Interface(*form_, "s1")->state().checked);
    EXPECT_EQ(Interface(*form_, "s1")->text(QAccessible::Name),
              QStringLiteral("Ring, oberer Arm: grün"));
    EXPECT_EQ(Interface(*form_, "i11")->text(QAccessible::Name),
              QStringLiteral("Inneres Feld, oberer Arm: gelb"));
    EXPECT_EQ(moves->currentValue().toInt(), 49);
    EXPECT_EQ(Interface(*form_, "Panel2")->text(QAccessible::Name), QStringLiteral("Züge: 49"));

    // The cursor is the focus, shown where the last click was; the press action is a click.
    EXPECT_FALSE(Interface(*form_, "i11")->state().focused) << "no focus before a board key";
    PressKeys(*form_, QStringLiteral("Tab Tab"));
    EXPECT_TRUE(Interface(*form_, "ArrowButton1")->state().focused);
    EXPECT_FALSE(Interface(*form_, "i11")->state().focused);
    QAccessibleInterface* s2 = Interface(*form_, "s2");
    ASSERT_EQ(s2->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    s2->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(TakeSounds().last(), QStringLiteral("SELECT"));
    EXPECT_TRUE(s2->state().selected);
}

} // namespace
