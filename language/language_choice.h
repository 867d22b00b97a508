// The rule that picks the language of the game's texts from the player's settings, apart from any
// file or library so that it reads as the rule itself. The settings are taken as written: the
// locale named need not be installed on the system, since the game reads its catalogues itself.
#pragma once

#include <functional>
#include <string>

// The locale variables as the player's session sets them; an empty value counts as unset.
struct LocaleSettings {
    std::string language;   // LANGUAGE, a colon-separated list of preferences
    std::string lcAll;      // LC_ALL
    std::string lcMessages; // LC_MESSAGES
    std::string lang;       // LANG
};

// The program's own language, whose texts need no catalogue.
inline constexpr char OwnLanguage[] = "de";

// The language code whose catalogue to read, or OwnLanguage for the program's own German texts.
// The locale of messages is LC_ALL, else LC_MESSAGES, else LANG. Under "C" and "POSIX" (or no
// locale at all) the texts are German whatever LANGUAGE says, as gettext has it. Otherwise the
// preferences are the entries of LANGUAGE, then the locale's own language: the first of them that
// is German, or for which `hasCatalogue` is true, wins; each is tried as written without its
// character set ("pt_BR.UTF-8@euro": "pt_BR@euro", "pt_BR", "pt@euro", "pt"). With none, English
// where it has a catalogue, and German otherwise.
std::string ChooseLanguage(const LocaleSettings& settings,
                           const std::function<bool(const std::string&)>& hasCatalogue);

// The settings of the process's environment.
LocaleSettings SettingsFromEnvironment();
