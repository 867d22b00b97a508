// The language rule on its own, without Qt or files: every row of the rule's table against the
// catalogues it names, the build's as po/LINGUAS lists them or a made-up set.
#include "language/language_choice.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "tests/language/language_rule_rows.h"

namespace {

std::set<std::string> CatalogueSet(Catalogues catalogues) {
    switch (catalogues) {
    case Catalogues::Build: {
        std::set<std::string> languages;
        std::istringstream list(RONDARA_LANGUAGES);
        for (std::string language; std::getline(list, language, ',');) {
            languages.insert(language);
        }
        return languages;
    }
    case Catalogues::MadeUp:
        return {"en", "fr", "pt_BR", "sr@latin"};
    case Catalogues::None:
        return {};
    }
    return {};
}

class LanguageChoice : public ::testing::TestWithParam<RuleRow> {};

TEST_P(LanguageChoice, PicksTheLanguage) {
    const RuleRow& row = GetParam();
    const auto text = [](const char* value) { return std::string(value != nullptr ? value : ""); };
    const std::set<std::string> catalogues = CatalogueSet(row.catalogues);
    EXPECT_EQ(
        ChooseLanguage(
            {text(row.language), text(row.lcAll), text(row.lcMessages), text(row.lang)},
            [&catalogues](const std::string& language) { return catalogues.count(language) != 0; }),
        row.expected);
}

INSTANTIATE_TEST_SUITE_P(Settings, LanguageChoice, ::testing::ValuesIn(RuleRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
