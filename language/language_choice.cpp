// The language rule. A preference is tried in gettext's order of variants, most specific first,
// so that a catalogue for a country ("pt_BR") wins over the language's ("pt").
#include "language/language_choice.h"

#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Compares the whole name, so a codeset must be cut off beforehand, as Usable() does, for
// "C.UTF-8" to match.
bool IsCLocale(std::string_view locale) {
    return locale.empty() || locale == "C" || locale == "POSIX";
}

// "ll_CC.codeset@modifier" -> "ll_CC@modifier", "ll_CC", "ll@modifier", "ll".
std::vector<std::string> Variants(std::string_view preference) {
    // The modifier keeps its "@" and is cut off first, since it stands behind the codeset:
    // "sr_RS.UTF-8@latin" gives "sr_RS@latin", "sr_RS", "sr@latin", "sr". Without a country both
    // names are equal and the variants repeat.
    std::string_view modifier;
    if (const std::size_t at = preference.find('@'); at != std::string_view::npos) {
        modifier = preference.substr(at);
        preference = preference.substr(0, at);
    }
    preference = preference.substr(0, preference.find('.'));
    const std::string_view language = preference.substr(0, preference.find('_'));
    std::vector<std::string> variants;
    for (const std::string_view name : {preference, language}) {
        if (!modifier.empty()) {
            variants.push_back(std::string(name) + std::string(modifier));
        }
        variants.emplace_back(name);
    }
    return variants;
}

// The language of `preference` that the game can show, if any.
std::optional<std::string> Usable(std::string_view preference,
                                  const std::function<bool(const std::string&)>& hasCatalogue) {
    if (preference.empty()) {
        return std::nullopt;
    }
    if (IsCLocale(preference.substr(0, preference.find('.')))) {
        return std::string(OwnLanguage); // "C" in LANGUAGE: the untranslated texts
    }
    for (const std::string& variant : Variants(preference)) {
        // The program's own language needs no catalogue, so it is settled before hasCatalogue is
        // asked.
        if (variant.substr(0, variant.find('@')) == OwnLanguage) {
            return std::string(OwnLanguage);
        }
        if (hasCatalogue(variant)) {
            return variant;
        }
    }
    return std::nullopt;
}

// An unset variable and an empty one both give "", which ChooseLanguage() passes over.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

std::string ChooseLanguage(const LocaleSettings& settings,
                           const std::function<bool(const std::string&)>& hasCatalogue) {
    const std::string& locale = !settings.lcAll.empty()        ? settings.lcAll
                                : !settings.lcMessages.empty() ? settings.lcMessages
                                                               : settings.lang;
    // Tested before LANGUAGE is looked at: with LC_ALL=C, a LANGUAGE of "fr" has no effect.
    if (IsCLocale(locale)) {
        return OwnLanguage;
    }
    std::string_view list = settings.language;
    while (!list.empty()) {
        const std::size_t end = list.find(':');
        if (const auto chosen = Usable(list.substr(0, end), hasCatalogue)) {
            return *chosen;
        }
        // The first usable entry wins. Empty entries, as in "fr::en", give nothing in Usable() and
        // are passed over.
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
    if (const auto chosen = Usable(locale, hasCatalogue)) {
        return *chosen;
    }
    // Reached when neither the list nor the locale names a language the game can show.
    return hasCatalogue("en") ? "en" : OwnLanguage;
}

LocaleSettings SettingsFromEnvironment() {
    // Filled by position, so the order here must stay that of the fields of LocaleSettings.
    return {Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")};
}
