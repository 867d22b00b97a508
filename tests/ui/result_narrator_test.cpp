// The narrator without a window: the words it makes of what commands did, and when it says them
// (from the event loop after the command, before a box the command opens, after an error), with
// an announcer on a bare board whose hidden lines show what was said.
#include "ui/result_narrator.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/game_state.h"
#include "highscore/einouterror.h"
#include "highscore/highscore_file.h"
#include "tests/support/recording_view.h"
#include "tests/support/scripted_random.h"
#include "tests/support/temp_working_dir.h"
#include "ui/announcer.h"

namespace {

using O = GameOutcome;

// The narrator gets its cursor place from a callback, and Listen() passes one that returns this
// fixed text. It closes each expected telling that includes a newly dealt puzzle.
const QString CursorPlace = QStringLiteral("Gabelspitze links, oberer Arm: blau");

// A view whose boxes let the narrator speak first, as the main window's do, and note what was
// said by the time each box opened.
class NarratedView : public RecordingView {
public:
    // Not owned and used without a null check, so it must be set before a box opens. Listen()
    // renews it whenever it replaces the narrator.
    ResultNarrator* narrator = nullptr;
    // Reads and clears what was said; an empty function would throw when called, so Listen() sets
    // it along with the narrator.
    std::function<QString()> said;
    // One entry per box, an empty string where nothing new was said, so the length also tells how
    // many boxes opened.
    QStringList saidAtBoxes;

    bool AskYesNo(DialogKind kind, const std::string& text) override {
        BeforeBox();
        return RecordingView::AskYesNo(kind, text);
    }
    void ShowInfo(const std::string& text) override {
        BeforeBox();
        RecordingView::ShowInfo(text);
    }
    std::string AskText(const std::string& caption, const std::string& prompt,
                        const std::string& defaultText) override {
        BeforeBox();
        return RecordingView::AskText(caption, prompt, defaultText);
    }

private:
    // The narrator has to speak before said() collects. As said() also clears the lines, each
    // entry holds only what came since the previous collection.
    void BeforeBox() {
        narrator->BeforeBox();
        saidAtBoxes << said();
    }
};

class ResultNarratorTest : public testing::Test {
protected:
    void SetUp() override {
        // The game gets its random source by unique_ptr, so the raw pointer is taken before the
        // move; it stays usable as long as game_ lives.
        EnsureHighscoreFile(table_);
        Listen(Listener::Test);
        auto random = std::make_unique<ScriptedRandom>();
        random_ = random.get();
        game_ = std::make_unique<GameState>(view_, table_, std::move(random));
    }

    void Listen(Listener listener) {
        // The old narrator was built on the old announcer, so it goes first; otherwise it would
        // outlive that announcer when the next line replaces it.
        narrator_.reset();
        announcer_ = std::make_unique<Announcer>(&board_, listener);
        narrator_ = std::make_unique<ResultNarrator>(
            *announcer_,
            ResultNarrator::CounterLabels{QStringLiteral("Punkte:"), QStringLiteral("Züge:"),
                                          QStringLiteral("Leben:")},
            [] { return CursorPlace; });
        view_.narrator = narrator_.get();
        view_.said = [this] { return Said(); };
    }

    // What was said since the last call, without running the event loop; "" for nothing.
    QString Said() {
        QString said;
        for (SpokenLine* line : board_.findChildren<SpokenLine*>()) {
            // The focused line is the one that was spoken. Should several have the focus, the last
            // one found wins.
            if (line->Focused()) {
                said = line->accessibleName();
            }
            // Clearing every line, not just the spoken one, makes a second call return "" unless
            // something new was said; the "told twice" checks rest on this.
            line->SetFocused(false);
            line->setAccessibleName(QString());
        }
        return said;
    }

    // What was said once the event loop ran what it had waiting.
    QString SaidLater() {
        QCoreApplication::processEvents();
        return Said();
    }

    // Follows a command that did `outcome`.
    GameOutcome Told(const GameOutcome& outcome) {
        // The command ignores the game and just returns the outcome, so game_ stays untouched and
        // the counters told are those written in `outcome`.
        return narrator_->Follow(*game_, [&outcome](GameState&) { return outcome; });
    }

    // Must come before the command that deals, since the game draws while that command runs.
    void DealNext(const Board& board) { random_->Append(DrawsDealing(board)); }

    // Each round selects tag 10 and swaps it with tag 11, which costs one move. At difficulty 30,
    // thirty rounds use up a life, provided that no swap solves the board.
    void SpendMoves(int count) {
        for (int i = 0; i < count; ++i) {
            game_->ClickCell(10, "s1");
            game_->ClickCell(11, "i11");
        }
    }

    // Four lives lost on the hardest level after one puzzle solved (1075 points), and 29 moves of
    // the fifth on a board whose ring and inner cell of the upper arm both hold yellow.
    void PlayToTheLastMove(const Board& lastBoard) {
        game_->SetDifficulty(30);
        // Turned left once here, so the single TurnRight() below brings back the solved
        // arrangement. The Scrambled() queued before that turn is the puzzle dealt right after the
        // solution.
        Board oneTurnFromSolved = SolvedBoard();
        oneTurnFromSolved.RingRow = MakeRow(1, 3, 4, 2);
        oneTurnFromSolved.RotateLeft();
        DealNext(oneTurnFromSolved);
        game_->NewGame();
        DealNext(Scrambled());
        game_->TurnRight();
        // A failed ASSERT leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(game_->Points(), 1075);
        // `life` is the number left after the pass: 5 to 4 in the first, 2 to 1 in the last. The
        // board queued in a pass is dealt when its thirtieth move takes the life, so `lastBoard`
        // comes up with one life left.
        for (int life = 4; life >= 1; --life) {
            DealNext(life == 1 ? lastBoard : Scrambled());
            SpendMoves(30);
        }
        SpendMoves(29);
        ASSERT_EQ(game_->MovesLeft(), 1);
        ASSERT_EQ(game_->Lives(), 1);
        (void)SaidLater();
    }

    static Board Scrambled() {
        Board board = SolvedBoard();
        board.RingRow = MakeRow(1, 2, 3, 4);
        board.TipRow3 = MakeRow(2, 1, 4, 3);
        return board;
    }

    // Members are destroyed in reverse order: the narrator before its announcer, the announcer
    // before the board it was built on, and the working directory last.
    TempWorkingDir dir_;
    HighscoreTable table_;
    NarratedView view_;
    ScriptedRandom* random_ = nullptr;
    std::unique_ptr<GameState> game_;
    QWidget board_;
    std::unique_ptr<Announcer> announcer_;
    std::unique_ptr<ResultNarrator> narrator_;
};

// The outcome lists what the command did, what followed from it, and the counters as points, moves
// left and lives. An empty `spoken` means that nothing may be said.
struct Telling {
    const char* what;
    GameOutcome outcome;
    const char* spoken;
};

// Counters are told only where they matter: points after a solution, lives after a loss, moves
// after a move or a deal. Thus "turn" with {100, 49, 5} says "Züge: 49" but neither the 100 points
// nor the 5 lives.
const Telling kTellings[] = {
    {"select", {O::Selected{10}, {}, {100, 50, 5}}, "gewählt"},
    {"drop", {O::Dropped{10}, {}, {100, 50, 5}}, "Auswahl aufgehoben"},
    {"no neighbour", {O::Refused{O::Refusal::NotNeighbour}, {}, {100, 50, 5}}, "kein Nachbar"},
    // The clicked ball first, each with its new colour.
    {"swap",
     {O::Swapped{11, 10, Yellow, Green}, {}, {100, 49, 5}},
     "getauscht. Ring, oberer Arm: grün. Inneres Feld, oberer Arm: gelb. Züge: 49"},
    {"turn", {O::Turned{O::Way::Left}, {}, {100, 49, 5}}, "gedreht. Züge: 49"},
    {"solve",
     {O::Swapped{12, 11, Red, Blue}, {O::Solved{618}, O::PuzzleDealt{}}, {718, 50, 5}},
     "getauscht. Inneres Feld, oberer Arm: blau. Gabelspitze links, oberer Arm: rot. gelöst, 618 "
     "Punkte. Punkte: 718. neues Rätsel. Züge: 50. Gabelspitze links, oberer Arm: blau"},
    {"select a solved board",
     {O::Selected{43}, {O::Solved{650}, O::PuzzleDealt{}}, {650, 50, 5}},
     "gewählt. gelöst, 650 Punkte. Punkte: 650. neues Rätsel. Züge: 50. "
     "Gabelspitze links, oberer Arm: blau"},
    {"lose a life",
     {O::Turned{O::Way::Right}, {O::LifeLost{}, O::PuzzleDealt{}}, {100, 50, 4}},
     "gedreht. keine Züge mehr. Leben: 4. neues Rätsel. Züge: 50. "
     "Gabelspitze links, oberer Arm: blau"},
    {"new game",
     {O::NewGameStarted{}, {O::PuzzleDealt{}}, {0, 50, 5}},
     "neues Rätsel. Züge: 50. Gabelspitze links, oberer Arm: blau"},
    {"difficulty with a new game",
     {O::DifficultyTaken{30, true}, {O::PuzzleDealt{}}, {0, 30, 5}},
     "neues Rätsel. Züge: 30. Gabelspitze links, oberer Arm: blau"},
    // Nothing to tell.
    {"difficulty without a game", {O::DifficultyTaken{30, false}, {}, {0, 0, 0}}, ""},
    {"difficulty in force", {O::Refused{O::Refusal::AlreadyInForce}, {}, {0, 50, 5}}, ""},
    {"new game declined", {O::Refused{O::Refusal::Declined}, {}, {0, 50, 5}}, ""},
    {"turn with a ball selected", {O::Refused{O::Refusal::BallSelected}, {}, {0, 50, 5}}, ""},
    {"click without a game", {O::Refused{O::Refusal::NoGame}, {}, {0, 0, 0}}, ""},
};

TEST_F(ResultNarratorTest, TellsWhatEachCommandDidOnceTheEventLoopRuns) {
    for (const Telling& telling : kTellings) {
        SCOPED_TRACE(telling.what);
        // Follow() must hand the command's outcome back unchanged.
        EXPECT_EQ(Told(telling.outcome), telling.outcome);
        EXPECT_EQ(Said(), QString()) << "told before the command was done";
        EXPECT_EQ(SaidLater(), QString::fromUtf8(telling.spoken));
        EXPECT_EQ(SaidLater(), QString()) << "told twice";
    }
}

TEST_F(ResultNarratorTest, CommandsInOneGoAreToldTogether) {
    // Results are told one by one in order, but the moves once, at their latest value: 48 replaces
    // 49.
    Told({O::Turned{O::Way::Right}, {}, {0, 49, 5}});
    Told({O::Turned{O::Way::Left}, {}, {0, 48, 5}});
    Told({O::Selected{10}, {}, {0, 48, 5}});
    EXPECT_EQ(SaidLater(), QStringLiteral("gedreht. gedreht. gewählt. Züge: 48"));

    // Solutions merge too: 300 + 250 gives "550 Punkte", and the two deals are told as one new
    // puzzle.
    Told({O::Turned{O::Way::Right}, {O::Solved{300}, O::PuzzleDealt{}}, {300, 50, 5}});
    Told({O::Turned{O::Way::Right}, {O::Solved{250}, O::PuzzleDealt{}}, {550, 50, 5}});
    EXPECT_EQ(SaidLater(), QStringLiteral("gedreht. gedreht. gelöst, 550 Punkte. Punkte: 550. "
                                          "neues Rätsel. Züge: 50. "
                                          "Gabelspitze links, oberer Arm: blau"));
}

// The game's last move opens the name question, its confirmation and the closing information;
// the first box hears what led to them, and what the move did after them (the completed board
// scores) comes once the command is done.
TEST_F(ResultNarratorTest, ABoxOpenedByTheCommandFirstHearsWhatLedToIt) {
    // The last move both uses up the last life and completes this board. The loss is told at the
    // first box, the solution afterwards, with 1075 + 350 = 1425 points.
    Board oneTurnFromSolved = SolvedBoard();
    oneTurnFromSolved.RingRow = MakeRow(1, 3, 4, 2);
    oneTurnFromSolved.RotateLeft();
    ASSERT_NO_FATAL_FAILURE(PlayToTheLastMove(oneTurnFromSolved));
    DealNext(Scrambled());
    view_.textAnswers = {"Anna"};
    narrator_->Follow(*game_, &GameState::TurnRight);
    // Three boxes open, but the first collection takes all there was to say, so the other two find
    // nothing new.
    EXPECT_EQ(view_.saidAtBoxes, (QStringList{QStringLiteral("gedreht. keine Züge mehr. Leben: 0"),
                                              QString(), QString()}));
    EXPECT_EQ(Said(), QString());
    EXPECT_EQ(SaidLater(), QStringLiteral("gelöst, 350 Punkte. Punkte: 1425. neues Rätsel. "
                                          "Züge: 30. Gabelspitze links, oberer Arm: blau"));
    EXPECT_EQ(SaidLater(), QString());
}

TEST_F(ResultNarratorTest, ABoxBeforeTheMoveHearsNothingAndTheDealComesAfter) {
    DealNext(Scrambled());
    // Called on the game directly, not through Follow(), so this first deal leaves nothing to
    // tell.
    game_->NewGame();
    DealNext(Scrambled());
    // Starting anew during a game asks first; this answer accepts.
    view_.yesNoAnswers = {true};
    narrator_->Follow(*game_, &GameState::NewGame);
    // The single empty entry shows that the question did open, with nothing yet to report.
    EXPECT_EQ(view_.saidAtBoxes, QStringList{QString()});
    EXPECT_EQ(SaidLater(), QStringLiteral("neues Rätsel. Züge: 50. "
                                          "Gabelspitze links, oberer Arm: blau"));
}

TEST_F(ResultNarratorTest, WhatLedToAnErrorIsToldAfterIt) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheLastMove(Scrambled()));
    // Without the file, the end of the game fails with EInOutError when the last move is made.
    std::filesystem::remove(HighscoreFileName);
    // The selection is told and cleared on its own, so the text expected after the error belongs
    // to the failing command alone.
    narrator_->Follow(*game_, [](GameState& game) { return game.ClickCell(10, "s1"); });
    EXPECT_EQ(SaidLater(), QStringLiteral("gewählt"));
    EXPECT_THROW(
        narrator_->Follow(*game_, [](GameState& game) { return game.ClickCell(11, "i11"); }),
        EInOutError);
    // Follow() lets the exception through but keeps what happened before it. No puzzle was dealt,
    // so neither the moves nor the cursor's place is told.
    EXPECT_EQ(SaidLater(), QStringLiteral("getauscht. Inneres Feld, oberer Arm: gelb. Ring, oberer "
                                          "Arm: gelb. keine Züge mehr. Leben: 0"));
    // The next command starts afresh.
    EXPECT_EQ(view_.saidAtBoxes, QStringList{});
    DealNext(Scrambled());
    narrator_->Follow(*game_, &GameState::NewGame);
    // Nothing of the failed command is repeated, and the 30 moves show that the difficulty is
    // still in force.
    EXPECT_EQ(SaidLater(), QStringLiteral("neues Rätsel. Züge: 30. "
                                          "Gabelspitze links, oberer Arm: blau"));
}

TEST_F(ResultNarratorTest, NothingAtAllWhileNoOneListens) {
    Listen(Listener::ScreenReader);
    // The test needs a machine on which no screen reader is active; otherwise it stops here.
    ASSERT_FALSE(announcer_->Listening());
    for (const Telling& telling : kTellings) {
        Told(telling.outcome);
    }
    // Covers the second way of speaking: a box must not bring out the withheld results either.
    narrator_->BeforeBox();
    EXPECT_EQ(SaidLater(), QString());
    for (const SpokenLine* line : board_.findChildren<SpokenLine*>()) {
        EXPECT_TRUE(line->isHidden());
    }
}

} // namespace
