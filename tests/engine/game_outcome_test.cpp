// What each command of the game says it did, in each situation a game can be in: the move it was
// taken for, what followed in order, and the counters after; and what it has done so far while a
// box it opened waits for the player.
#include "engine/game_outcome.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "game_state_fixture.h"
#include "support/outcome_text.h"

namespace {

using O = GameOutcome;

class GameOutcomeTest : public GameStateTest {
protected:
    // Four lives spent on a scrambled board on the hardest level, and 29 moves of the fifth:
    // the next move ends the game without a point.
    void OneMoveFromTheEnd() {
        game->SetDifficulty(30);
        StartGame(Scrambled());
        for (int life = 0; life < 4; ++life) {
            DealNext(Scrambled());
            SpendMoves(30);
        }
        SpendMoves(29);
    }

    // As OneMoveFromTheEnd, with 1075 points from a first puzzle solved, and a board that the
    // game's last move, a turn to the right, solves.
    void OneTurnFromAWinningEnd() {
        game->SetDifficulty(30);
        StartGame(OneTurnFromSolved());
        DealNext(Scrambled());
        SolveByTurn();
        for (int life = 4; life >= 1; --life) {
            DealNext(life == 1 ? OneTurnFromSolved() : Scrambled());
            SpendMoves(30);
        }
        SpendMoves(29);
        DealNext(Scrambled());
        view.textAnswers = {"Anna"};
    }
};

TEST_F(GameOutcomeTest, EachCommandInEachSituation) {
    const auto noGame = [] {};
    const auto running = [this] { StartGame(Scrambled()); };
    const auto i12Selected = [this] {
        StartGame(Scrambled());
        game->ClickCell(12, "i12");
    };
    const auto oneTurnFromSolved = [this] {
        StartGame(OneTurnFromSolved());
        DealNext(Scrambled());
    };
    const auto solvedOnArrival = [this] {
        StartGame(SolvedBoard());
        DealNext(Scrambled());
    };
    const auto lastMoveOfABudget = [this] {
        game->SetDifficulty(30);
        StartGame(OneTurnFromSolved());
        SpendMoves(29);
        DealNext(Scrambled());
    };
    const auto ended = [this] {
        OneMoveFromTheEnd();
        game->TurnRight();
    };

    const auto clickI12 = [this] { return game->ClickCell(12, "i12"); };
    const auto clickI11 = [this] { return game->ClickCell(11, "i11"); };
    const auto clickI21 = [this] { return game->ClickCell(21, "i21"); };
    const auto turnRight = [this] { return game->TurnRight(); };
    const auto turnLeft = [this] { return game->TurnLeft(); };
    const auto newGameNo = [this] {
        view.yesNoAnswers = {false};
        return game->NewGame();
    };
    const auto newGameYes = [this] {
        DealNext(Scrambled());
        view.yesNoAnswers = {true};
        return game->NewGame();
    };
    const auto difficulty = [this](std::int32_t budget, bool answer) {
        return [this, budget, answer] {
            DealNext(Scrambled());
            view.yesNoAnswers = {answer};
            return game->SetDifficulty(budget);
        };
    };

    struct Case {
        const char* situation;
        std::function<void()> arrange;
        const char* command;
        std::function<GameOutcome()> run;
        GameOutcome expected;
    };
    const O::Refused noGameRuns{O::Refusal::NoGame};
    const O::Refused declined{O::Refusal::Declined};
    const Case cases[] = {
        {"no game", noGame, "click", clickI11, {noGameRuns, {}, {0, 0, 0}}},
        {"no game", noGame, "turn right", turnRight, {noGameRuns, {}, {0, 0, 0}}},
        {"no game", noGame, "turn left", turnLeft, {noGameRuns, {}, {0, 0, 0}}},
        {"no game",
         noGame,
         "new game",
         newGameYes,
         {O::NewGameStarted{}, {O::PuzzleDealt{}}, {0, 50, 5}}},
        {"no game",
         noGame,
         "difficulty in force",
         difficulty(50, true),
         {O::Refused{O::Refusal::AlreadyInForce}, {}, {0, 0, 0}}},
        {"no game",
         noGame,
         "difficulty 40",
         difficulty(40, false),
         {O::DifficultyTaken{40, false}, {}, {0, 0, 0}}},

        {"running", running, "click", clickI11, {O::Selected{11}, {}, {0, 50, 5}}},
        {"running", running, "turn right", turnRight, {O::Turned{O::Way::Right}, {}, {0, 49, 5}}},
        {"running", running, "turn left", turnLeft, {O::Turned{O::Way::Left}, {}, {0, 49, 5}}},
        {"running", running, "new game, No", newGameNo, {declined, {}, {0, 50, 5}}},
        {"running",
         running,
         "new game, Yes",
         newGameYes,
         {O::NewGameStarted{}, {O::PuzzleDealt{}}, {0, 50, 5}}},
        {"running",
         running,
         "difficulty in force",
         difficulty(50, true),
         {O::Refused{O::Refusal::AlreadyInForce}, {}, {0, 50, 5}}},
        {"running",
         running,
         "difficulty 30, No",
         difficulty(30, false),
         {declined, {}, {0, 50, 5}}},
        {"running",
         running,
         "difficulty 30, Yes",
         difficulty(30, true),
         {O::DifficultyTaken{30, true}, {O::PuzzleDealt{}}, {0, 30, 5}}},

        {"i12 selected", i12Selected, "click it again", clickI12, {O::Dropped{12}, {}, {0, 50, 5}}},
        {"i12 selected",
         i12Selected,
         "click another arm",
         clickI21,
         {O::Refused{O::Refusal::NotNeighbour}, {}, {0, 50, 5}}},
        // The tip's blue and the inner cell's yellow change places.
        {"i12 selected",
         i12Selected,
         "click its neighbour",
         clickI11,
         {O::Swapped{12, 11, Yellow, Blue}, {}, {0, 49, 5}}},
        {"i12 selected",
         i12Selected,
         "turn",
         turnRight,
         {O::Refused{O::Refusal::BallSelected}, {}, {0, 50, 5}}},

        {"one turn from solved",
         oneTurnFromSolved,
         "turn right",
         turnRight,
         {O::Turned{O::Way::Right}, {O::Solved{642}, O::PuzzleDealt{}}, {642, 50, 5}}},
        {"solved on arrival",
         solvedOnArrival,
         "click",
         clickI11,
         {O::Selected{11}, {O::Solved{650}, O::PuzzleDealt{}}, {650, 50, 5}}},
        // The turn solves, but the life is lost first and the new deal is not solved.
        {"last move of a budget",
         lastMoveOfABudget,
         "turn right",
         turnRight,
         {O::Turned{O::Way::Right}, {O::LifeLost{}, O::PuzzleDealt{}}, {0, 30, 4}}},
        {"last move of the last life",
         [this] { OneMoveFromTheEnd(); },
         "turn right",
         turnRight,
         {O::Turned{O::Way::Right}, {O::LifeLost{}, O::GameOver{}}, {0, 0, 0}}},
        // The completed board still scores after the end: base points, no bonus.
        {"last move of the last life solves",
         [this] { OneTurnFromAWinningEnd(); },
         "turn right",
         turnRight,
         {O::Turned{O::Way::Right},
          {O::LifeLost{}, O::GameOver{}, O::Solved{350}, O::PuzzleDealt{}},
          {1425, 30, 0}}},

        {"game over", ended, "click", clickI11, {noGameRuns, {}, {0, 0, 0}}},
        {"game over", ended, "turn", turnLeft, {noGameRuns, {}, {0, 0, 0}}},
        {"game over",
         ended,
         "difficulty 50",
         difficulty(50, true),
         {O::DifficultyTaken{50, false}, {}, {0, 0, 0}}},
        {"game over",
         ended,
         "new game",
         newGameYes,
         {O::NewGameStarted{}, {O::PuzzleDealt{}}, {0, 30, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.situation) + ", " + c.command);
        NewGameState();
        view.yesNoAnswers.clear();
        c.arrange();
        const GameOutcome outcome = c.run();
        EXPECT_EQ(outcome, c.expected);
        EXPECT_EQ(game->Progress(), outcome) << "the last command's outcome";
    }
}

// A view that notes what the game has done so far each time it opens a box.
class WatchingView : public RecordingView {
public:
    const GameState* game = nullptr;
    std::vector<GameOutcome> atBoxes;

    bool AskYesNo(DialogKind kind, const std::string& text) override {
        atBoxes.push_back(game->Progress());
        return RecordingView::AskYesNo(kind, text);
    }
    void ShowInfo(const std::string& text) override {
        atBoxes.push_back(game->Progress());
        RecordingView::ShowInfo(text);
    }
    std::string AskText(const std::string& caption, const std::string& prompt,
                        const std::string& defaultText) override {
        atBoxes.push_back(game->Progress());
        return RecordingView::AskText(caption, prompt, defaultText);
    }
};

class GameProgressTest : public ::testing::Test {
protected:
    TempWorkingDir dir;
    WatchingView view;
    HighscoreTable table;
};

TEST_F(GameProgressTest, ABoxOpenedMidCommandSeesWhatLedToIt) {
    EnsureHighscoreFile(table);
    auto scripted = std::make_unique<ScriptedRandom>();
    ScriptedRandom& random = *scripted;
    GameState game(view, table, std::move(scripted));
    view.game = &game;

    game.SetDifficulty(30);
    random.Append(DrawsDealing(OneTurnFromSolved()));
    game.NewGame();
    random.Append(DrawsDealing(Scrambled()));
    game.TurnRight();
    for (int life = 4; life >= 1; --life) {
        random.Append(DrawsDealing(life == 1 ? OneTurnFromSolved() : Scrambled()));
        for (int move = 0; move < 30; ++move) {
            game.ClickCell(10, "s1");
            game.ClickCell(11, "i11");
        }
    }
    for (int move = 0; move < 29; ++move) {
        game.ClickCell(10, "s1");
        game.ClickCell(11, "i11");
    }
    ASSERT_TRUE(view.atBoxes.empty());
    random.Append(DrawsDealing(Scrambled()));
    view.textAnswers = {"Anna"};
    const GameOutcome end = game.TurnRight();

    // The name question, its confirmation and the closing information: the game is over, and
    // nothing of what the move does after them has happened yet.
    const GameOutcome beforeBoxes{
        O::Turned{O::Way::Right}, {O::LifeLost{}, O::GameOver{}}, {1075, 0, 0}};
    EXPECT_EQ(view.atBoxes, (std::vector<GameOutcome>(3, beforeBoxes)));
    EXPECT_EQ(end.followed.size(), 4u);

    // The question to abandon a game: no move decided while it waits.
    view.atBoxes.clear();
    random.Append(DrawsDealing(Scrambled()));
    game.NewGame();
    game.ClickCell(11, "i11");
    view.yesNoAnswers = {false};
    game.NewGame();
    EXPECT_EQ(view.atBoxes, (std::vector<GameOutcome>{{O::Undecided{}, {}, {0, 30, 5}}}));
    EXPECT_EQ(game.Progress().move, O::Move{O::Refused{O::Refusal::Declined}});
}

} // namespace
