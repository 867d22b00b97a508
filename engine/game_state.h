// The rules of a game: starting and abandoning it, the move budget, selecting and swapping balls,
// the two turns, moves, lives, points and the end of the game. Owns the one Board and the random
// source; reaches the screen and the player only through GameView. Each command takes its input
// for a move, carries the move out and returns a GameOutcome saying what happened.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "engine/board.h"
#include "engine/game_outcome.h"
#include "engine/game_view.h"
#include "engine/random_source.h"

struct HighscoreTable;

class GameState {
public:
    static constexpr std::int32_t LivesPerGame = 5;

    // `view` and `highscores` must outlive the game state.
    GameState(GameView& view, HighscoreTable& highscores, std::unique_ptr<RandomSource> random);

    // Menu "&Neu". Asks first when a game is running.
    GameOutcome NewGame();
    // A difficulty item with its budget (50, 40, 30). Taken over (DifficultyWasTaken()) unless it
    // is in force already or the player keeps the running game.
    GameOutcome SetDifficulty(std::int32_t movesPerPuzzle);
    // A click on one of the sixteen ball images, with its Tag and its name.
    GameOutcome ClickCell(CellTag tag, const std::string& imageName);
    GameOutcome TurnRight();
    GameOutcome TurnLeft();

    // What the command running has done so far (a box it opens may tell that first); between
    // commands, what the last one did.
    const GameOutcome& Progress() const { return outcome_; }

    bool Running() const { return running_; }
    std::int32_t Points() const { return points_; }
    std::int32_t MovesLeft() const { return movesLeft_; }
    std::int32_t MovesPerPuzzle() const { return movesPerPuzzle_; }
    std::int32_t Lives() const { return lives_; }
    CellTag SelectedTag() const { return selectedTag_; }
    const std::string& SelectedName() const { return selectedName_; }
    const Board& CurrentBoard() const { return board_; }

private:
    // Clears the outcome for a new command.
    void Begin();
    // The body of NewGame once it may go on.
    void StartGame();
    // What a click while a game runs is taken for.
    using ClickMove = std::variant<GameOutcome::Selected, GameOutcome::Dropped,
                                   GameOutcome::Swapped, GameOutcome::Refused>;
    ClickMove InterpretClick(CellTag tag) const;
    void Carry(const GameOutcome::Selected& move, const std::string& imageName);
    void Carry(const GameOutcome::Dropped& move, const std::string& imageName);
    void Carry(const GameOutcome::Swapped& move, const std::string& imageName);
    void Carry(const GameOutcome::Refused& move, const std::string& imageName);
    GameOutcome Turn(GameOutcome::Way way);
    void StartPuzzle();
    void CheckMoves();
    void SetPoints();
    void ScoreIfSolved();
    void ShowCounters();

    GameView& view_;
    HighscoreTable& highscores_;
    std::unique_ptr<RandomSource> random_;
    Board board_;
    bool running_ = false;
    std::int32_t points_ = 0;
    std::int32_t movesLeft_ = 0;
    std::int32_t movesPerPuzzle_ = 50;
    std::int32_t lives_ = 0;
    CellTag selectedTag_ = NoCell;
    std::string selectedName_;
    GameOutcome outcome_;
};
