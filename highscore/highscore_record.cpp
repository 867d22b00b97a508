// The byte layout of one highscore record.
#include "highscore/highscore_record.h"

#include <algorithm>
#include <cstdint>

#include "highscore/code_page.h"

namespace {

constexpr std::size_t NameBytes = 255;
constexpr std::size_t PointsOffset = 256;

} // namespace

HighscoreEntry DecodeHighscoreRecord(std::string_view record) {
    // Read as unsigned, since a length above 127 would turn negative where char is signed and
    // reach substr as a huge count.
    const auto nameLength = static_cast<unsigned char>(record[0]);
    std::uint32_t points = 0;
    // Counts i from 3 down to 0, most significant byte first: bytes 2C 01 00 00 give 300.
    for (std::size_t i = 4; i-- > 0;) {
        points = (points << 8) | static_cast<unsigned char>(record[PointsOffset + i]);
    }
    return {Windows1252ToUtf8(record.substr(1, nameLength)), static_cast<std::int32_t>(points)};
}

std::string EncodeHighscoreRecord(const HighscoreEntry& entry) {
    std::string name = Utf8ToWindows1252(entry.name);
    // Cut after the conversion, when one byte is one character, so no character is split and the
    // size fits the length byte.
    name.resize(std::min(name.size(), NameBytes));
    std::string record(HighscoreRecordSize, '\0');
    record[0] = static_cast<char>(name.size());
    name.copy(&record[1], name.size());
    const auto points = static_cast<std::uint32_t>(entry.points);
    for (std::size_t i = 0; i < 4; ++i) {
        record[PointsOffset + i] = static_cast<char>((points >> (8 * i)) & 0xFF);
    }
    return record;
}
