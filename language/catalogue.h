// One compiled message catalogue of GNU gettext (a .mo file), read whole by the program itself:
// its translations by German message, and its rule for plural forms. Reading it here rather than
// through the C library's gettext keeps the choice of language free of the C library's locale,
// which gettext consults and which is "C" wherever the player's locale is not installed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class PluralRule;

class Catalogue {
public:
    // The catalogue in `path`, or nothing where the file is missing, unreadable, not a catalogue
    // or not in UTF-8 (msgfmt keeps the charset of the .po file; the game's catalogues are UTF-8).
    static std::optional<Catalogue> Load(const std::string& path);
    // The catalogue made of `bytes`, the contents of a .mo file; nothing where they are no
    // catalogue.
    static std::optional<Catalogue> Parse(std::string_view bytes);

    // The translation of `german`, or nullptr where the catalogue has none.
    const char* Find(const char* german) const;
    // The form of the translation of `german` (the message's German singular) for the number
    // `n`, or nullptr where the catalogue has none.
    const char* FindPlural(const char* german, unsigned long n) const;

private:
    Catalogue();

    // German message -> its translations, one per plural form, each ending in NUL.
    std::unordered_map<std::string, std::vector<std::string>> translations_;
    std::shared_ptr<const PluralRule> plural_;
};

// The rule of a catalogue's "Plural-Forms" header: "nplurals=N; plural=EXPRESSION;", where the
// expression is C's, on unsigned n, with ?:, ||, &&, ==, !=, <, >, <=, >=, +, -, *, /, %, ! and
// parentheses.
class PluralRule {
public:
    // The rule of `header`, a "Plural-Forms" value; nothing where it does not parse.
    static std::optional<PluralRule> Parse(std::string_view header);
    // The rule of the program's own German texts and of catalogues without the header: one form
    // for 1, the other for every other number.
    static PluralRule Germanic();

    int Count() const { return count_; }
    // The index of the form for `n`, within [0, Count()).
    int FormFor(unsigned long n) const;

    struct Node;

private:
    PluralRule(int count, std::shared_ptr<const Node> expression);

    int count_;
    std::shared_ptr<const Node> expression_;
};
