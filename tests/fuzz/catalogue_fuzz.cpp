// Fuzz target for the .mo catalogue reader and its plural rules: the input is read as a catalogue
// and, whole, as a "Plural-Forms" value, so that the rule inside a seed catalogue's header reaches
// the expression parser directly as well as through the catalogue.
#include "language/catalogue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace {

constexpr unsigned long Numbers[] = {
    0, 1, 2, 5, 11, 22, 101, 1022, std::numeric_limits<unsigned long>::max()};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    if (const auto rule = PluralRule::Parse(bytes)) {
        for (const unsigned long n : Numbers) {
            const int form = rule->FormFor(n);
            if (form < 0 || form >= rule->Count()) {
                std::abort();
            }
        }
    }

    if (const auto catalogue = Catalogue::Parse(bytes)) {
        // Messages of the game's own catalogues, as the seeds hold them.
        for (const char* german : {"", "&Spiel", "%s Punkte", "Highscore"}) {
            catalogue->Find(german);
            for (const unsigned long n : Numbers) {
                catalogue->FindPlural(german, n);
            }
        }
    }
    return 0;
}
