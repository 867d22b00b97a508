// The game as the rule tests meet it: a GameState over a recording view, with every deal
// scripted and the highscore file in a temporary working folder; and the boards they deal.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "highscore/highscore_file.h"
#include "support/recording_view.h"
#include "support/scripted_random.h"
#include "support/temp_working_dir.h"

// Ring and inner cell of arm 1 hold the same colour, so swapping them costs a move and changes
// nothing: the tests spend moves that way.
inline Board WithEqualRingAndInner(Board board) {
    board.RingRow = MakeRow(1, 2, 3, 4);
    return board;
}

// Solved by one turn to the right. A deal always fills each row with all four colours, so no
// dealt board is one swap from solved. Ring and inner cell of arm 1 both hold green.
inline Board OneTurnFromSolved() {
    Board board = SolvedBoard();
    board.RingRow = MakeRow(1, 3, 4, 2);
    board.RotateLeft();
    return board;
}

// No single move solves it: two tips of the right fork are exchanged.
inline Board Scrambled() {
    Board board = WithEqualRingAndInner(SolvedBoard());
    board.TipRow3 = MakeRow(2, 1, 4, 3);
    return board;
}

class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureHighscoreFile(table);
        NewGameState();
    }

    void NewGameState() {
        auto scripted = std::make_unique<ScriptedRandom>();
        random = scripted.get();
        game = std::make_unique<GameState>(view, table, std::move(scripted));
    }

    void DealNext(const Board& board) { random->Append(DrawsDealing(board)); }

    void StartGame(const Board& first) {
        DealNext(first);
        game->NewGame();
        view.Take();
    }

    void SpendMoves(int count) {
        for (int i = 0; i < count; ++i) {
            game->ClickCell(10, "s1");
            game->ClickCell(11, "i11");
        }
    }

    void SolveByTurn() { game->TurnRight(); }

    TempWorkingDir dir;
    RecordingView view;
    HighscoreTable table;
    ScriptedRandom* random = nullptr; // owned by the game
    std::unique_ptr<GameState> game;
};
