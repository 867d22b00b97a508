// The narrator: facts gathered during a command, words made from them at its end.
#include "ui/result_narrator.h"

#include <utility>

#include "ui/board_texts.h"

using BoardTexts::Result;

ResultNarrator::ResultNarrator(QString pointsLabel, QString movesLabel, QString livesLabel)
    : pointsLabel_(std::move(pointsLabel)), movesLabel_(std::move(movesLabel)),
      livesLabel_(std::move(livesLabel)) {}

void ResultNarrator::Begin() {
    if (!pending_) {
        pending_ = true;
        startPoints_ = points_;
        startMoves_ = moves_;
    }
}

void ResultNarrator::Cue(SoundCue cue) {
    Begin();
    switch (cue) {
    case SoundCue::Select:
        move_ << BoardTexts::ResultText(Result::Selected);
        break;
    case SoundCue::Undo:
        move_ << BoardTexts::ResultText(Result::Dropped);
        break;
    case SoundCue::Invalid:
        move_ << BoardTexts::ResultText(Result::NoNeighbour);
        break;
    case SoundCue::Sieg:
        solved_ = true;
        break;
    case SoundCue::Loose:
        lifeLost_ = true;
        break;
    case SoundCue::Change:
    case SoundCue::Turn:
        // Told with the board's change, which names what moved.
        break;
    }
}

void ResultNarrator::Swapped(const QString& clickedBall, const QString& selectedBall) {
    Begin();
    move_ << BoardTexts::ResultText(Result::Swapped) << clickedBall << selectedBall;
}

void ResultNarrator::Turned() {
    Begin();
    move_ << BoardTexts::ResultText(Result::Turned);
}

void ResultNarrator::Dealt() {
    Begin();
    dealt_ = true;
}

void ResultNarrator::Counters(std::int32_t points, std::int32_t movesLeft, std::int32_t lives) {
    if (points != points_ || movesLeft != moves_ || lives != lives_) {
        Begin();
    }
    points_ = points;
    moves_ = movesLeft;
    lives_ = lives;
}

QString ResultNarrator::Take(const QString& cursorPlace) {
    if (!pending_) {
        return {};
    }
    QStringList phrases = std::exchange(move_, {});
    const auto count = [](const QString& label, std::int32_t value) {
        return BoardTexts::CounterName(label, QString::number(value));
    };
    if (solved_) {
        phrases << BoardTexts::SolvedText(points_ - startPoints_) << count(pointsLabel_, points_);
    } else if (lifeLost_) {
        phrases << BoardTexts::ResultText(Result::OutOfMoves) << count(livesLabel_, lives_);
    } else if (!dealt_ && moves_ != startMoves_) {
        phrases << count(movesLabel_, moves_);
    }
    if (dealt_) {
        phrases << BoardTexts::ResultText(Result::NewPuzzle) << count(movesLabel_, moves_)
                << cursorPlace;
    }
    pending_ = solved_ = lifeLost_ = dealt_ = false;
    return BoardTexts::Spoken(phrases);
}
