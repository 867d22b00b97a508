// The game rules. Each command runs its steps in a fixed order; some odd-looking results (a
// completed board that scores nothing because the same move cost the last move of the budget, a
// board that scores after the game has ended) follow from that order and are intended.
#include "engine/game_state.h"

#include <utility>

#include "engine/name_question.h"
#include "highscore/highscore_file.h"
#include "language/translation.h"

namespace {

std::int32_t BonusPerMoveLeft(std::int32_t movesPerPuzzle) {
    switch (movesPerPuzzle) {
    case 50:
        return 8;
    case 40:
        return 15;
    default:
        return 25;
    }
}

} // namespace

GameState::GameState(GameView& view, HighscoreTable& highscores,
                     std::unique_ptr<RandomSource> random)
    : view_(view), highscores_(highscores), random_(std::move(random)) {}

void GameState::NewGame() {
    if (running_ && !view_.AskYesNo(DialogKind::Confirmation,
                                    Tr("Soll das aktuelle Spiel wirklich abgebrochen werden?"))) {
        return;
    }
    points_ = 0;
    lives_ = LivesPerGame;
    movesLeft_ = movesPerPuzzle_;
    ShowCounters();
    running_ = true;
    StartPuzzle();
}

bool GameState::SetDifficulty(std::int32_t movesPerPuzzle) {
    if (movesPerPuzzle == movesPerPuzzle_) {
        return false;
    }
    const bool wasRunning = running_;
    if (wasRunning &&
        !view_.AskYesNo(DialogKind::Warning,
                        Tr("Wenn Sie während eines laufenden Spieles den "
                           "Schwierigkeitsgrad ändern möchten, wird das aktuelle "
                           "Spiel abgebrochen und ein neues begonnen.\nFortfahren?"))) {
        return false;
    }
    movesPerPuzzle_ = movesPerPuzzle;
    if (wasRunning) {
        // Not running any more, so NewGame asks nothing.
        running_ = false;
        NewGame();
    }
    return true;
}

void GameState::ClickCell(CellTag tag, const std::string& imageName) {
    if (!running_) {
        return;
    }
    if (selectedTag_ == NoCell) {
        selectedTag_ = tag;
        selectedName_ = imageName;
        view_.ShowSelection(true);
        view_.PlayCue(SoundCue::Select);
    } else if (tag == selectedTag_) {
        selectedTag_ = NoCell;
        view_.ShowSelection(false);
        view_.PlayCue(SoundCue::Undo);
    } else if (Board::ValidField(selectedTag_, tag)) {
        board_.SwapCells(selectedTag_, tag);
        view_.ShowBoard(board_, BoardChange{BoardChange::Kind::Swap, selectedTag_, tag,
                                            selectedName_, imageName});
        selectedTag_ = NoCell;
        view_.ShowSelection(false);
        view_.PlayCue(SoundCue::Change);
        CheckMoves();
    } else {
        view_.PlayCue(SoundCue::Invalid);
    }
    ScoreIfSolved();
}

void GameState::TurnRight() {
    Turn(BoardChange::Kind::TurnRight);
}

void GameState::TurnLeft() {
    Turn(BoardChange::Kind::TurnLeft);
}

void GameState::Turn(BoardChange::Kind kind) {
    if (!running_ || selectedTag_ != NoCell) {
        return;
    }
    view_.PlayCue(SoundCue::Turn);
    if (kind == BoardChange::Kind::TurnRight) {
        board_.RotateRight();
    } else {
        board_.RotateLeft();
    }
    view_.ShowBoard(board_, BoardChange{kind});
    CheckMoves();
    ScoreIfSolved();
}

void GameState::StartPuzzle() {
    selectedTag_ = NoCell;
    view_.ShowSelection(false);
    movesLeft_ = movesPerPuzzle_;
    ShowCounters();
    board_.SetPuzzle(*random_);
    view_.ShowBoard(board_, BoardChange{BoardChange::Kind::Deal});
}

void GameState::CheckMoves() {
    --movesLeft_;
    ShowCounters();
    if (movesLeft_ != 0) {
        return;
    }
    view_.PlayCue(SoundCue::Loose);
    --lives_;
    ShowCounters();
    if (lives_ > 0) {
        movesLeft_ = movesPerPuzzle_;
        ShowCounters();
        StartPuzzle();
        return;
    }
    running_ = false;
    CheckScore(highscores_, points_, [this] { return AskForName(view_); });
    // German writes "Punkte" for any number here; other languages need their plural forms.
    // TRANSLATORS: %s is the number of points.
    const char* lost = TrN("Leider haben Sie dieses Spiel verloren. Sie haben insgesamt %s "
                           "Punkte erspielt.",
                           "Leider haben Sie dieses Spiel verloren. Sie haben insgesamt %s "
                           "Punkte erspielt.",
                           static_cast<unsigned long>(points_));
    view_.ShowInfo(FillIn(lost, std::to_string(points_)));
}

// Runs even after the command's move ended the game: the board that move completed still scores.
void GameState::ScoreIfSolved() {
    if (!board_.AllSolved()) {
        return;
    }
    view_.PlayCue(SoundCue::Sieg);
    SetPoints();
    StartPuzzle();
}

void GameState::SetPoints() {
    points_ += 5 * (100 - movesPerPuzzle_);
    points_ += movesLeft_ * BonusPerMoveLeft(movesPerPuzzle_);
    ShowCounters();
}

void GameState::ShowCounters() {
    view_.ShowCounters(points_, movesLeft_, lives_);
}
