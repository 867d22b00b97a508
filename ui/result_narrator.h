// What a screen reader is told after a command of the game. The narrator runs each command the
// main window gives it, reads what the command did from its outcome, and tells it once the
// command and whatever closes with it (a menu) are done, so that nothing the window system tells
// the screen reader afterwards cuts it off; commands that come in one go are told together. A box
// the command opens on its way first hears what led to it, and the box tells the rest. The words
// come in a fixed order: what the move did, a solved puzzle with its points and the new total, or
// a lost life with the lives left, else the moves left, and then a new deal with the moves and
// the place under the cursor. Nothing at all happens while no one listens.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/game_outcome.h"

class Announcer;
class GameState;

class ResultNarrator : public QObject {
public:
    // The counters' labels as shown ("Punkte:", "Züge:", "Leben:"), which the counts are read with.
    struct CounterLabels {
        QString points;
        QString moves;
        QString lives;
    };
    using Command = std::function<GameOutcome(GameState&)>;

    // `announcer` must outlive the narrator; it says whether anyone listens. `cursorPlace` gives
    // what the place under the keyboard cursor is called, told after a deal.
    ResultNarrator(Announcer& announcer, CounterLabels labels,
                   std::function<QString()> cursorPlace);

    // Runs `command` on `game` and returns what it did.
    GameOutcome Follow(GameState& game, const Command& command);
    // A box is about to open: what led to it is told now.
    void BeforeBox();

private:
    // How much of the followed command's outcome has been taken in.
    struct Taken {
        bool move = false;
        std::size_t followed = 0;
    };
    // What was taken in and not told yet.
    struct Untold {
        QStringList moves;
        bool boardMoved = false;
        bool solved = false;
        std::int32_t pointsWon = 0;
        bool lifeLost = false;
        bool dealt = false;

        bool Any() const { return !moves.isEmpty() || solved || lifeLost || dealt; }
    };

    // Takes in what `outcome` adds to what was taken; true when that is anything to tell.
    bool TakeIn(const GameOutcome& outcome);
    bool TakeInMove(const GameOutcome::Move& move);
    bool TakeInEvent(const GameOutcome::Event& event);
    // Takes in `outcome` and tells it from the event loop.
    void TellLater(const GameOutcome& outcome);
    void Speak();
    QString Words(const Untold& untold) const;

    Announcer& announcer_;
    CounterLabels labels_;
    std::function<QString()> cursorPlace_;
    // The game whose command runs, for a box it opens; null between commands.
    const GameState* following_ = nullptr;
    Taken taken_;
    Untold untold_;
    GameOutcome::Counters counters_;
    bool speechScheduled_ = false;
};
