// The name question and its confirmation, through the view.
#include "engine/name_question.h"

#include <cstddef>

#include "highscore/code_page.h"
#include "language/translation.h"

namespace {

constexpr std::size_t MaxNameCharacters = 255;
constexpr std::size_t MaxQuestionCharacters = 255;

} // namespace

// The question shows the name as the file will keep it, so a character the code page lacks shows
// as the "?" that will be stored.
std::string AskForName(GameView& view) {
    for (;;) {
        const std::string name = Windows1252ToUtf8(Utf8ToWindows1252(
            Utf8Left(view.AskText(Tr("Highscoreeintrag"), Tr("Bitte Name angeben"), ""),
                     MaxNameCharacters)));
        const std::string question = Utf8Left(
            // TRANSLATORS: %s is the name the player entered, as the highscore file will keep it.
            FillIn(Tr("\"%s\" übernehmen?"), name), MaxQuestionCharacters);
        if (view.AskYesNo(DialogKind::Confirmation, question)) {
            return name;
        }
    }
}
