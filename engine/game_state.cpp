// The game rules. Each command runs its steps in a fixed order; some odd-looking results (a
// completed board that scores nothing because the same move cost the last move of the budget, a
// board that scores after the game has ended) follow from that order and are intended.
#include "engine/game_state.h"

#include <utility>
#include <variant>

#include "engine/name_question.h"
#include "highscore/highscore_file.h"
#include "language/translation.h"

namespace {

// Easier budgets earn less per unused move. The default case serves the menu's budget of 30, and
// any other value passed in would also get 25.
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

GameOutcome GameState::NewGame() {
    Begin();
    if (running_ && !view_.AskYesNo(DialogKind::Confirmation,
                                    Tr("Soll das aktuelle Spiel wirklich abgebrochen werden?"))) {
        outcome_.move = GameOutcome::Refused{GameOutcome::Refusal::Declined};
        return outcome_;
    }
    // Set before StartGame, because dealing appends to the same outcome, and Progress() should
    // already name the move while the view is being called.
    outcome_.move = GameOutcome::NewGameStarted{};
    StartGame();
    return outcome_;
}

// Shared by NewGame and SetDifficulty. It does not call Begin, which would wipe the move the
// caller has just recorded.
void GameState::StartGame() {
    points_ = 0;
    lives_ = LivesPerGame;
    movesLeft_ = movesPerPuzzle_;
    ShowCounters();
    running_ = true;
    StartPuzzle();
}

GameOutcome GameState::SetDifficulty(std::int32_t movesPerPuzzle) {
    Begin();
    if (movesPerPuzzle == movesPerPuzzle_) {
        outcome_.move = GameOutcome::Refused{GameOutcome::Refusal::AlreadyInForce};
        return outcome_;
    }
    // Kept in a local because StartGame sets running_, while both the outcome and the restart
    // depend on the state before the change.
    const bool wasRunning = running_;
    if (wasRunning &&
        !view_.AskYesNo(DialogKind::Warning,
                        Tr("Wenn Sie während eines laufenden Spieles den "
                           "Schwierigkeitsgrad ändern möchten, wird das aktuelle "
                           "Spiel abgebrochen und ein neues begonnen.\nFortfahren?"))) {
        outcome_.move = GameOutcome::Refused{GameOutcome::Refusal::Declined};
        return outcome_;
    }
    // Must precede StartGame, which fills movesLeft_ from it. With no game running only the budget
    // changes, and the counters stay as they were until the next game.
    movesPerPuzzle_ = movesPerPuzzle;
    outcome_.move = GameOutcome::DifficultyTaken{movesPerPuzzle, wasRunning};
    if (wasRunning) {
        // Abandoned without the question of NewGame, which the warning stood for.
        StartGame();
    }
    return outcome_;
}

GameOutcome GameState::ClickCell(CellTag tag, const std::string& imageName) {
    Begin();
    if (!running_) {
        outcome_.move = GameOutcome::Refused{GameOutcome::Refusal::NoGame};
        return outcome_;
    }
    // InterpretClick decides without changing anything, then the overload of Carry matching the
    // decided type acts on it. The move is recorded first, so a box opened during Carry finds it
    // in Progress().
    std::visit(
        [&](const auto& move) {
            outcome_.move = move;
            Carry(move, imageName);
        },
        InterpretClick(tag));
    ScoreIfSolved();
    return outcome_;
}

GameState::ClickMove GameState::InterpretClick(CellTag tag) const {
    if (selectedTag_ == NoCell) {
        return GameOutcome::Selected{tag};
    }
    if (tag == selectedTag_) {
        return GameOutcome::Dropped{tag};
    }
    if (Board::ValidField(selectedTag_, tag)) {
        // The colours are read crosswise because the swap has not happened yet: the selected cell
        // will hold what the clicked one holds now, and the reverse.
        return GameOutcome::Swapped{selectedTag_, tag, board_.CellAt(tag),
                                    board_.CellAt(selectedTag_)};
    }
    return GameOutcome::Refused{GameOutcome::Refusal::NotNeighbour};
}

void GameState::Carry(const GameOutcome::Selected& move, const std::string& imageName) {
    selectedTag_ = move.tag;
    selectedName_ = imageName;
    view_.ShowSelection(true);
    view_.PlayCue(SoundCue::Select);
}

void GameState::Carry(const GameOutcome::Dropped&, const std::string&) {
    selectedTag_ = NoCell;
    view_.ShowSelection(false);
    view_.PlayCue(SoundCue::Undo);
}

void GameState::Carry(const GameOutcome::Swapped& move, const std::string& imageName) {
    board_.SwapCells(move.selected, move.clicked);
    // Comes before the selection is cleared, since the view gets the image name stored when the
    // first ball was selected.
    view_.ShowBoard(board_, BoardChange{BoardChange::Kind::Swap, move.selected, move.clicked,
                                        selectedName_, imageName});
    selectedTag_ = NoCell;
    view_.ShowSelection(false);
    view_.PlayCue(SoundCue::Change);
    CheckMoves();
}

// Leaves the selection in place, so the player can go on to click a valid neighbour or the same
// ball to drop it.
void GameState::Carry(const GameOutcome::Refused&, const std::string&) {
    view_.PlayCue(SoundCue::Invalid);
}

GameOutcome GameState::TurnRight() {
    return Turn(GameOutcome::Way::Right);
}

GameOutcome GameState::TurnLeft() {
    return Turn(GameOutcome::Way::Left);
}

GameOutcome GameState::Turn(GameOutcome::Way way) {
    Begin();
    if (!running_) {
        outcome_.move = GameOutcome::Refused{GameOutcome::Refusal::NoGame};
        return outcome_;
    }
    if (selectedTag_ != NoCell) {
        outcome_.move = GameOutcome::Refused{GameOutcome::Refusal::BallSelected};
        return outcome_;
    }
    outcome_.move = GameOutcome::Turned{way};
    view_.PlayCue(SoundCue::Turn);
    if (way == GameOutcome::Way::Right) {
        board_.RotateRight();
    } else {
        board_.RotateLeft();
    }
    view_.ShowBoard(board_,
                    BoardChange{way == GameOutcome::Way::Right ? BoardChange::Kind::TurnRight
                                                               : BoardChange::Kind::TurnLeft});
    CheckMoves();
    ScoreIfSolved();
    return outcome_;
}

void GameState::Begin() {
    outcome_ = GameOutcome{};
    // A fresh outcome has zero counters. Filling them here lets a refused command, which never
    // reaches ShowCounters, still return the current values.
    outcome_.counters = {points_, movesLeft_, lives_};
}

void GameState::StartPuzzle() {
    selectedTag_ = NoCell;
    view_.ShowSelection(false);
    movesLeft_ = movesPerPuzzle_;
    ShowCounters();
    board_.SetPuzzle(*random_);
    outcome_.followed.emplace_back(GameOutcome::PuzzleDealt{});
    view_.ShowBoard(board_, BoardChange{BoardChange::Kind::Deal});
}

// Charges one move for a swap or turn. At zero with lives left, a new puzzle replaces the board,
// so the ScoreIfSolved that follows looks at the new deal. With a budget of 50 and 5 lives, the
// fiftieth move leaves 4 lives and 50 moves.
void GameState::CheckMoves() {
    --movesLeft_;
    ShowCounters();
    if (movesLeft_ != 0) {
        return;
    }
    outcome_.followed.emplace_back(GameOutcome::LifeLost{});
    view_.PlayCue(SoundCue::Loose);
    --lives_;
    ShowCounters();
    if (lives_ > 0) {
        movesLeft_ = movesPerPuzzle_;
        ShowCounters();
        StartPuzzle();
        return;
    }
    // Cleared before the highscore check and the message, so Running() is already false while
    // their boxes are open. No puzzle is dealt on this path, so ScoreIfSolved still sees the board
    // of the final move.
    running_ = false;
    outcome_.followed.emplace_back(GameOutcome::GameOver{});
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
    // SetPoints adds to the total, so the difference gives this puzzle's share. It has to run
    // before StartPuzzle, which refills movesLeft_ and would turn spent moves into bonus.
    const std::int32_t before = points_;
    SetPoints();
    outcome_.followed.emplace_back(GameOutcome::Solved{points_ - before});
    StartPuzzle();
}

// A base that grows as the budget shrinks, plus a bonus per unused move. Solving on the twelfth
// move of 50 leaves 38: 5 * 50 + 38 * 8 = 554 points. With no moves left only the base counts.
void GameState::SetPoints() {
    points_ += 5 * (100 - movesPerPuzzle_);
    points_ += movesLeft_ * BonusPerMoveLeft(movesPerPuzzle_);
    ShowCounters();
}

// Updates the outcome and the view together, so it belongs after every change to points, moves or
// lives that should be visible.
void GameState::ShowCounters() {
    outcome_.counters = {points_, movesLeft_, lives_};
    view_.ShowCounters(points_, movesLeft_, lives_);
}
