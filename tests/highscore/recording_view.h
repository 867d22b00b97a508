// A GameView for the highscore tests: answers the two questions from a script and records every
// call as one line of text, so that a test compares the whole conversation at once.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_view.h"

class RecordingView : public GameView {
public:
    // nullopt cancels the input box.
    std::deque<std::optional<std::string>> textAnswers;
    std::deque<bool> yesNoAnswers;
    // "AskText(caption|prompt|default)" and "AskYesNo(Confirmation|text)", in order.
    std::vector<std::string> calls;

    void ShowBoard(const Board& board, const BoardChange& change) override;
    void ShowCounters(std::int32_t points, std::int32_t movesLeft, std::int32_t lives) override;
    void ShowSelection(bool on) override;
    void PlayCue(SoundCue cue) override;
    bool AskYesNo(DialogKind kind, const std::string& text) override;
    void ShowInfo(const std::string& text) override;
    std::string AskText(const std::string& caption, const std::string& prompt,
                        const std::string& defaultText) override;
};
