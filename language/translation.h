// The game's texts in the player's language. Every text a player reads is written in the code in
// German, as UTF-8, and looked up in the catalogue of the player's language, a GNU gettext .mo file
// of the game's text domain "rondara" that the program reads itself (language/catalogue.h). The
// German text comes back whenever no catalogue is in use, as in the core's own tests, or the
// catalogue has nothing for it. The front end chooses the catalogue once at start-up
// (language/qt_language.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>

class Catalogue;

inline constexpr char TextDomain[] = "rondara";

// The player's form of `german`, a German text of the program in UTF-8 (never empty). The result
// lives as long as the program.
const char* Tr(const char* german);

// The player's form, for the number `n`, of a text with plural forms: `singular` and `plural` are
// the German forms for 1 and for any other number (the same text where German uses one form for
// both). The result lives as long as the program.
const char* TrN(const char* singular, const char* plural, unsigned long n);

// Marks a German text for the catalogue where it is defined apart from its lookup, in a constant
// or a table; look it up with Tr() where it is shown.
#define TrNoop(german) german

// `pattern` with its one "%s" replaced by `value`. The catalogue's translations keep the "%s"
// (msgfmt --check sees to that), so a translation may move the value within the sentence.
std::string FillIn(std::string_view pattern, std::string_view value);

// Looks up from now on in `catalogue`, or in none (German) where it is null. Catalogues used
// before stay alive, so that texts handed out earlier stay valid.
void UseCatalogue(std::shared_ptr<const Catalogue> catalogue);
