// The highscore file's record layout, the reading and writing of the five places, and the ranking
// of a finished game. Names cross into Windows-1252 only here, at the record's edge.
#include "highscore/highscore_table.h"

#include "platform/code_page.h"
#include "platform/record_file.h"
#include "platform/translation.h"

#include <algorithm>
#include <string_view>

namespace {

// One record: a length byte, 255 name bytes, the points as a little-endian 32-bit integer.
constexpr std::size_t RecordSize = 260;
constexpr std::size_t NameBytes = 255;
constexpr std::size_t PointsOffset = 256;
constexpr std::size_t MaxNameCharacters = 255;
constexpr std::size_t MaxQuestionCharacters = 255;

// The bytes after the name's length are ignored, whatever they hold.
HighscoreEntry DecodeRecord(std::string_view record) {
    const auto nameLength = static_cast<unsigned char>(record[0]);
    std::uint32_t points = 0;
    for (std::size_t i = 4; i-- > 0;) {
        points = (points << 8) | static_cast<unsigned char>(record[PointsOffset + i]);
    }
    return {Windows1252ToUtf8(record.substr(1, nameLength)), static_cast<std::int32_t>(points)};
}

// Zeros after the name. A name longer than the record holds, which only a caller that filled the
// table itself can give, is cut to what the length byte can count.
std::string EncodeRecord(const HighscoreEntry& entry) {
    std::string name = Utf8ToWindows1252(entry.name);
    name.resize(std::min(name.size(), NameBytes));
    std::string record(RecordSize, '\0');
    record[0] = static_cast<char>(name.size());
    name.copy(&record[1], name.size());
    const auto points = static_cast<std::uint32_t>(entry.points);
    for (std::size_t i = 0; i < 4; ++i) {
        record[PointsOffset + i] = static_cast<char>((points >> (8 * i)) & 0xFF);
    }
    return record;
}

// Asks until the player confirms; cancelling the input box gives the empty default, which may be
// confirmed like any other name. The question shows the name as the file will keep it, so a
// character the code page lacks shows as the "?" that will be stored.
std::string AskForName(GameView& view) {
    for (;;) {
        const std::string name = Windows1252ToUtf8(Utf8ToWindows1252(
            Utf8Left(view.AskText(Tr("Highscoreeintrag"), Tr("Bitte Name angeben"), ""),
                     MaxNameCharacters)));
        const std::string question = Utf8Left(
            // TRANSLATORS: %s is the name the player entered, as the highscore file will keep it.
            FillIn(Tr("\"%s\" übernehmen?"), name), MaxQuestionCharacters);
        if (view.AskYesNo(DialogKind::Confirmation, question)) {
            return name;
        }
    }
}

} // namespace

void EnsureHighscoreFile(HighscoreTable& table) {
    if (RecordFile::Exists(HighscoreFileName)) {
        return;
    }
    // TRANSLATORS: the name of each of the five places of a new highscore list. It is stored in
    // the file, which keeps one Windows-1252 byte per character.
    table.places.fill(HighscoreEntry{Tr("leer"), 0});
    WriteHighscoreTable(table);
}

void ReadHighscoreTable(HighscoreTable& table) {
    RecordFile file = RecordFile::OpenExisting(HighscoreFileName);
    // The end test follows each read, so an empty file fails at its first read.
    int rank = 1;
    do {
        table.Place(rank) = DecodeRecord(file.ReadRecord(RecordSize));
        ++rank;
    } while (rank <= HighscoreTable::PlaceCount && !file.AtEnd());
    file.Close();
}

void WriteHighscoreTable(const HighscoreTable& table) {
    std::string records;
    for (const HighscoreEntry& entry : table.places) {
        records += EncodeRecord(entry);
    }
    RecordFile::Rewrite(HighscoreFileName, records);
}

void CheckScore(HighscoreTable& table, GameView& view, std::int32_t points) {
    if (points <= 0) {
        return;
    }
    ReadHighscoreTable(table);
    // A tie goes above the entry already there.
    int rank = 1;
    while (rank <= HighscoreTable::PlaceCount && table.Place(rank).points > points) {
        ++rank;
    }
    if (rank > HighscoreTable::PlaceCount) {
        return;
    }
    const std::string name = AskForName(view);
    for (int moved = HighscoreTable::PlaceCount - 1; moved >= rank; --moved) {
        table.Place(moved + 1) = table.Place(moved);
    }
    table.Place(rank) = {name, points};
    WriteHighscoreTable(table);
}
