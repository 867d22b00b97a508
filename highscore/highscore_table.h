// The five best scores with their players' names, and where a finished game's points belong among
// them. Pure values: the file that keeps them lives in highscore_file.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct HighscoreEntry {
    std::string name; // UTF-8, at most 255 characters; stored as Windows-1252
    std::int32_t points = 0;
    bool operator==(const HighscoreEntry&) const = default;
};

// Places 1 to 5, place 1 the best. The program holds exactly one, shared by the game rules and the
// highscore dialog; nothing sorts it.
struct HighscoreTable {
    static constexpr int PlaceCount = 5;

    std::array<HighscoreEntry, PlaceCount> places;

    HighscoreEntry& Place(int rank) { return places[static_cast<std::size_t>(rank - 1)]; }
    const HighscoreEntry& Place(int rank) const {
        return places[static_cast<std::size_t>(rank - 1)];
    }
};

// The place, 1 to PlaceCount, that `points` take in `table`, or 0 when they take none: points of
// zero or less never enter, and a tie goes above the entry already there. The table is taken in the
// order it has, sorted or not.
int HighscoreRank(const HighscoreTable& table, std::int32_t points);

// Puts `entry` at `rank` (1 to PlaceCount); the places from there on move one down, the last one
// drops out.
void EnterHighscore(HighscoreTable& table, int rank, HighscoreEntry entry);
