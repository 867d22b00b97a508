// The language rule's one table: the settings of a player's session, the catalogues there are,
// and the language the game then shows. The rows with the build's catalogues are also played
// through the game's start-up with the real files (language_test.cpp); the others, with a made-up
// set that has a country's and a modifier's catalogue or with none at all, reach the rule alone
// (language_choice_test.cpp).
#pragma once

// The catalogues a row chooses among.
enum class Catalogues {
    Build,  // the build's own, po/LINGUAS
    MadeUp, // en, fr, pt_BR and sr@latin
    None,
};

// One session's locale variables (nullptr: unset) and the language code the rule gives.
struct RuleRow {
    const char* name;
    Catalogues catalogues;
    const char* lcAll;
    const char* language; // LANGUAGE
    const char* lang;
    const char* lcMessages;
    const char* expected;
};

// German under "C", "POSIX" and German locales, whatever catalogues there are; LANGUAGE first,
// then the locale's own language, then English; the locales as written, installed or not (only
// de_DE, en_US and fr_FR are for the start-up tests).
inline constexpr RuleRow RuleRows[] = {
    {"C", Catalogues::Build, "C", nullptr, nullptr, nullptr, "de"},
    {"CIgnoresLanguage", Catalogues::Build, "C", "fr", nullptr, nullptr, "de"},
    {"PosixIgnoresLanguage", Catalogues::Build, "POSIX", "en", nullptr, nullptr, "de"},
    {"NoLocaleAtAll", Catalogues::Build, nullptr, "en", nullptr, nullptr, "de"},
    {"CUtf8", Catalogues::Build, "C.UTF-8", nullptr, nullptr, nullptr, "de"},
    {"CUtf8WithLanguageEnglish", Catalogues::Build, "C.UTF-8", "en", nullptr, nullptr, "en"},
    {"German", Catalogues::Build, "de_DE.UTF-8", nullptr, nullptr, nullptr, "de"},
    {"GermanOfAustriaNotInstalled", Catalogues::Build, nullptr, nullptr, "de_AT.UTF-8", nullptr,
     "de"},
    {"GermanWithLanguageEnglish", Catalogues::Build, "de_DE.UTF-8", "en", nullptr, nullptr, "en"},
    {"GermanWithLanguageWithoutCatalogue", Catalogues::Build, nullptr, "ja", "de_DE.UTF-8", nullptr,
     "de"},
    {"GermanWithLanguagesWithoutCatalogue", Catalogues::Build, nullptr, "ja:ko_KR:zh",
     "de_DE.UTF-8", nullptr, "de"},
    {"GermanWithLanguageFrench", Catalogues::Build, "de_DE.UTF-8", "fr", nullptr, nullptr, "fr"},
    {"English", Catalogues::Build, "en_US.UTF-8", nullptr, nullptr, nullptr, "en"},
    {"EnglishOfBritainNotInstalled", Catalogues::Build, nullptr, nullptr, "en_GB.UTF-8", nullptr,
     "en"},
    {"SpanishNotInstalledWithLanguageEnglishOfBritain", Catalogues::Build, nullptr, "en_GB",
     "es_ES.UTF-8", nullptr, "en"},
    {"EnglishWithLanguageGerman", Catalogues::Build, "en_US.UTF-8", "de", nullptr, nullptr, "de"},
    {"EnglishWithLanguageJapaneseThenAustrian", Catalogues::Build, "en_US.UTF-8", "ja:de_AT",
     nullptr, nullptr, "de"},
    {"JapaneseWithoutCatalogue", Catalogues::Build, nullptr, nullptr, "ja_JP.UTF-8", nullptr, "en"},
    {"JapaneseWithLanguageWithoutCatalogue", Catalogues::Build, nullptr, "ko", "ja_JP.UTF-8",
     nullptr, "en"},
    {"LanguageWithoutCatalogueThenLangFrench", Catalogues::Build, nullptr, "ja", "fr_FR.UTF-8",
     nullptr, "fr"},
    {"French", Catalogues::Build, "fr_FR.UTF-8", nullptr, nullptr, nullptr, "fr"},
    {"FrenchOfCanadaNotInstalled", Catalogues::Build, nullptr, nullptr, "fr_CA.UTF-8", nullptr,
     "fr"},
    {"SpanishNotInstalled", Catalogues::Build, nullptr, nullptr, "es_ES.UTF-8", nullptr, "es"},
    {"ItalianNotInstalled", Catalogues::Build, nullptr, nullptr, "it_IT.UTF-8", nullptr, "it"},
    {"DutchNotInstalled", Catalogues::Build, nullptr, nullptr, "nl_NL.UTF-8", nullptr, "nl"},
    {"FlemishNotInstalled", Catalogues::Build, nullptr, nullptr, "nl_BE.UTF-8@euro", nullptr, "nl"},
    {"PolishNotInstalled", Catalogues::Build, nullptr, nullptr, "pl_PL.UTF-8", nullptr, "pl"},
    {"PolishInLatin2", Catalogues::Build, nullptr, nullptr, "pl_PL.ISO-8859-2", nullptr, "pl"},
    {"EnglishWithLanguageItalian", Catalogues::Build, "en_US.UTF-8", "it", nullptr, nullptr, "it"},
    {"EnglishWithLanguagePolishOfPoland", Catalogues::Build, "en_US.UTF-8", "pl_PL", nullptr,
     nullptr, "pl"},
    {"LangEnglishMessagesGerman", Catalogues::Build, nullptr, nullptr, "en_US.UTF-8", "de_DE.UTF-8",
     "de"},
    {"LangGermanMessagesEnglish", Catalogues::Build, nullptr, nullptr, "de_DE.UTF-8", "en_US.UTF-8",
     "en"},
    {"LangGermanMessagesDutchNotInstalled", Catalogues::Build, nullptr, nullptr, "de_DE.UTF-8",
     "nl_NL.UTF-8", "nl"},
    {"AllBeforeMessages", Catalogues::Build, "es_ES.UTF-8", nullptr, nullptr, "de_DE.UTF-8", "es"},
    {"LanguageCMeansGerman", Catalogues::Build, "fr_FR.UTF-8", "C", nullptr, nullptr, "de"},
    {"NothingSet", Catalogues::MadeUp, nullptr, nullptr, nullptr, nullptr, "de"},
    {"CWhateverTheCatalogues", Catalogues::MadeUp, "C", nullptr, nullptr, nullptr, "de"},
    {"PosixLangIgnoresLanguage", Catalogues::MadeUp, nullptr, "fr", "POSIX", nullptr, "de"},
    {"CUtf8HonoursLanguage", Catalogues::MadeUp, "C.UTF-8", "fr", nullptr, nullptr, "fr"},
    {"CountryFallsBackToLanguage", Catalogues::MadeUp, nullptr, nullptr, "fr_CA.UTF-8", nullptr,
     "fr"},
    {"CountryCatalogueFirst", Catalogues::MadeUp, nullptr, nullptr, "pt_BR.UTF-8", nullptr,
     "pt_BR"},
    {"NoCountryCatalogueForPortugal", Catalogues::MadeUp, nullptr, nullptr, "pt_PT.UTF-8", nullptr,
     "en"},
    {"ModifierKept", Catalogues::MadeUp, nullptr, nullptr, "sr_RS.UTF-8@latin", nullptr,
     "sr@latin"},
    {"LanguageListInOrder", Catalogues::MadeUp, nullptr, "ja:fr:en", "de_DE.UTF-8", nullptr, "fr"},
    {"GermanInTheListStops", Catalogues::MadeUp, nullptr, "ja:de:fr", "en_US.UTF-8", nullptr, "de"},
    {"ListWithoutCataloguesThenLocale", Catalogues::MadeUp, nullptr, "ja:ko", "de_AT.UTF-8",
     nullptr, "de"},
    {"EmptyEntriesSkipped", Catalogues::MadeUp, nullptr, "::fr", "en_US.UTF-8", nullptr, "fr"},
    {"AllThenMessagesThenLang", Catalogues::MadeUp, nullptr, nullptr, "de_DE.UTF-8", "fr_FR.UTF-8",
     "fr"},
    {"GermanAllBeforeMessages", Catalogues::MadeUp, "de_DE.UTF-8", nullptr, nullptr, "fr_FR.UTF-8",
     "de"},
    {"UnknownLocaleGivesEnglish", Catalogues::MadeUp, nullptr, nullptr, "ja_JP.UTF-8", nullptr,
     "en"},
    {"WithoutEnglishTheProgramsOwnTexts", Catalogues::None, nullptr, nullptr, "ja_JP.UTF-8",
     nullptr, "de"},
};
