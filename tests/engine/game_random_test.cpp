// Many thousands of random commands against the game rules, with the invariants checked after
// every step: four balls of each colour among the movable cells, counters within their bounds and
// moving by the rules, nothing at all while no game runs, and each command's outcome agreeing
// with what it showed.
#include "engine/clock_random.h"
#include "engine/game_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <variant>

#include "highscore/highscore_file.h"
#include "support/recording_view.h"
#include "support/scripted_random.h"
#include "support/temp_working_dir.h"

namespace {

std::map<PieceColor, int> MovableColorCounts(const Board& board) {
    std::map<PieceColor, int> counts;
    for (int arm = 1; arm <= 4; ++arm) {
        for (int position = 0; position <= 3; ++position) {
            ++counts[board.CellAt(10 * arm + position)];
        }
    }
    return counts;
}

template <typename Alternative>
std::ptrdiff_t CountOf(const std::vector<GameOutcome::Event>& events) {
    return std::count_if(events.begin(), events.end(), [](const GameOutcome::Event& event) {
        return std::holds_alternative<Alternative>(event);
    });
}

// What a command returned agrees with what it showed: the counters, the deals, the solved
// puzzles and lost lives, and whether the board moved.
void ExpectOutcomeTellsTheCalls(const GameOutcome& outcome, const std::vector<std::string>& calls,
                                const GameState& game) {
    const auto count = [&calls](const char* call) {
        return std::count(calls.begin(), calls.end(), call);
    };
    ASSERT_EQ(outcome.counters,
              (GameOutcome::Counters{game.Points(), game.MovesLeft(), game.Lives()}));
    ASSERT_EQ(CountOf<GameOutcome::PuzzleDealt>(outcome.followed), count("ShowBoard Deal"));
    ASSERT_EQ(CountOf<GameOutcome::Solved>(outcome.followed), count("PlayCue SIEG"));
    ASSERT_EQ(CountOf<GameOutcome::LifeLost>(outcome.followed), count("PlayCue LOOSE"));
    ASSERT_EQ(CountOf<GameOutcome::GameOver>(outcome.followed),
              game.Running() ? 0 : count("PlayCue LOOSE"));
    ASSERT_EQ(std::holds_alternative<GameOutcome::Swapped>(outcome.move),
              count("PlayCue CHANGE") == 1);
    ASSERT_EQ(std::holds_alternative<GameOutcome::Turned>(outcome.move),
              count("PlayCue TURN") == 1);
    ASSERT_EQ(std::holds_alternative<GameOutcome::Selected>(outcome.move),
              count("PlayCue SELECT") == 1);
    ASSERT_EQ(std::holds_alternative<GameOutcome::Dropped>(outcome.move),
              count("PlayCue UNDO") == 1);
    ASSERT_EQ(outcome.move ==
                  GameOutcome::Move{GameOutcome::Refused{GameOutcome::Refusal::NotNeighbour}},
              count("PlayCue INVALID") == 1);
    if (const auto* swapped = std::get_if<GameOutcome::Swapped>(&outcome.move);
        swapped != nullptr && outcome.followed.empty()) {
        ASSERT_EQ(game.CurrentBoard().CellAt(swapped->selected), swapped->selectedNow);
        ASSERT_EQ(game.CurrentBoard().CellAt(swapped->clicked), swapped->clickedNow);
    }
}

TEST(GameStateRandomRun, InvariantsHoldAfterEveryCommand) {
    TempWorkingDir dir;
    HighscoreTable table;
    EnsureHighscoreFile(table);
    RecordingView view;
    std::mt19937 commands(2024);
    auto random = std::make_unique<ScriptedRandom>();
    GameState game(view, table, std::move(random));

    const std::map<PieceColor, int> fourOfEach{{1, 4}, {2, 4}, {3, 4}, {4, 4}};
    int gamesEnded = 0;
    for (int step = 0; step < 200000; ++step) {
        const bool wasRunning = game.Running();
        const std::int32_t points = game.Points();
        const std::int32_t moves = game.MovesLeft();
        const std::int32_t lives = game.Lives();
        const CellTag selected = game.SelectedTag();
        const Board before = game.CurrentBoard();
        view.yesNoAnswers = {commands() % 2 == 0};
        view.textAnswers = {"Spieler " + std::to_string(step)};

        // Abandoning a game is rare, so that many games run to their end.
        const int pick = static_cast<int>(commands() % 1000);
        bool moveCommand = false;
        GameOutcome outcome;
        if (pick < 2 || (!wasRunning && pick < 50)) {
            outcome = game.NewGame();
        } else if (pick < 4) {
            static const std::int32_t budgets[] = {50, 40, 30};
            outcome = game.SetDifficulty(budgets[commands() % 3]);
        } else if (pick < 200) {
            if (commands() % 2 == 0) {
                outcome = game.TurnRight();
            } else {
                outcome = game.TurnLeft();
            }
            moveCommand = true;
        } else {
            const CellTag tag = static_cast<CellTag>(10 * (1 + commands() % 4) + commands() % 4);
            outcome = game.ClickCell(tag, "cell");
            moveCommand = true;
        }
        const std::vector<std::string> calls = view.Take();
        ASSERT_NO_FATAL_FAILURE(ExpectOutcomeTellsTheCalls(outcome, calls, game))
            << "step " << step;

        if (!wasRunning && moveCommand) {
            ASSERT_TRUE(calls.empty()) << "step " << step;
            ASSERT_EQ(game.CurrentBoard(), before);
            continue;
        }
        if (game.Running() || wasRunning) {
            ASSERT_EQ(MovableColorCounts(game.CurrentBoard()), fourOfEach) << "step " << step;
        }
        ASSERT_GE(game.MovesLeft(), 0);
        ASSERT_LE(game.MovesLeft(), game.MovesPerPuzzle());
        ASSERT_GE(game.Lives(), 0);
        ASSERT_LE(game.Lives(), GameState::LivesPerGame);
        if (!moveCommand) {
            continue;
        }
        // A move command in a running game: at most one move, points never fall, a life is lost
        // only by the last move of a budget.
        ASSERT_GE(game.Points(), points) << "step " << step;
        auto played = [&calls](const char* call) {
            return std::find(calls.begin(), calls.end(), call) != calls.end();
        };
        const bool moved = played("PlayCue CHANGE") || played("PlayCue TURN");
        const bool newPuzzle = played("ShowBoard Deal");
        if (!moved) {
            ASSERT_EQ(game.MovesLeft(), moves) << "step " << step;
        } else if (!newPuzzle) {
            ASSERT_EQ(game.MovesLeft(), moves - 1) << "step " << step;
        }
        if (game.Lives() != lives) {
            ASSERT_EQ(game.Lives(), lives - 1);
            ASSERT_EQ(moves, 1) << "a life lost before the budget ran out, step " << step;
        }
        if (wasRunning && !game.Running()) {
            ++gamesEnded;
            ASSERT_EQ(game.Lives(), 0);
        }
        if (selected != NoCell && game.SelectedTag() == NoCell) {
            ASSERT_TRUE(played("ShowSelection off"));
        }
    }
    EXPECT_GT(gamesEnded, 5);
}

// The program's own source of draws, seeded from the clock.
TEST(ClockRandomTest, DrawsEachOfZeroToThree) {
    ClockRandom random;
    std::array<int, 4> seen{};
    for (int i = 0; i < 4000; ++i) {
        const int value = random.Draw();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 3);
        ++seen[static_cast<std::size_t>(value)];
    }
    for (const int count : seen) {
        EXPECT_GT(count, 800); // about 1000 each; a fixed value or a bias shows
    }
}

} // namespace
