// The lookup of the game's texts in the catalogue in use. The core sets nothing itself: without a
// catalogue every lookup is the German text it was given.
#include "language/translation.h"

#include <vector>

#include "language/catalogue.h"

namespace {

const Catalogue* current = nullptr;

} // namespace

void UseCatalogue(std::shared_ptr<const Catalogue> catalogue) {
    static std::vector<std::shared_ptr<const Catalogue>> kept;
    current = catalogue.get();
    if (catalogue) {
        kept.push_back(std::move(catalogue));
    }
}

const char* Tr(const char* german) {
    const char* found = current != nullptr ? current->Find(german) : nullptr;
    return found != nullptr && *found != '\0' ? found : german;
}

const char* TrN(const char* singular, const char* plural, unsigned long n) {
    const char* found = current != nullptr ? current->FindPlural(singular, n) : nullptr;
    if (found != nullptr && *found != '\0') {
        return found;
    }
    return n == 1 ? singular : plural;
}

std::string FillIn(std::string_view pattern, std::string_view value) {
    std::string text(pattern);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) {
        text.replace(at, 2, value);
    }
    return text;
}
