// The names of the sound effects, as the sounds are stored in the executable.
#include "engine/game_view.h"

std::string_view CueName(SoundCue cue) {
    switch (cue) {
    case SoundCue::Select:
        return "SELECT";
    case SoundCue::Undo:
        return "UNDO";
    case SoundCue::Change:
        return "CHANGE";
    case SoundCue::Invalid:
        return "INVALID";
    case SoundCue::Turn:
        return "TURN";
    case SoundCue::Sieg:
        return "SIEG";
    case SoundCue::Loose:
        return "LOOSE";
    }
    return {};
}
