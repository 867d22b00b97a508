// What a screen reader is told after an action on the board: the main window hands it what the
// game shows of one command (the cue, the board's change, the counters) and takes the words once
// the command is done. The facts come in the game's own order and are told in a fixed one: what
// the move did, a solved puzzle with its points and the new total, or a lost life with the lives
// left, else the moves left, and then a new deal with the moves and the place under the cursor.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

#include "engine/game_view.h"

class ResultNarrator {
public:
    // The counters' labels as shown ("Punkte:", "Züge:", "Leben:"), which the counts are read with.
    ResultNarrator(QString pointsLabel, QString movesLabel, QString livesLabel);

    void Cue(SoundCue cue);
    // A swap names the two balls with their new colours, clicked one first.
    void Swapped(const QString& clickedBall, const QString& selectedBall);
    void Turned();
    void Dealt();
    void Counters(std::int32_t points, std::int32_t movesLeft, std::int32_t lives);

    // True once a fact of the current action came in.
    bool Pending() const { return pending_; }
    // The words for the facts since the last call, "" when there were none; `cursorPlace` is
    // what the place under the keyboard cursor is called, told after a deal.
    QString Take(const QString& cursorPlace);

private:
    void Begin();

    QString pointsLabel_;
    QString movesLabel_;
    QString livesLabel_;
    // The counters as last shown, and the points when the current action began.
    std::int32_t points_ = 0;
    std::int32_t moves_ = 0;
    std::int32_t lives_ = 0;
    std::int32_t startPoints_ = 0;
    std::int32_t startMoves_ = 0;

    bool pending_ = false;
    QStringList move_;
    bool solved_ = false;
    bool lifeLost_ = false;
    bool dealt_ = false;
};
