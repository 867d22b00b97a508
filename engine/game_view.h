// How the game rules and the highscore table show things and ask the player. The main window
// implements it; tests record through it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/board.h"

// The sound effects; each names a sound stored in the executable (see CueName).
enum class SoundCue { Select, Undo, Change, Invalid, Turn, Sieg, Loose };

// "SELECT", "UNDO", "CHANGE", "INVALID", "TURN", "SIEG", "LOOSE".
std::string_view CueName(SoundCue cue);

enum class DialogKind { Confirmation, Warning };

// What changed since the last ShowBoard, so that a view may move pictures instead of redrawing
// all 24 cells. For a swap, `selectedName` is the image name stored with the selection and
// `clickedName` the name passed with the click.
struct BoardChange {
    enum class Kind { Deal, Swap, TurnRight, TurnLeft };
    Kind kind = Kind::Deal;
    CellTag selectedTag = NoCell;
    CellTag clickedTag = NoCell;
    std::string selectedName{};
    std::string clickedName{};
};

// All texts are UTF-8.
class GameView {
public:
    virtual ~GameView() = default;
    virtual void ShowBoard(const Board& board, const BoardChange& change) = 0;
    virtual void ShowCounters(std::int32_t points, std::int32_t movesLeft, std::int32_t lives) = 0;
    virtual void ShowSelection(bool on) = 0;
    // Returns at once; a new cue cuts off the one still sounding.
    virtual void PlayCue(SoundCue cue) = 0;
    // A line feed in `text` starts a new line. True only for Yes.
    virtual bool AskYesNo(DialogKind kind, const std::string& text) = 0;
    virtual void ShowInfo(const std::string& text) = 0;
    // Returns the text entered, or `defaultText` when the box is cancelled.
    virtual std::string AskText(const std::string& caption, const std::string& prompt,
                                const std::string& defaultText) = 0;
};
