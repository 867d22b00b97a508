// The game rules through GameState's commands, watched through a recording view, with every deal
// scripted. The highscore file lives in a temporary working directory.
#include "engine/game_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "game_state_fixture.h"
#include "highscore/einouterror.h"
#include "highscore/highscore_file.h"

namespace {

using Calls = std::vector<std::string>;

// Before the first NewGame the budget already stands at 50, while points, moves left and lives are
// 0. A click and both turns then come back without one call to the view and without taking a draw.
TEST_F(GameStateTest, StartsIdleAndIgnoresClicksAndTurnsUntilTheFirstGame) {
    EXPECT_FALSE(game->Running());
    EXPECT_EQ(game->MovesPerPuzzle(), 50);
    EXPECT_EQ(game->Points(), 0);
    EXPECT_EQ(game->MovesLeft(), 0);
    EXPECT_EQ(game->Lives(), 0);
    EXPECT_EQ(game->SelectedTag(), NoCell);

    game->ClickCell(11, "i11");
    game->TurnRight();
    game->TurnLeft();
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(random->drawsTaken, 0);
}

// The counters are shown twice: once when they are reset to 0 points, 50 moves and 5 lives, and
// again as part of the deal. ShowSelection off, ShowCounters and ShowBoard Deal form the deal's
// own trace, which also closes the traces of solved puzzles and lost lives further down.
TEST_F(GameStateTest, NewGameSetsCountersThenDealsAPuzzle) {
    DealNext(Scrambled());
    game->NewGame();
    EXPECT_EQ(view.Take(), (Calls{"ShowCounters 0 50 5", "ShowSelection off", "ShowCounters 0 50 5",
                                  "ShowBoard Deal"}));
    EXPECT_TRUE(game->Running());
    EXPECT_EQ(view.lastBoard, Scrambled());
}

// Takes a selection through its outcomes: a second click on the same cell drops it, a click on a
// cell that is no neighbour keeps it, and a click on a neighbour swaps the two and clears it. The
// counter goes from 50 to 49 to 48 over the two swaps, and no other click here shows the counters.
TEST_F(GameStateTest, SelectingDroppingAndMissingCostNoMoveWhileASwapCostsOne) {
    StartGame(Scrambled());

    game->ClickCell(11, "i11");
    EXPECT_EQ(view.Take(), (Calls{"ShowSelection on", "PlayCue SELECT"}));
    EXPECT_EQ(game->SelectedTag(), 11);
    EXPECT_EQ(game->SelectedName(), "i11");

    game->ClickCell(11, "i11");
    EXPECT_EQ(view.Take(), (Calls{"ShowSelection off", "PlayCue UNDO"}));
    EXPECT_EQ(game->SelectedTag(), NoCell);

    game->ClickCell(11, "i11");
    game->ClickCell(21, "i21"); // another arm
    EXPECT_EQ(view.Take(), (Calls{"ShowSelection on", "PlayCue SELECT", "PlayCue INVALID"}));
    EXPECT_EQ(game->SelectedTag(), 11);
    // The refused click on 21 left 11 selected, so this one click completes a swap. Both cells
    // hold the same colour on this board, yet the swap still costs a move.
    game->ClickCell(10, "s1");
    EXPECT_EQ(view.Take(), (Calls{"ShowBoard Swap i11<->s1", "ShowSelection off", "PlayCue CHANGE",
                                  "ShowCounters 0 49 5"}));

    game->ClickCell(12, "i12");
    game->ClickCell(13, "i13"); // the two tips of one fork
    EXPECT_EQ(view.Take(), (Calls{"ShowSelection on", "PlayCue SELECT", "PlayCue INVALID"}));
    EXPECT_EQ(game->SelectedTag(), 12);

    // Read before the swap, since the click below exchanges the two cells and the earlier colours
    // would then be gone from the board.
    const PieceColor tip = game->CurrentBoard().CellAt(12);
    const PieceColor inner = game->CurrentBoard().CellAt(11);
    game->ClickCell(11, "i11");
    EXPECT_EQ(view.Take(), (Calls{"ShowBoard Swap i12<->i11", "ShowSelection off", "PlayCue CHANGE",
                                  "ShowCounters 0 48 5"}));
    EXPECT_EQ(game->CurrentBoard().CellAt(11), tip);
    EXPECT_EQ(game->CurrentBoard().CellAt(12), inner);
    EXPECT_EQ(game->SelectedTag(), NoCell);
}

// A selection blocks both turns: the view gets no call and the board stays as dealt. Dropping the
// ball with a second click is enough to make the next turn count.
TEST_F(GameStateTest, TurnsAreIgnoredWhileABallIsSelected) {
    StartGame(Scrambled());
    game->ClickCell(23, "i23");
    view.Take();
    game->TurnRight();
    game->TurnLeft();
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(game->CurrentBoard(), Scrambled());

    game->ClickCell(23, "i23");
    view.Take();
    game->TurnRight();
    EXPECT_EQ(view.Take(), (Calls{"PlayCue TURN", "ShowBoard TurnRight", "ShowCounters 0 49 5"}));
    // The expected board comes from Board's own rotation, which ties the command to RotateRight.
    // The left turn then restores the dealt board but is charged as a second move, 49 to 48.
    Board turned = Scrambled();
    turned.RotateRight();
    EXPECT_EQ(game->CurrentBoard(), turned);
    game->TurnLeft();
    EXPECT_EQ(view.Take(), (Calls{"PlayCue TURN", "ShowBoard TurnLeft", "ShowCounters 0 48 5"}));
    EXPECT_EQ(game->CurrentBoard(), Scrambled());
}

// The trace fixes the order within one command: the move is charged, the points are added while
// the counter still shows the moves left, and the full budget returns with the deal.
TEST_F(GameStateTest, ASolvedPuzzleScoresBasePointsAndABonusPerMoveLeft) {
    struct Case {
        std::int32_t budget;
        int movesBeforeSolving;
        std::int32_t points;
    };
    // With a budget of 50 a puzzle brings 250 plus 8 per move left: 9 swaps and the solving turn
    // leave 40, so 250 + 40 * 8 = 570, and solving at once leaves 49, so 642. With a budget of 30
    // it brings 350 plus 25 per move: 10 left give 600.
    const Case cases[] = {{50, 9, 570}, {40, 11, 720}, {30, 19, 600}, {50, 0, 642}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.budget);
        // A fresh GameState starts at 0 points and is not running, so SetDifficulty takes the
        // budget without a question. It has to come before StartGame, which fills the move counter
        // from it.
        NewGameState();
        game->SetDifficulty(c.budget);
        StartGame(OneTurnFromSolved());
        SpendMoves(c.movesBeforeSolving);
        view.Take();
        // The solving turn deals the next puzzle within the same call, so its draws must be queued
        // beforehand.
        DealNext(Scrambled());
        SolveByTurn();
        const std::string points = std::to_string(c.points);
        const std::string left = std::to_string(c.budget - c.movesBeforeSolving - 1);
        const std::string full = std::to_string(c.budget);
        EXPECT_EQ(view.Take(),
                  (Calls{"PlayCue TURN", "ShowBoard TurnRight", "ShowCounters 0 " + left + " 5",
                         "PlayCue SIEG", "ShowCounters " + points + " " + left + " 5",
                         "ShowSelection off", "ShowCounters " + points + " " + full + " 5",
                         "ShowBoard Deal"}));
        EXPECT_EQ(game->Points(), c.points);
        EXPECT_EQ(view.lastBoard, Scrambled());
    }
}

// The 30th move empties the budget and completes the board at once, and the lost life takes
// precedence: lives fall from 5 to 4, the budget returns to 30 and a new board is dealt. No
// PlayCue SIEG appears and the points stay at 0.
TEST_F(GameStateTest, TheLastMoveOfTheBudgetCostsALifeEvenWhenItSolvesThePuzzle) {
    game->SetDifficulty(30);
    StartGame(OneTurnFromSolved());
    SpendMoves(29);
    view.Take();
    DealNext(Scrambled());
    SolveByTurn();
    EXPECT_EQ(view.Take(), (Calls{"PlayCue TURN", "ShowBoard TurnRight", "ShowCounters 0 0 5",
                                  "PlayCue LOOSE", "ShowCounters 0 0 4", "ShowCounters 0 30 4",
                                  "ShowSelection off", "ShowCounters 0 30 4", "ShowBoard Deal"}));
    EXPECT_EQ(game->Points(), 0);
    EXPECT_TRUE(game->Running());
}

// A board dealt solved is not scored by the deal but by the next command. The click merely
// selects, so no move is spent and the bonus counts all 50: 250 + 50 * 8 = 650. The deal that
// follows clears the new selection.
TEST_F(GameStateTest, AFreshlyDealtSolvedBoardScoresOnTheNextClick) {
    StartGame(SolvedBoard());
    DealNext(Scrambled());
    game->ClickCell(42, "i42");
    EXPECT_EQ(view.Take(),
              (Calls{"ShowSelection on", "PlayCue SELECT", "PlayCue SIEG", "ShowCounters 650 50 5",
                     "ShowSelection off", "ShowCounters 650 50 5", "ShowBoard Deal"}));
    EXPECT_EQ(game->SelectedTag(), NoCell);
}

// The board is judged after the turn, which has already moved it out of its solved state, so the
// turn is charged and nothing is scored.
TEST_F(GameStateTest, ATurnOnAFreshlySolvedBoardLosesTheChance) {
    StartGame(SolvedBoard());
    game->TurnLeft();
    EXPECT_EQ(view.Take(), (Calls{"PlayCue TURN", "ShowBoard TurnLeft", "ShowCounters 0 49 5"}));
    EXPECT_EQ(game->Points(), 0);
}

// A refusal must leave the game untouched: 50 - 3 = 47 moves, the selection on 23, and the 24
// draws that the first deal took. Consent leads to the same four calls as a first new game.
TEST_F(GameStateTest, NewGameDuringAGameAsksAndNoKeepsEverything) {
    StartGame(Scrambled());
    SpendMoves(3);
    game->ClickCell(23, "i23");
    view.Take();

    view.yesNoAnswers = {false};
    game->NewGame();
    EXPECT_EQ(
        view.Take(),
        (Calls{"AskYesNo Confirmation Soll das aktuelle Spiel wirklich abgebrochen werden?"}));
    EXPECT_EQ(game->MovesLeft(), 47);
    EXPECT_EQ(game->SelectedTag(), 23);
    EXPECT_EQ(random->drawsTaken, 24);

    DealNext(OneTurnFromSolved());
    view.yesNoAnswers = {true};
    game->NewGame();
    EXPECT_EQ(view.Take(),
              (Calls{"AskYesNo Confirmation Soll das aktuelle Spiel wirklich abgebrochen werden?",
                     "ShowCounters 0 50 5", "ShowSelection off", "ShowCounters 0 50 5",
                     "ShowBoard Deal"}));
    EXPECT_EQ(game->SelectedTag(), NoCell);
}

// DifficultyWasTaken is false for a value already in force and for a refused question. The
// question comes when a game is running and the value differs; consent then starts a new game with
// the new budget.
TEST_F(GameStateTest, SetDifficultyWithAndWithoutARunningGame) {
    const std::string warning =
        "AskYesNo Warning Wenn Sie während eines laufenden Spieles den Schwierigkeitsgrad ändern "
        "möchten, wird das aktuelle Spiel abgebrochen und ein neues begonnen.\nFortfahren?";

    // No game: the budget changes silently and nothing is shown.
    EXPECT_FALSE(game->SetDifficulty(50).DifficultyWasTaken());
    EXPECT_TRUE(game->SetDifficulty(40).DifficultyWasTaken());
    EXPECT_TRUE(view.Take().empty());
    EXPECT_EQ(game->MovesPerPuzzle(), 40);

    StartGame(Scrambled());
    SpendMoves(2);
    view.Take();
    EXPECT_FALSE(game->SetDifficulty(40).DifficultyWasTaken()); // already in force: asks nothing
    EXPECT_TRUE(view.Take().empty());

    view.yesNoAnswers = {false};
    EXPECT_FALSE(game->SetDifficulty(30).DifficultyWasTaken());
    EXPECT_EQ(view.Take(), (Calls{warning}));
    EXPECT_EQ(game->MovesPerPuzzle(), 40);
    EXPECT_EQ(game->MovesLeft(), 38);

    DealNext(Scrambled());
    EXPECT_TRUE(game->SetDifficulty(30).DifficultyWasTaken());
    EXPECT_EQ(view.Take(), (Calls{warning, "ShowCounters 0 30 5", "ShowSelection off",
                                  "ShowCounters 0 30 5", "ShowBoard Deal"}));
    EXPECT_TRUE(game->Running());
}

// Plays a whole game to its end: one solved puzzle, four lost lives, and a last move that both
// uses up the last life and completes the board. The score enters the highscore file.
TEST_F(GameStateTest, AWholeGameEndsWithTheScoreInTheHighscoreFile) {
    game->SetDifficulty(30);
    StartGame(OneTurnFromSolved());
    DealNext(Scrambled());
    SolveByTurn(); // 350 + 29 * 25
    EXPECT_EQ(game->Points(), 1075);
    // The 30th swap of a round loses a life and deals the board queued at its start, so that board
    // is played in the following round. The round that ends with 1 life therefore queues the board
    // one turn from solved.
    for (int life = 4; life >= 1; --life) {
        DealNext(life == 1 ? OneTurnFromSolved() : Scrambled());
        SpendMoves(30);
        EXPECT_EQ(game->Lives(), life);
    }
    SpendMoves(29);
    view.Take();
    view.textAnswers = {"Anna"};
    // A deal follows even though the game has ended, so its draws must be ready too.
    DealNext(Scrambled());
    SolveByTurn();
    EXPECT_EQ(
        view.Take(),
        (Calls{"PlayCue TURN", "ShowBoard TurnRight", "ShowCounters 1075 0 1", "PlayCue LOOSE",
               "ShowCounters 1075 0 0", "AskText Highscoreeintrag|Bitte Name angeben|",
               "AskYesNo Confirmation \"Anna\" übernehmen?",
               "ShowInfo Leider haben Sie dieses Spiel verloren. Sie haben insgesamt 1075 "
               "Punkte erspielt.",
               // The completed board still scores after the end: base points, no bonus.
               "PlayCue SIEG", "ShowCounters 1425 0 0", "ShowSelection off",
               "ShowCounters 1425 30 0", "ShowBoard Deal"}));
    EXPECT_FALSE(game->Running());

    game->ClickCell(11, "i11");
    game->TurnRight();
    EXPECT_TRUE(view.Take().empty());

    // After the end only the budget changes, and silently.
    EXPECT_TRUE(game->SetDifficulty(50).DifficultyWasTaken());
    EXPECT_TRUE(view.Take().empty());

    std::ifstream file(HighscoreFileName, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    ASSERT_EQ(bytes.size(), 1300u);
    // The file holds five records of 260 bytes: a length byte, 255 bytes for the name and 4 for
    // the points, lowest byte first. 1075 is 0x433, so Anna's points are stored as 33 04 00 00.
    std::string expected(1300, '\0');
    auto putRecord = [&](int place, const std::string& name, std::int32_t points) {
        const std::size_t at = static_cast<std::size_t>(place - 1) * 260;
        expected[at] = static_cast<char>(name.size());
        expected.replace(at + 1, name.size(), name);
        for (int i = 0; i < 4; ++i) {
            expected[at + 256 + static_cast<std::size_t>(i)] =
                static_cast<char>((static_cast<std::uint32_t>(points) >> (8 * i)) & 0xFF);
        }
    };
    putRecord(1, "Anna", 1075);
    for (int place = 2; place <= 5; ++place) {
        putRecord(place, "leer", 0);
    }
    // Each name is compared up to its stored length; the bytes behind it are left out of the
    // comparison.
    for (int place = 0; place < 5; ++place) {
        const std::size_t at = static_cast<std::size_t>(place) * 260;
        const auto length = static_cast<std::size_t>(static_cast<unsigned char>(bytes[at]));
        EXPECT_EQ(bytes.substr(at, 1 + length), expected.substr(at, 1 + length)) << place;
        EXPECT_EQ(bytes.substr(at + 256, 4), expected.substr(at + 256, 4)) << place;
    }

    HighscoreTable readBack;
    ReadHighscoreTable(readBack);
    EXPECT_EQ(readBack.Place(1), (HighscoreEntry{"Anna", 1075}));
    EXPECT_EQ(readBack.Place(5), (HighscoreEntry{"leer", 0}));
}

// The last move ends the game before the highscore file is read, so the error leaves ClickCell
// with the game already stopped. SetUp created the file, which is why it has to be removed by hand
// just before that move.
TEST_F(GameStateTest, AnUnreadableHighscoreFileAtGameOverEndsTheCommandAfterTheGameStopped) {
    game->SetDifficulty(30);
    StartGame(OneTurnFromSolved());
    DealNext(Scrambled());
    SolveByTurn();
    // Here life is the number of lives before the round, so four rounds bring 5 down to 1. The 29
    // swaps after them leave a single move.
    for (int life = 5; life > 1; --life) {
        DealNext(Scrambled());
        SpendMoves(30);
    }
    SpendMoves(29);
    std::filesystem::remove(HighscoreFileName);
    view.Take();
    // Selects the first cell of the final swap, which costs nothing; the error is due at the
    // second click, which spends the last move.
    game->ClickCell(10, "s1");
    try {
        game->ClickCell(11, "i11");
        FAIL() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_STREQ(error.what(), "Datei nicht gefunden");
    }
    const Calls calls = view.Take();
    // The counters with 0 lives are the last call, so no name was asked for, no message shown and
    // no board dealt after the error.
    EXPECT_EQ(calls.back(), "ShowCounters 1075 0 0");
    EXPECT_FALSE(game->Running());
}

} // namespace
