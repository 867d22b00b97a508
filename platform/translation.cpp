// The lookup of the game's texts: gettext's own function with the game's text domain, nothing
// else, so that the core sets no locale and binds no catalogue itself.
#include "platform/translation.h"

#include <libintl.h>

const char* Tr(const char* german) {
    return dgettext(TextDomain, german);
}

std::string FillIn(std::string_view pattern, std::string_view value) {
    std::string text(pattern);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) {
        text.replace(at, 2, value);
    }
    return text;
}
