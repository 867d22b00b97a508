// What one command of the game did, as the command returns it: the move the click, arrow or menu
// item was taken for, what followed from that move in the order it happened, and the counters
// afterwards. A reader of it needs neither the view's calls nor the board to tell what happened.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "engine/board.h"

struct GameOutcome {
    // --- the move

    // No move is decided yet: no command ran, or the running one still asks whether to go on.
    struct Undecided {
        bool operator==(const Undecided&) const = default;
    };
    struct Selected {
        CellTag tag = NoCell;
        bool operator==(const Selected&) const = default;
    };
    // The selected ball clicked again.
    struct Dropped {
        CellTag tag = NoCell;
        bool operator==(const Dropped&) const = default;
    };
    // The colours the two cells hold after the swap.
    struct Swapped {
        CellTag selected = NoCell;
        CellTag clicked = NoCell;
        PieceColor selectedNow = NotDealt;
        PieceColor clickedNow = NotDealt;
        bool operator==(const Swapped&) const = default;
    };
    enum class Way { Right, Left };
    struct Turned {
        Way way = Way::Right;
        bool operator==(const Turned&) const = default;
    };
    struct NewGameStarted {
        bool operator==(const NewGameStarted&) const = default;
    };
    // The budget changed; a game that ran was abandoned for a new one.
    struct DifficultyTaken {
        std::int32_t movesPerPuzzle = 0;
        bool newGame = false;
        bool operator==(const DifficultyTaken&) const = default;
    };
    enum class Refusal {
        NoGame,         // a click or turn while no game runs
        NotNeighbour,   // the ball clicked cannot swap with the selected one
        BallSelected,   // no turn while a ball is selected
        Declined,       // the player answered No to abandoning the running game
        AlreadyInForce, // the difficulty chosen is the one in force
    };
    struct Refused {
        Refusal why = Refusal::NoGame;
        bool operator==(const Refused&) const = default;
    };
    using Move = std::variant<Undecided, Selected, Dropped, Swapped, Turned, NewGameStarted,
                              DifficultyTaken, Refused>;

    // --- what followed

    struct Solved {
        std::int32_t pointsWon = 0;
        bool operator==(const Solved&) const = default;
    };
    // The move spent the last move of the budget.
    struct LifeLost {
        bool operator==(const LifeLost&) const = default;
    };
    struct GameOver {
        bool operator==(const GameOver&) const = default;
    };
    struct PuzzleDealt {
        bool operator==(const PuzzleDealt&) const = default;
    };
    using Event = std::variant<Solved, LifeLost, GameOver, PuzzleDealt>;

    struct Counters {
        std::int32_t points = 0;
        std::int32_t movesLeft = 0;
        std::int32_t lives = 0;
        bool operator==(const Counters&) const = default;
    };

    Move move;
    std::vector<Event> followed;
    // As last shown: while the command runs, so far.
    Counters counters;

    // The caller of SetDifficulty moves its check mark only then.
    bool DifficultyWasTaken() const { return std::holds_alternative<DifficultyTaken>(move); }

    bool operator==(const GameOutcome&) const = default;
};
