// GameOutcome in one line of text, for the messages of failed test assertions:
// "Swapped 12<->11 now 1,4 | LifeLost PuzzleDealt | 0/50/4".
#pragma once

#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/game_outcome.h"

// Joins three parts with bars: the move, the events that followed it in their order, and the
// counters as points/movesLeft/lives. Both the move and each event are variants, so std::visit
// hands the held alternative to a generic lambda whose if constexpr chain picks the words by type
// at compile time. PrintTo writes the same line to GoogleTest's stream, so a failed comparison of
// two outcomes shows this text.
inline std::string OutcomeText(const GameOutcome& outcome) {
    using O = GameOutcome;
    std::ostringstream text;
    std::visit(
        [&text](const auto& move) {
            using Move = std::decay_t<decltype(move)>;
            if constexpr (std::is_same_v<Move, O::Undecided>) {
                text << "Undecided";
            } else if constexpr (std::is_same_v<Move, O::Selected>) {
                text << "Selected " << move.tag;
            } else if constexpr (std::is_same_v<Move, O::Dropped>) {
                text << "Dropped " << move.tag;
            } else if constexpr (std::is_same_v<Move, O::Swapped>) {
                text << "Swapped " << move.selected << "<->" << move.clicked << " now "
                     << move.selectedNow << "," << move.clickedNow;
            } else if constexpr (std::is_same_v<Move, O::Turned>) {
                text << (move.way == O::Way::Right ? "TurnedRight" : "TurnedLeft");
            } else if constexpr (std::is_same_v<Move, O::NewGameStarted>) {
                text << "NewGameStarted";
            } else if constexpr (std::is_same_v<Move, O::DifficultyTaken>) {
                text << "DifficultyTaken " << move.movesPerPuzzle
                     << (move.newGame ? " newGame" : "");
            } else {
                // Indexed by the numeric value of move.why, so the names must keep the
                // enumerators' order and cover every one: value 1 gives "Refused NotNeighbour".
                // This branch reads move.why, so a new move type without that member fails to
                // compile here until it gets its own branch.
                static const char* const why[] = {"NoGame", "NotNeighbour", "BallSelected",
                                                  "Declined", "AlreadyInForce"};
                text << "Refused " << why[static_cast<int>(move.why)];
            }
        },
        outcome.move);
    // Each event brings its own leading space, so an outcome without events still keeps both bars,
    // as in "Undecided | | 0/50/4".
    text << " |";
    for (const O::Event& event : outcome.followed) {
        std::visit(
            [&text](const auto& happened) {
                using Event = std::decay_t<decltype(happened)>;
                if constexpr (std::is_same_v<Event, O::Solved>) {
                    text << " Solved " << happened.pointsWon;
                } else if constexpr (std::is_same_v<Event, O::LifeLost>) {
                    text << " LifeLost";
                } else if constexpr (std::is_same_v<Event, O::GameOver>) {
                    text << " GameOver";
                } else {
                    // Takes every event type not named above and reads nothing from it, so a newly
                    // added type would print as PuzzleDealt without a compile error.
                    text << " PuzzleDealt";
                }
            },
            event);
    }
    text << " | " << outcome.counters.points << "/" << outcome.counters.movesLeft << "/"
         << outcome.counters.lives;
    return text.str();
}

// Found by GoogleTest's printer.
inline void PrintTo(const GameOutcome& outcome, std::ostream* out) {
    *out << OutcomeText(outcome);
}
