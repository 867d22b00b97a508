// The catalogue reader on its own, without Qt or files: plural rules as catalogues write them, and
// .mo files made here byte by byte in either byte order (and broken ones).
#include "language/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct RuleCase {
    const char* name;
    const char* header;
    std::vector<std::pair<unsigned long, int>> forms; // n -> form
};

// A comparison counts as 0 or 1 and so serves directly as a form's index. In the Polish rule 22
// gives 1, as its last digit is 2 and 22 % 100 is at least 20; 12 and 112 both leave 12, which
// fails both bounds, and give 2.
const RuleCase RuleCases[] = {
    {"Germanic", "nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}}},
    {"FrenchZeroIsSingular", "nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},
    {"OneForm", "nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},
    {"Polish",
     "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
     {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {14, 2}, {22, 1}, {25, 2}, {112, 2}, {1022, 1}}},
    {"Russian",
     "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
     "n%100>=20) ? 1 : 2);",
     {{1, 0}, {11, 2}, {21, 0}, {3, 1}, {13, 2}}},
    {"Irish",
     "nplurals=5; plural=n==1 ? 0 : n==2 ? 1 : (n>2 && n<7) ? 2 :(n>6 && n<11) ? 3 : 4;",
     {{1, 0}, {2, 1}, {5, 2}, {8, 3}, {20, 4}}},
    {"Negation", "nplurals=2; plural=!(n == 1);", {{1, 0}, {3, 1}}},
    {"DivisionByZero", "nplurals=2; plural=n / 0;", {{5, 0}}}, // no crash on a division by zero
};

class PluralRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PluralRuleTest, GivesEachNumberItsForm) {
    const auto rule = PluralRule::Parse(GetParam().header);
    // Stops the test here, because reading the empty optional below would be undefined.
    ASSERT_TRUE(rule.has_value()) << GetParam().header;
    for (const auto& [n, form] : GetParam().forms) {
        EXPECT_EQ(rule->FormFor(n), form) << "n = " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PluralRuleTest, ::testing::ValuesIn(RuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PluralRule, RefusesWhatIsNoRule) {
    // One fault each: nothing at all, no nplurals, no plural, zero forms, an open parenthesis, an
    // operator without its right side, a condition without its colon, and a variable other than n.
    for (const char* header : {"", "plural=(n != 1);", "nplurals=2;", "nplurals=0; plural=0;",
                               "nplurals=2; plural=(n != 1;", "nplurals=2; plural=n +;",
                               "nplurals=2; plural=n ? 1;", "nplurals=2; plural=m;"}) {
        EXPECT_FALSE(PluralRule::Parse(header).has_value()) << header;
    }
}

std::string Repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Each of the parser's ways of going deeper, too deep for any language and deep enough to run out
// of stack without a bound; the same shapes at a real rule's depth still parse.
struct NestingCase {
    const char* name;
    std::string expression;
    unsigned long n;
    int form; // of the shallow variant
};

// The number for each shape keeps the result independent of the depth. The count of negations is
// doubled to stay even, so they cancel out and 2 != 1 remains 1. The chain uses 0, because a
// larger n would wrap below zero in unsigned arithmetic.
std::vector<NestingCase> NestingCases(int depth) {
    return {
        {"Parentheses", Repeated("(", depth) + "n != 1" + Repeated(")", depth), 2, 1},
        {"Negations", Repeated("!", 2 * depth) + "(n != 1)", 2, 1},
        {"Ternaries", Repeated("n == 0 ? 0 : ", depth) + "1", 0, 0},
        {"Chain", "n" + Repeated(" - n", depth), 0, 0},
    };
}

TEST(PluralRule, RefusesRulesNestedTooDeeply) {
    // Only the refusal matters at this depth; the expected form is compared in the shallow round,
    // where depth 20 means 20 parentheses but 40 negations.
    for (const NestingCase& nesting : NestingCases(100000)) {
        EXPECT_FALSE(PluralRule::Parse("nplurals=2; plural=" + nesting.expression + ";"))
            << nesting.name;
    }
    for (const NestingCase& nesting : NestingCases(20)) {
        const auto rule = PluralRule::Parse("nplurals=2; plural=" + nesting.expression + ";");
        ASSERT_TRUE(rule.has_value()) << nesting.name;
        EXPECT_EQ(rule->FormFor(nesting.n), nesting.form) << nesting.name;
    }
}

// A .mo file of the given (message, translation) pairs, sorted as msgfmt sorts them, without a
// hash table; `bigEndian` writes it as a big-endian machine would.
std::string MoFile(std::vector<std::pair<std::string, std::string>> messages, bool bigEndian) {
    // Readers may look messages up by binary search, so the originals must be in byte order; the
    // header, whose original is empty, comes first.
    std::sort(messages.begin(), messages.end());
    std::string file;
    const auto word = [&file, bigEndian](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            // The value 28 becomes the bytes 00 00 00 1C with shifts 24, 16, 8, 0, and 1C 00 00 00
            // with shifts 0, 8, 16, 24.
            const int shift = bigEndian ? 24 - 8 * i : 8 * i;
            file += static_cast<char>((value >> shift) & 0xFF);
        }
    };
    const auto count = static_cast<std::uint32_t>(messages.size());
    // The seven words written below take 28 bytes, and the table of originals follows them
    // directly.
    const std::uint32_t originals = 28;
    // A table entry is two words, length and position, hence 8 bytes a message. Three messages put
    // the translations at 52 and the first string at 76.
    const std::uint32_t translations = originals + 8 * count;
    std::uint32_t offset = translations + 8 * count;
    // A reader tells the byte order from this first word, so it goes through the same lambda as
    // the rest.
    word(0x950412de);
    word(0);
    word(count);
    word(originals);
    word(translations);
    word(0);
    word(offset);
    std::string strings;
    // The entries go straight into the file while the strings gather separately, so the string's
    // place is the fixed start plus what has been gathered so far. Originals have to come first,
    // as their table does.
    for (const bool translated : {false, true}) {
        for (const auto& [message, translation] : messages) {
            const std::string& text = translated ? translation : message;
            // The length leaves out the closing NUL but counts those between plural forms: the
            // pair of "%s Punkte" is 9 + 1 + 9 = 19 bytes.
            word(static_cast<std::uint32_t>(text.size()));
            word(offset + static_cast<std::uint32_t>(strings.size()));
            strings += text;
            strings += '\0';
        }
    }
    return file + strings;
}

const std::string PolishHeader =
    "Content-Type: text/plain; charset=UTF-8\n"
    "Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
    "n%100>=20) ? 1 : 2);\n";

// The parameter is MoFile's bigEndian.
class CatalogueTest : public ::testing::TestWithParam<bool> {};

TEST_P(CatalogueTest, FindsTextsAndPluralFormsInEitherByteOrder) {
    using namespace std::string_literals;
    // The s suffix keeps the NULs between the plural forms; a plain literal would end at the first
    // one. The original has two forms and the translation three, as the Polish header announces.
    const auto catalogue =
        Catalogue::Parse(MoFile({{"", PolishHeader},
                                 {"&Spiel", "&Gra"},
                                 {"%s Punkte\0%s Punkte"s, "%s punkt\0%s punkty\0%s punktów"s}},
                                GetParam()));
    ASSERT_TRUE(catalogue.has_value());
    EXPECT_STREQ(catalogue->Find("&Spiel"), "&Gra");
    // A missing text gives a null pointer, not the text asked for.
    EXPECT_EQ(catalogue->Find("&Neu"), nullptr);
    // The singular alone is the key, though the file stores it together with the plural. The
    // header's rule gives form 0 for 1, form 1 for 22 and form 2 for 25.
    EXPECT_STREQ(catalogue->FindPlural("%s Punkte", 1), "%s punkt");
    EXPECT_STREQ(catalogue->FindPlural("%s Punkte", 22), "%s punkty");
    EXPECT_STREQ(catalogue->FindPlural("%s Punkte", 25), "%s punktów");
    EXPECT_EQ(catalogue->FindPlural("%s Züge", 2), nullptr);
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, CatalogueTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Big" : "Little"; });

TEST(Catalogue, RefusesBrokenFilesAndOtherCharacterSets) {
    const std::string good = MoFile({{"", PolishHeader}, {"&Spiel", "&Gra"}}, false);
    // Shows that the undamaged file is accepted, so the shortened copy below is refused for its
    // missing bytes.
    ASSERT_TRUE(Catalogue::Parse(good).has_value());
    EXPECT_FALSE(Catalogue::Parse("").has_value());
    // At 35 bytes this is longer than the 28-byte header, so its length alone is no reason to
    // refuse it.
    EXPECT_FALSE(Catalogue::Parse("not a catalogue at all, long enough").has_value());
    // Six bytes take away "&Gra", its NUL and the NUL of the header's translation before it, so
    // the last table entry points past the end.
    EXPECT_FALSE(Catalogue::Parse(good.substr(0, good.size() - 6)).has_value()) << "cut short";
    EXPECT_FALSE(Catalogue::Parse(MoFile({{"", "Content-Type: text/plain; charset=ISO-8859-2\n"},
                                          {"&Spiel", "&Gra"}},
                                         false))
                     .has_value());
}

// A hostile catalogue's rule is refused like any broken one: the texts stay, with the German rule.
TEST(Catalogue, TakesTheGermanRuleForARuleNestedTooDeeply) {
    using namespace std::string_literals;
    // Read as a rule, this would give form 2 for every number, which sets it apart from the German
    // rule's 0 and 1.
    const std::string header = "Content-Type: text/plain; charset=UTF-8\n"
                               "Plural-Forms: nplurals=3; plural=" +
                               Repeated("(", 100000) + "2" + Repeated(")", 100000) + ";\n";
    const auto catalogue = Catalogue::Parse(MoFile(
        {{"", header}, {"%s Punkte\0%s Punkte"s, "%s punkt\0%s punkty\0%s punktów"s}}, false));
    ASSERT_TRUE(catalogue.has_value());
    EXPECT_STREQ(catalogue->FindPlural("%s Punkte", 1), "%s punkt");
    // Form 1 comes from n != 1; both the Polish rule and the nested constant would give "%s
    // punktów" for 5.
    EXPECT_STREQ(catalogue->FindPlural("%s Punkte", 5), "%s punkty");
}

} // namespace
