// The game's texts in the player's language. Every text a player reads is written in the code in
// German, as UTF-8, and looked up through GNU gettext in the game's own text domain "rondara"; the
// German text comes back whenever the catalogue has nothing else for it, which is always the case
// while no catalogue is bound and the C library runs in the "C" locale, as the core's tests do.
// Which catalogue applies is chosen once at start-up by the front end (platform/qt/language.h),
// which also makes gettext hand out UTF-8 whatever the locale's own character set.
#pragma once

#include <string>
#include <string_view>

inline constexpr char TextDomain[] = "rondara";

// The player's form of `german`, a German text of the program in UTF-8 (never empty). The result
// lives as long as the program.
const char* Tr(const char* german);

// Marks a German text for the catalogue where it is defined apart from its lookup, in a constant
// or a table; look it up with Tr() where it is shown.
#define TrNoop(german) german

// `pattern` with its one "%s" replaced by `value`. The catalogue's translations keep the "%s"
// (msgfmt --check sees to that), so a translation may move the value within the sentence.
std::string FillIn(std::string_view pattern, std::string_view value);
