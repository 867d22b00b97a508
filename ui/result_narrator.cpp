// The narrator: a command's outcome taken in as it runs and at its end, words made of it from the
// event loop or before a box.
#include "ui/result_narrator.h"

#include <QTimer>

#include <type_traits>
#include <utility>
#include <variant>

#include "engine/game_state.h"
#include "ui/announcer.h"
#include "ui/board_texts.h"

namespace {

using BoardTexts::Result;

// The ball image that shows the cell `tag`: "s1" for a ring cell, "i12" for the others.
QString PartName(CellTag tag) {
    // The tens digit is the arm and the units digit the place on it: tag 12 gives arm 1, position
    // 2 and "i12", while tag 10 gives position 0 and "s1".
    const int arm = tag / 10;
    const int position = tag % 10;
    return position == 0 ? QStringLiteral("s%1").arg(arm)
                         : QStringLiteral("i%1%2").arg(arm).arg(position);
}

} // namespace

ResultNarrator::ResultNarrator(Announcer& announcer, CounterLabels labels,
                               std::function<QString()> cursorPlace)
    : announcer_(announcer), labels_(std::move(labels)), cursorPlace_(std::move(cursorPlace)) {}

// Only the record of what was taken in starts afresh here. Words still untold from an earlier
// command stay in untold_, and this command's words are added to them.
GameOutcome ResultNarrator::Follow(GameState& game, const Command& command) {
    taken_ = {};
    // Set before the command runs, because the command may open a box, and BeforeBox then reads
    // the progress through this pointer.
    following_ = &game;
    try {
        const GameOutcome outcome = command(game);
        following_ = nullptr;
        TellLater(outcome);
        return outcome;
    } catch (...) {
        // Cleared on this path too; otherwise a later box, such as the question on closing, would
        // take in the progress of a command that is over.
        following_ = nullptr;
        // What the command did before the error is told as the error box shows.
        TellLater(game.Progress());
        throw;
    }
}

void ResultNarrator::BeforeBox() {
    // A box can also open between commands; there is then no progress to read, but words still
    // waiting for the timer are told ahead of it.
    if (following_ != nullptr) {
        TakeIn(following_->Progress());
    }
    Speak();
}

void ResultNarrator::TellLater(const GameOutcome& outcome) {
    // TakeIn stands first so that the outcome is taken in even when a call to Speak is already
    // pending; that one call then tells both.
    if (TakeIn(outcome) && !speechScheduled_) {
        speechScheduled_ = true;
        QTimer::singleShot(0, this, &ResultNarrator::Speak);
    }
}

bool ResultNarrator::TakeIn(const GameOutcome& outcome) {
    // Returns before taken_ changes, so nothing counts as told that nobody could hear.
    if (!announcer_.Listening()) {
        return false;
    }
    bool added = false;
    // Undecided leaves the flag clear, so a move decided after a box is still taken in by the next
    // call.
    if (!taken_.move && !std::holds_alternative<GameOutcome::Undecided>(outcome.move)) {
        taken_.move = true;
        added = TakeInMove(outcome.move);
    }
    // The index lasts from call to call: if one event was taken in before a box and the final
    // outcome holds three, only the second and third are added. TakeInEvent stands left of the ||
    // so that it runs even when added is already true.
    for (; taken_.followed < outcome.followed.size(); ++taken_.followed) {
        added = TakeInEvent(outcome.followed[taken_.followed]) || added;
    }
    // Copied even when nothing was added, since Words reads the totals from here.
    counters_ = outcome.counters;
    return added;
}

bool ResultNarrator::TakeInMove(const GameOutcome::Move& move) {
    const qsizetype before = untold_.moves.size();
    std::visit(
        [this](const auto& done) {
            using Move = std::decay_t<decltype(done)>;
            if constexpr (std::is_same_v<Move, GameOutcome::Selected>) {
                untold_.moves << BoardTexts::ResultText(Result::Selected);
            } else if constexpr (std::is_same_v<Move, GameOutcome::Dropped>) {
                untold_.moves << BoardTexts::ResultText(Result::Dropped);
            } else if constexpr (std::is_same_v<Move, GameOutcome::Refused>) {
                if (done.why == GameOutcome::Refusal::NotNeighbour) {
                    untold_.moves << BoardTexts::ResultText(Result::NoNeighbour);
                }
            } else if constexpr (std::is_same_v<Move, GameOutcome::Swapped>) {
                // The clicked ball first, each with its new colour.
                untold_.moves << BoardTexts::ResultText(Result::Swapped)
                              << BoardTexts::BallName(PartName(done.clicked), done.clickedNow)
                              << BoardTexts::BallName(PartName(done.selected), done.selectedNow);
                untold_.boardMoved = true;
            } else if constexpr (std::is_same_v<Move, GameOutcome::Turned>) {
                untold_.moves << BoardTexts::ResultText(Result::Turned);
                untold_.boardMoved = true;
            }
            // A new game and the difficulty are told by the deal that follows, if any.
        },
        move);
    // A refusal for another reason than NotNeighbour adds no phrase and so yields false, which by
    // itself schedules no speech.
    return untold_.moves.size() != before;
}

bool ResultNarrator::TakeInEvent(const GameOutcome::Event& event) {
    return std::visit(
        [this](const auto& happened) {
            using Event = std::decay_t<decltype(happened)>;
            if constexpr (std::is_same_v<Event, GameOutcome::Solved>) {
                untold_.solved = true;
                // Summed, because several solved puzzles may gather before the words are spoken:
                // 10 and 20 points are told as 30.
                untold_.pointsWon += happened.pointsWon;
            } else if constexpr (std::is_same_v<Event, GameOutcome::LifeLost>) {
                untold_.lifeLost = true;
            } else if constexpr (std::is_same_v<Event, GameOutcome::PuzzleDealt>) {
                untold_.dealt = true;
            } else {
                // The game's end is told by its boxes.
                return false;
            }
            return true;
        },
        event);
}

// Runs from the timer or directly from BeforeBox. A timer that fires after BeforeBox has spoken
// finds nothing untold and stays silent.
void ResultNarrator::Speak() {
    speechScheduled_ = false;
    if (announcer_.Listening() && untold_.Any()) {
        announcer_.Say(Words(std::exchange(untold_, {})));
    }
}

QString ResultNarrator::Words(const Untold& untold) const {
    QStringList phrases = untold.moves;
    const auto count = [](const QString& label, std::int32_t value) {
        return BoardTexts::CounterName(label, QString::number(value));
    };
    if (untold.solved) {
        phrases << BoardTexts::SolvedText(untold.pointsWon)
                << count(labels_.points, counters_.points);
    } else if (untold.lifeLost) {
        // Left out when a puzzle was solved as well.
        phrases << BoardTexts::ResultText(Result::OutOfMoves)
                << count(labels_.lives, counters_.lives);
    } else if (!untold.dealt && untold.boardMoved) {
        // Selecting or dropping a ball leaves boardMoved false, so no count follows; with a deal,
        // the moves are told once, below.
        phrases << count(labels_.moves, counters_.movesLeft);
    }
    if (untold.dealt) {
        phrases << BoardTexts::ResultText(Result::NewPuzzle)
                << count(labels_.moves, counters_.movesLeft) << cursorPlace_();
    }
    return BoardTexts::Spoken(phrases);
}
