// Whole games through the main window: real clicks on the balls and arrow buttons, menu items
// chosen in the real menu, every box answered as a player would, and what the window then shows,
// plays and writes: pictures moved, counters, the selection pointer, sounds, the highscore file
// and dialog, the difficulty's check marks, the close question and errors at the end of a game.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QWindow>
#include <gtest/gtest.h>

#include "application/application.h"
#include "help/help_viewer.h"
#include "highscore/einouterror.h"
#include "highscore/highscore_file.h"
#include "tests/gui/qt_printers.h"
#include "tests/ui/main_window_fixture.h"
#include "widgets/text_label.h"

namespace {

const QString Lost618 = QStringLiteral("Information|Leider haben Sie dieses Spiel verloren. Sie "
                                       "haben insgesamt 618 Punkte erspielt.");

// Solves TwoSwapsFromSolved with two swaps and two turns in between: 618 points at 50 moves.
void SolveTwoSwapsBoard(QWidget& form) {
    for (const char* part : {"s1", "i11", "ArrowButton1", "ArrowButton2", "s2", "i21"}) {
        ClickPart(form, part);
    }
}

bool HandShown(const QWidget& widget) {
    return widget.cursor().shape() == Qt::BitmapCursor && widget.cursor().hotSpot() == QPoint(7, 1);
}

TEST_F(MainWindowTest, BeforeTheFirstGameClicksChangeNothing) {
    for (const QString& entry : BoardShown(*form_)) {
        EXPECT_TRUE(entry.endsWith(QStringLiteral("=none"))) << entry.toStdString();
    }
    for (const char* part : {"s1", "i11", "i43", "ArrowButton1", "ArrowButton2", "z1", "mz1"}) {
        ClickPart(*form_, part);
    }
    EXPECT_EQ(Counters(), QStringLiteral("0/0/0"));
    EXPECT_EQ(TakeSounds(), QStringList{});
    EXPECT_FALSE(Application::instance()->handPointer());
    EXPECT_EQ(modals_.Take(), QStringList{});
}

TEST_F(MainWindowTest, WholeGameFromDealToHighscoreDialog) {
    const Board first = TwoSwapsFromSolved();
    Deal(first);
    ChooseMenu(*form_, {"Spiel1", "Neu1"});
    EXPECT_EQ(Counters(), QStringLiteral("0/50/5"));
    EXPECT_EQ(BoardShown(*form_), BoardExpected(first));
    {
        // The balls are drawn over the board: the middle of s1 (yellow) and z2 (large green).
        const QImage client = PartOf<QWidget>(*form_, "ClientArea")->grab().toImage();
        const QImage yellow = PartOf<PictureControl>(*form_, "kgelb")->picture().toImage();
        const QImage green = PartOf<PictureControl>(*form_, "ggruen")->picture().toImage();
        EXPECT_EQ(client.pixelColor(330 + 12, 208 + 12), yellow.pixelColor(12, 12));
        EXPECT_EQ(client.pixelColor(438 + 25, 340 + 25), green.pixelColor(25, 25));
    }

    // Select, drop, select again, a ball that is no neighbour, a turn while selected.
    ClickPart(*form_, "s1");
    EXPECT_TRUE(HandShown(*PartOf<QWidget>(*form_, "Image1")));
    ClickPart(*form_, "s1");
    EXPECT_FALSE(Application::instance()->handPointer());
    ClickPart(*form_, "s1");
    ClickPart(*form_, "i12");
    ClickPart(*form_, "ArrowButton1");
    EXPECT_EQ(TakeSounds(), (QStringList{"SELECT", "UNDO", "SELECT", "INVALID"}));
    EXPECT_EQ(Counters(), QStringLiteral("0/50/5"));
    EXPECT_TRUE(Application::instance()->handPointer());

    // The swap moves the two pictures and costs a move.
    ClickPart(*form_, "i11");
    Board board = first;
    board.SwapCells(10, 11);
    EXPECT_EQ(BoardShown(*form_), BoardExpected(board));
    EXPECT_EQ(ShownBall(*form_, *PartOf<PictureControl>(*form_, "s1")), "kgruen");
    EXPECT_FALSE(Application::instance()->handPointer());
    EXPECT_EQ(Counters(), QStringLiteral("0/49/5"));

    ClickPart(*form_, "ArrowButton1");
    board.RotateRight();
    EXPECT_EQ(BoardShown(*form_), BoardExpected(board));
    ClickPart(*form_, "ArrowButton2");
    board.RotateLeft();
    EXPECT_EQ(BoardShown(*form_), BoardExpected(board));
    EXPECT_EQ(Counters(), QStringLiteral("0/47/5"));
    EXPECT_EQ(TakeSounds(), (QStringList{"CHANGE", "TURN", "TURN"}));

    // The second swap solves it: 250 + 46 * 8 points, and the next deal shows.
    const Board second = ProofAgainstTurns();
    Deal(second, 5);
    ClickPart(*form_, "s2");
    ClickPart(*form_, "i21");
    EXPECT_EQ(TakeSounds(), (QStringList{"SELECT", "CHANGE", "SIEG"}));
    EXPECT_EQ(Counters(), QStringLiteral("618/50/5"));
    EXPECT_EQ(BoardShown(*form_), BoardExpected(second));

    // Fifty turns cost a life and bring a new deal with the full budget.
    ClickTimes("ArrowButton1", 49);
    EXPECT_EQ(Counters(), QStringLiteral("618/1/5"));
    ClickPart(*form_, "ArrowButton1");
    EXPECT_EQ(Counters(), QStringLiteral("618/50/4"));
    EXPECT_EQ(TakeSounds().mid(48), (QStringList{"TURN", "TURN", "LOOSE"}));
    EXPECT_EQ(BoardShown(*form_), BoardExpected(second));

    // The last life: the name is asked, confirmed, written, and the closing message follows.
    modals_.Then(Type(QStringLiteral("Jürgen")))
        .Then(Press(QStringLiteral("&Ja")))
        .Then(Press(QStringLiteral("OK")));
    ClickTimes("ArrowButton2", 4 * 50);
    EXPECT_EQ(modals_.Take(),
              (QStringList{QStringLiteral("Highscoreeintrag|Bitte Name angeben"),
                           QStringLiteral("Bestätigung|\"Jürgen\" übernehmen?"), Lost618}));
    EXPECT_EQ(Counters(), QStringLiteral("618/0/0"));
    EXPECT_FALSE(form_->Game().Running());
    HighscoreTable table;
    ReadHighscoreTable(table);
    EXPECT_EQ(table.Place(1), (HighscoreEntry{"Jürgen", 618}));
    EXPECT_EQ(table.Place(2), (HighscoreEntry{"leer", 0}));

    // The highscore dialog reads the file anew and shows the entry on top.
    QString firstRow;
    modals_.Then([&firstRow](QWidget* dialog) {
        firstRow = dialog->findChild<TextLabel*>(QStringLiteral("n1"))->text() + "/" +
                   dialog->findChild<TextLabel*>(QStringLiteral("p1"))->text();
        Press(QStringLiteral("OK"))(dialog);
    });
    ChooseMenu(*form_, {"Spiel1", "Highscoreanzeigen1"});
    EXPECT_EQ(modals_.classes.back(), QStringLiteral("TForm5"));
    EXPECT_EQ(firstRow, QStringLiteral("Jürgen/618"));

    // After the game, clicks do nothing until the next "Neu".
    ClickPart(*form_, "s1");
    ClickPart(*form_, "ArrowButton1");
    EXPECT_EQ(Counters(), QStringLiteral("618/0/0"));
}

TEST_F(MainWindowTest, HandOverBoardAndDialogsButNotOverTheMenuBar) {
    Deal(ProofAgainstTurns());
    ChooseMenu(*form_, {"Spiel1", "Neu1"});
    ClickPart(*form_, "i43");
    EXPECT_TRUE(HandShown(*form_));
    EXPECT_TRUE(HandShown(*PartOf<QWidget>(*form_, "i43")));
    EXPECT_TRUE(HandShown(*PartOf<QWidget>(*form_, "Panel2")));
    EXPECT_EQ(form_->menuBar()->cursor().shape(), Qt::ArrowCursor);
    bool dialogHand = false;
    modals_.Then([&dialogHand](QWidget* dialog) {
        dialogHand = HandShown(*dialog);
        Press(QStringLiteral("OK"))(dialog);
    });
    ChooseMenu(*form_, {"Hilfe1", "Programminfo1"});
    EXPECT_TRUE(dialogHand);
    // Still selected after the dialog; dropping the selection brings the arrow back.
    ClickPart(*form_, "i43");
    EXPECT_EQ(PartOf<QWidget>(*form_, "i43")->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MainWindowTest, SoundSwitchSilencesCuesAndSeveralCuesComeInOrder) {
    Deal(TwoSwapsFromSolved());
    Deal(ProofAgainstTurns());
    ChooseMenu(*form_, {"Spiel1", "Neu1"});
    auto* sound = PartOf<QAction>(*form_, "Soundeffekte1");
    ClickPart(*form_, "s1");
    ChooseMenu(*form_, {"Optionen1", "Soundeffekte1"});
    EXPECT_FALSE(sound->isChecked());
    ClickPart(*form_, "s1");
    EXPECT_EQ(TakeSounds(), QStringList{"SELECT"});
    ChooseMenu(*form_, {"Optionen1", "Soundeffekte1"});
    EXPECT_TRUE(sound->isChecked());
    // The second swap solves the board: the swap's sound, then the victory, which cuts it off.
    SolveTwoSwapsBoard(*form_);
    EXPECT_EQ(TakeSounds(),
              (QStringList{"SELECT", "CHANGE", "TURN", "TURN", "SELECT", "CHANGE", "SIEG"}));
}

struct DifficultyCase {
    const char* name;
    bool gameRunning;
    const char* item;
    const char* answer; // null: no question expected
    const char* checkedAfter;
    const char* countersAfter;
};

class DifficultyTest : public MainWindowTest, public testing::WithParamInterface<DifficultyCase> {};

TEST_P(DifficultyTest, CheckMarkFollowsTheGamesAnswer) {
    const DifficultyCase& row = GetParam();
    Deal(ProofAgainstTurns(), 2);
    if (row.gameRunning) {
        ChooseMenu(*form_, {"Spiel1", "Neu1"});
        ClickPart(*form_, "ArrowButton1");
    }
    const QString before = Counters();
    if (row.answer != nullptr) {
        modals_.Then(Press(QString::fromUtf8(row.answer)));
    }
    ChooseMenu(*form_, {"Optionen1", "Schwierigkeitsgrad1", row.item});
    const QString warning = QStringLiteral(
        "Warnung|Wenn Sie während eines laufenden Spieles den Schwierigkeitsgrad ändern möchten, "
        "wird das aktuelle Spiel abgebrochen und ein neues begonnen.\nFortfahren?");
    EXPECT_EQ(modals_.Take(), row.answer != nullptr ? QStringList{warning} : QStringList{});
    QStringList checked;
    for (const char* item : {"Leicht1", "Mittel1", "Schwer1"}) {
        if (PartOf<QAction>(*form_, item)->isChecked()) {
            checked << QString::fromLatin1(item);
        }
    }
    EXPECT_EQ(checked, QStringList{QString::fromLatin1(row.checkedAfter)});
    EXPECT_EQ(Counters(),
              row.countersAfter != nullptr ? QString::fromLatin1(row.countersAfter) : before);
}

const DifficultyCase kDifficultyCases[] = {
    {"NoGameTakesTheBudgetSilently", false, "Schwer1", nullptr, "Schwer1", nullptr},
    {"RunningGameYesStartsAnew", true, "Mittel1", "&Ja", "Mittel1", "0/40/5"},
    {"RunningGameNoKeepsEverything", true, "Mittel1", "&Nein", "Leicht1", nullptr},
    {"CheckedItemAsksNothing", true, "Leicht1", nullptr, "Leicht1", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Items, DifficultyTest, testing::ValuesIn(kDifficultyCases),
                         [](const testing::TestParamInfo<DifficultyCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MainWindowTest, NoToTheCloseQuestionKeepsGameAndSelection) {
    Deal(ProofAgainstTurns());
    ChooseMenu(*form_, {"Spiel1", "Neu1"});
    ClickPart(*form_, "ArrowButton1");
    ClickPart(*form_, "i22");
    const QStringList board = BoardShown(*form_);
    const QString question = QStringLiteral("Bestätigung|Programm beenden?");

    modals_.Then(Press(QStringLiteral("&Nein")));
    ChooseMenu(*form_, {"Spiel1", "Beenden1"});
    // The window system's close (title bar, Alt+F4) asks the same.
    modals_.Then(Press(QStringLiteral("&Nein")));
    form_->windowHandle()->close();
    EXPECT_EQ(modals_.Take(), (QStringList{question, question}));

    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(Counters(), QStringLiteral("0/49/5"));
    EXPECT_EQ(form_->Game().SelectedTag(), 22);
    EXPECT_TRUE(Application::instance()->handPointer());
    EXPECT_EQ(BoardShown(*form_), board);
}

TEST_F(MainWindowTest, YesToTheCloseQuestionClosesWindowAndHelp) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(RONDARA_HELP_FILE), QStringLiteral("Rondara.hlp")));
    ChooseMenu(*form_, {"Hilfe1", "Hilfe2"});
    QWidget* help = form_->findChild<HelpViewer*>()->Window();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());

    modals_.Then(Press(QStringLiteral("&Ja")));
    ChooseMenu(*form_, {"Spiel1", "Beenden1"});
    EXPECT_EQ(modals_.Take(), QStringList{QStringLiteral("Bestätigung|Programm beenden?")});
    EXPECT_FALSE(form_->isVisible());
    EXPECT_FALSE(help->isVisible());
}

// CheckScore meets a highscore "file" it cannot read at the end of a game; `lastClick` is the
// part whose click ends it.
class GameOverErrorTest : public MainWindowTest, public testing::WithParamInterface<const char*> {};

TEST_P(GameOverErrorTest, ErrorBoxEndsTheHandlerAndTheWindowGoesOn) {
    // Played at 30 moves a puzzle: the solved board scores 350 + 26 * 25 = 1000.
    ChooseMenu(*form_, {"Optionen1", "Schwierigkeitsgrad1", "Schwer1"});
    Deal(TwoSwapsFromSolved());
    Deal(ProofAgainstTurns(), 5);
    ChooseMenu(*form_, {"Spiel1", "Neu1"});
    SolveTwoSwapsBoard(*form_);
    ASSERT_EQ(Counters(), QStringLiteral("1000/30/5"));
    ASSERT_TRUE(QFile::remove(QString::fromLatin1(HighscoreFileName)));
    ASSERT_TRUE(QDir().mkdir(QString::fromLatin1(HighscoreFileName)));

    ClickTimes("ArrowButton1", 5 * 30 - 1);
    // The last move: a swap on the tips of arm 4, or a turn.
    const std::string lastClick = GetParam();
    if (lastClick == "i41") {
        ClickPart(*form_, "i42");
    }
    modals_.Then(Press(QStringLiteral("OK")));
    ClickPart(*form_, lastClick.c_str());
    const QStringList seen = modals_.Take();
    ASSERT_EQ(seen.size(), 1);
    // A folder in place of the file cannot be opened for reading and writing.
    EXPECT_EQ(seen[0], Application::title() + "|Dateizugriff verweigert.");
    EXPECT_EQ(modals_.classes.back(), QStringLiteral("MessageBox"));
    EXPECT_EQ(Counters(), QStringLiteral("1000/0/0"));
    EXPECT_FALSE(form_->Game().Running());

    // The window still takes input: a new game starts.
    Deal(ProofAgainstTurns());
    ChooseMenu(*form_, {"Spiel1", "Neu1"});
    EXPECT_EQ(Counters(), QStringLiteral("0/30/5"));
}

INSTANTIATE_TEST_SUITE_P(LastMove, GameOverErrorTest, testing::Values("i41", "ArrowButton1"));

TEST_F(MainWindowTest, ErrorFromAMenuCommandIsShownAndTheWindowGoesOn) {
    QAction* neu = PartOf<QAction>(*form_, "Neu1");
    // A second receiver of the menu item that fails the way the highscore file does.
    const QMetaObject::Connection failing =
        QObject::connect(neu, &QAction::triggered, [] { throw EInOutError(5); });
    Deal(ProofAgainstTurns());
    modals_.Then(Press(QStringLiteral("OK")));
    ChooseMenu(*form_, {"Spiel1", "Neu1"});
    QObject::disconnect(failing);
    EXPECT_EQ(modals_.Take(),
              QStringList{Application::title() + "|" +
                          Application::errorBoxText(QString::fromUtf8(EInOutError(5).what()))});
    EXPECT_FALSE(PartOf<QMenu>(*form_, "Spiel1")->isVisible());
    ClickPart(*form_, "s3");
    EXPECT_EQ(TakeSounds(), QStringList{"SELECT"});
}

} // namespace
