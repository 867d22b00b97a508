// The five best scores with their players' names, and the file "Highscore.rdz" in the working
// directory that keeps them between runs. Knows no window: it asks through a GameView.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/game_view.h"

inline constexpr const char* HighscoreFileName = "Highscore.rdz";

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

// Every function below that touches the file may throw EInOutError (platform/einouterror.h) and
// catches none.

// At start-up: writes five places "leer"/0 when no file exists; an existing file is left alone.
void EnsureHighscoreFile(HighscoreTable& table);
// Fills places 1, 2, ... from the file's records; places after the last record keep their contents.
void ReadHighscoreTable(HighscoreTable& table);
// Makes the file (or what a symbolic link of that name points to) hold the five places of the
// table; a failed write leaves the old content, unless the file had to be rewritten in place.
void WriteHighscoreTable(const HighscoreTable& table);
// Ranks a finished game: may ask for a name through `view` and rewrite the file.
void CheckScore(HighscoreTable& table, GameView& view, std::int32_t points);
