// Windows-1252 differs from Latin-1 (the first 256 Unicode code points) only in the bytes 0x80 to
// 0x9F, where it places 27 typographic characters; one small table covers the difference.
#include "highscore/code_page.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Bytes 0x80 to 0x9F. The five unassigned bytes keep their Latin-1 control character so that any
// byte read from a file is written back unchanged.
constexpr std::array<char32_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

constexpr char32_t Malformed = 0xFFFD;

struct DecodedCharacter {
    char32_t codePoint;
    std::size_t length; // bytes taken from the text, at least 1
};

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes the character at `pos`; overlong forms, surrogates and values past U+10FFFF are
// malformed and take one byte.
DecodedCharacter DecodeAt(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return {Malformed, 1};
    }
    if (pos + length > text.size()) {
        return {Malformed, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(byte(i))) {
            return {Malformed, 1};
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return {Malformed, 1};
    }
    return {codePoint, length};
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    const auto put = [&](char32_t value) { out.push_back(static_cast<char>(value)); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else {
        // Only the Basic Multilingual Plane occurs: the text comes from Windows-1252.
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

std::optional<char> EncodeCharacter(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<char>(codePoint);
    }
    const auto* found = std::find(HighControlRange.begin(), HighControlRange.end(), codePoint);
    if (found != HighControlRange.end()) {
        return static_cast<char>(0x80 + (found - HighControlRange.begin()));
    }
    return std::nullopt;
}

} // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const bool differsFromLatin1 = byte >= 0x80 && byte <= 0x9F;
        AppendUtf8(text, differsFromLatin1 ? HighControlRange[byte - 0x80] : char32_t{byte});
    }
    return text;
}

std::string Utf8ToWindows1252(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const DecodedCharacter decoded = DecodeAt(text, pos);
        bytes.push_back(EncodeCharacter(decoded.codePoint).value_or('?'));
        pos += decoded.length;
    }
    return bytes;
}

bool Windows1252CanStore(char32_t character) {
    return EncodeCharacter(character).has_value();
}

std::string Utf8Left(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t taken = 0; taken < count && pos < text.size(); ++taken) {
        pos += DecodeAt(text, pos).length;
    }
    return std::string(text.substr(0, pos));
}
