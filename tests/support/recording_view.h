// A GameView for tests: writes every call as one line of text, and answers the questions from
// scripted queues (Yes and an empty text when a queue runs dry).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_view.h"

// Each overridden call appends its line to one shared list, so the order between boards, counters,
// cues and questions can be checked as well as their content. A test fills the answer queues
// before it runs the code that asks, then compares what Take() returns, which also empties the
// list for the next step. Take() leaves the queues and the last board as they are.
class RecordingView : public GameView {
public:
    std::vector<std::string> calls;
    std::deque<bool> yesNoAnswers;
    std::deque<std::string> textAnswers;
    // The latest board passed to ShowBoard, kept whole because the recorded line tells only the
    // kind of change.
    Board lastBoard;

    void ShowBoard(const Board& board, const BoardChange& change) override {
        lastBoard = board;
        // Indexed by the numeric value of change.kind, so the order must follow the enumerators of
        // BoardChange::Kind.
        static const char* const kinds[] = {"Deal", "Swap", "TurnRight", "TurnLeft"};
        std::string line = std::string("ShowBoard ") + kinds[static_cast<int>(change.kind)];
        if (change.kind == BoardChange::Kind::Swap) {
            line += " " + change.selectedName + "<->" + change.clickedName;
        }
        calls.push_back(line);
    }
    void ShowCounters(std::int32_t points, std::int32_t movesLeft, std::int32_t lives) override {
        calls.push_back("ShowCounters " + std::to_string(points) + " " + std::to_string(movesLeft) +
                        " " + std::to_string(lives));
    }
    void ShowSelection(bool on) override {
        calls.push_back(on ? "ShowSelection on" : "ShowSelection off");
    }
    void PlayCue(SoundCue cue) override { calls.push_back("PlayCue " + std::string(CueName(cue))); }
    bool AskYesNo(DialogKind kind, const std::string& text) override {
        calls.push_back(std::string(kind == DialogKind::Confirmation ? "AskYesNo Confirmation "
                                                                     : "AskYesNo Warning ") +
                        text);
        // The question is already recorded at this point, so it shows up in the list whether its
        // answer was scripted or not.
        if (yesNoAnswers.empty()) {
            return true;
        }
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    void ShowInfo(const std::string& text) override { calls.push_back("ShowInfo " + text); }
    std::string AskText(const std::string& caption, const std::string& prompt,
                        const std::string& defaultText) override {
        calls.push_back("AskText " + caption + "|" + prompt + "|" + defaultText);
        // Without a scripted answer the offered default comes back, like a user who accepts it
        // unchanged.
        if (textAnswers.empty()) {
            return defaultText;
        }
        std::string answer = textAnswers.front();
        textAnswers.pop_front();
        return answer;
    }

    // The calls recorded since the last Take(), and forgets them.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};
