// The highscore table may only ask; anything else it shows is a fault. A script that runs out
// answers Yes, so that a faulty loop ends with a failed test instead of hanging.
#include "recording_view.h"

#include <gtest/gtest.h>

void RecordingView::ShowBoard(const Board&, const BoardChange&) {
    ADD_FAILURE() << "ShowBoard";
}

void RecordingView::ShowCounters(std::int32_t, std::int32_t, std::int32_t) {
    ADD_FAILURE() << "ShowCounters";
}

void RecordingView::ShowSelection(bool) {
    ADD_FAILURE() << "ShowSelection";
}

void RecordingView::PlayCue(SoundCue) {
    ADD_FAILURE() << "PlayCue";
}

void RecordingView::ShowInfo(const std::string& text) {
    ADD_FAILURE() << "ShowInfo " << text;
}

bool RecordingView::AskYesNo(DialogKind kind, const std::string& text) {
    calls.push_back(std::string("AskYesNo(") +
                    (kind == DialogKind::Confirmation ? "Confirmation" : "Warning") + "|" + text +
                    ")");
    if (yesNoAnswers.empty()) {
        ADD_FAILURE() << "unexpected AskYesNo " << text;
        return true;
    }
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

std::string RecordingView::AskText(const std::string& caption, const std::string& prompt,
                                   const std::string& defaultText) {
    calls.push_back("AskText(" + caption + "|" + prompt + "|" + defaultText + ")");
    if (textAnswers.empty()) {
        ADD_FAILURE() << "unexpected AskText";
        return defaultText;
    }
    const std::optional<std::string> answer = textAnswers.front();
    textAnswers.pop_front();
    return answer.value_or(defaultText);
}
