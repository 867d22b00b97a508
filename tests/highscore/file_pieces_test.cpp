// The pieces the highscore file is made of, each on its own: the numbers and messages of
// EInOutError and the Windows-1252 conversion with its character counting.
#include "highscore/code_page.h"
#include "highscore/einouterror.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>

namespace {

// Table-driven checks: a row holds an input and the expected output, its PrintTo overload makes a
// failure show the row's name, and INSTANTIATE_TEST_SUITE_P uses the same name as the test's
// suffix. Names must therefore be unique within a table and consist of letters, digits or
// underscores. Besides the tables, two loops run over the 256 byte values and the code points
// below 0x10000, holding the conversions against each other instead of against listed samples. The
// tests share no mutable state, so their order doesn't matter.
struct ErrnoCase {
    const char* name;
    int errnoValue;
    int expectedCode;
    const char* expectedMessage;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ErrnoCase.
void PrintTo(const ErrnoCase& row, std::ostream* out) {
    *out << row.name;
}

// The code alone doesn't settle the message: EACCES and EIO both end at 5, one with its own text,
// the other with the numbered one. The last two messages spell out 5 and 18, the values of EIO and
// EXDEV on Linux.
const ErrnoCase ErrnoCases[] = {
    {"NoSuchFile", ENOENT, 2, "Datei nicht gefunden"},
    {"NameTooLong", ENAMETOOLONG, 3, "Ungültiger Dateiname"},
    {"FolderInThePathIsAFile", ENOTDIR, 3, "Ungültiger Dateiname"},
    {"ProcessOutOfDescriptors", EMFILE, 4, "Zu viele geöffnete Dateien"},
    {"SystemOutOfDescriptors", ENFILE, 4, "Zu viele geöffnete Dateien"},
    {"PermissionBits", EACCES, 5, "Dateizugriff verweigert"},
    {"ReadOnlyFileSystem", EROFS, 5, "Dateizugriff verweigert"},
    {"NameIsAFolder", EISDIR, 5, "Dateizugriff verweigert"},
    {"DiskFull", ENOSPC, 101, "Zu wenig Speicherplatz"},
    {"QuotaExceeded", EDQUOT, 101, "Zu wenig Speicherplatz"},
    {"HardwareFaultKeepsItsNumber", EIO, EIO, "E/A-Fehler 5"},
    {"OtherFailureKeepsItsNumber", EXDEV, EXDEV, "E/A-Fehler 18"},
};

class ErrnoTest : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(ErrnoTest, MapsOntoNumberAndMessage) {
    const ErrnoCase& row = GetParam();
    const EInOutError error = EInOutError::FromErrno(row.errnoValue);
    EXPECT_EQ(error.ErrorCode(), row.expectedCode);
    EXPECT_STREQ(error.what(), row.expectedMessage);
}

INSTANTIATE_TEST_SUITE_P(Causes, ErrnoTest, ::testing::ValuesIn(ErrnoCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EInOutErrorTest, NumbersCarryTheirMessages) {
    EXPECT_STREQ(EInOutError(EInOutError::ReadBeyondEnd).what(),
                 "Versuch hinter dem Dateiende zu lesen");
    EXPECT_STREQ(EInOutError(EInOutError::AccessDenied).what(), "Dateizugriff verweigert");
    // A number without a text of its own falls back to the generic message with the number in it.
    EXPECT_STREQ(EInOutError(1234).what(), "E/A-Fehler 1234");
    EXPECT_EQ(EInOutError(1234).ErrorCode(), 1234);
}

struct EncodeCase {
    const char* name;
    // Filled from plain literals, which end at the first zero byte, so a row can't hold one; the
    // loop over the byte values covers it.
    std::string text;
    std::string bytes;
};

void PrintTo(const EncodeCase& row, std::ostream* out) {
    *out << row.name;
}

const EncodeCase EncodeCases[] = {
    {"Ascii", "Anna 42", "Anna 42"},
    {"Umlauts", "äöüÄÖÜß", "\xE4\xF6\xFC\xC4\xD6\xDC\xDF"},
    {"EuroAndQuotes", "€ „“ ‚‘ ’ ”", "\x80 \x84\x93 \x82\x91 \x92 \x94"},
    {"TheRestOfTheDifferingRange", "ƒ…†‡ˆ‰Š‹ŒŽ•–—˜™š›œžŸ",
     "\x83\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F"},
    {"Latin1ControlWithoutACharacter", "\u0080", "?"},
    {"GreekAndCyrillic", "Ωж", "??"},
    {"FourByteCharacterIsOneQuestionMark", "a😀b", "a?b"},
    {"CombiningAccentIsACharacterOfItsOwn", "e\u0301", "e?"},
    {"TruncatedSequence", "a\xC3", "a?"},
    {"StrayContinuationBytes", "\x80\xBF", "??"},
    {"OverlongSlash", "\xC0\xAF", "??"},
    {"Surrogate", "\xED\xA0\x80", "???"},
    {"BeyondUnicode", "\xF4\x90\x80\x80", "????"},
};

class EncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTest, OneBytePerCharacter) {
    EXPECT_EQ(Utf8ToWindows1252(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Texts, EncodeTest, ::testing::ValuesIn(EncodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CodePageTest, EveryByteReadsAsOneCharacterAndWritesBackUnchanged) {
    // An int counter, because an unsigned char would never reach 256 and the loop would not end.
    for (int value = 0; value < 256; ++value) {
        const std::string byte(1, static_cast<char>(value));
        const std::string text = Windows1252ToUtf8(byte);
        // The appended "x" shows that the text is exactly one character: an empty text would yield
        // "x", a longer one would be cut.
        EXPECT_EQ(Utf8Left(text + "x", 1), text) << value;
        EXPECT_EQ(Utf8ToWindows1252(text), byte) << value;
    }
    EXPECT_EQ(Windows1252ToUtf8("\x80\xE4\x9F\xFF"), "€äŸÿ");
}

// The input box refuses what Windows1252CanStore denies; anything it lets through must survive the
// file as its own byte, and anything it refuses would have become "?".
TEST(CodePageTest, CanStoreExactlyWhatKeepsItsOwnByte) {
    // Encodes independently of the code under test, up to three bytes, so only for values below
    // 0x10000. 0x20AC becomes E2 82 AC.
    const auto utf8 = [](char32_t c) {
        std::string text;
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
        return text;
    };
    int storable = 0;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        const std::string text = utf8(c);
        const std::string bytes = Utf8ToWindows1252(text);
        // The question mark is the one character whose own byte looks like the replacement, hence
        // its exemption.
        ASSERT_EQ(Windows1252CanStore(c), c == '?' || bytes != "?")
            << std::hex << static_cast<std::uint32_t>(c);
        if (Windows1252CanStore(c)) {
            ++storable;
            // Reading back the same character also rules out two storable characters sharing a
            // byte.
            EXPECT_EQ(Windows1252ToUtf8(bytes), text) << std::hex << static_cast<std::uint32_t>(c);
        }
    }
    EXPECT_EQ(storable, 256); // one character per byte
    // Checked separately, since it lies beyond the loop and needs four bytes.
    EXPECT_FALSE(Windows1252CanStore(0x1F600));
}

struct LeftCase {
    const char* name;
    std::string text;
    // In characters: 2 keeps four bytes of "äöü". A count past the end keeps the whole text.
    std::size_t count;
    std::string expected;
};

void PrintTo(const LeftCase& row, std::ostream* out) {
    *out << row.name;
}

// The literals with \xFF are split because a hex escape would swallow the following "a" and "b" as
// further digits.
const LeftCase LeftCases[] = {
    {"Ascii", "abc", 2, "ab"},
    {"ShorterTextWhole", "ab", 5, "ab"},
    {"UmlautsCountOnce", "äöü", 2, "äö"},
    {"FourByteCharacter", "a😀b", 2, "a😀"},
    {"MalformedByteCountsOnce",
     "\xFF"
     "ab",
     2,
     "\xFF"
     "a"},
    {"Nothing", "abc", 0, ""},
};

class LeftTest : public ::testing::TestWithParam<LeftCase> {};

TEST_P(LeftTest, CountsCharactersNotBytes) {
    EXPECT_EQ(Utf8Left(GetParam().text, GetParam().count), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, LeftTest, ::testing::ValuesIn(LeftCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
