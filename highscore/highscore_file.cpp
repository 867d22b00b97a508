// The reading and writing of the five places, record by record.
#include "highscore/highscore_file.h"

#include "highscore/highscore_record.h"
#include "highscore/record_file.h"
#include "language/translation.h"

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
        table.Place(rank) = DecodeHighscoreRecord(file.ReadRecord(HighscoreRecordSize));
        ++rank;
    } while (rank <= HighscoreTable::PlaceCount && !file.AtEnd());
    file.Close();
}

void WriteHighscoreTable(const HighscoreTable& table) {
    std::string records;
    for (const HighscoreEntry& entry : table.places) {
        records += EncodeHighscoreRecord(entry);
    }
    RecordFile::Rewrite(HighscoreFileName, records);
}

void CheckScore(HighscoreTable& table, std::int32_t points,
                const std::function<std::string()>& askName) {
    if (points <= 0) {
        return;
    }
    ReadHighscoreTable(table);
    const int rank = HighscoreRank(table, points);
    if (rank == 0) {
        return;
    }
    EnterHighscore(table, rank, {askName(), points});
    WriteHighscoreTable(table);
}
