// The file "Highscore.rdz" in the working directory that keeps the five places between runs, and
// the ranking of a finished game against it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "highscore/highscore_table.h"

inline constexpr const char* HighscoreFileName = "Highscore.rdz";

// Every function below may throw EInOutError (highscore/einouterror.h) and catches none.

// At start-up: writes five places "leer"/0 when no file exists; an existing file is left alone.
void EnsureHighscoreFile(HighscoreTable& table);
// Fills places 1, 2, ... from the file's records; places after the last record keep their contents.
void ReadHighscoreTable(HighscoreTable& table);
// Makes the file (or what a symbolic link of that name points to) hold the five places of the
// table; a failed write leaves the old content, unless the file had to be rewritten in place.
void WriteHighscoreTable(const HighscoreTable& table);
// Ranks a finished game: reads the file, and where the points earn a place, calls `askName` for
// the player's name (UTF-8), enters it and rewrites the file. Points of zero or less touch no file.
void CheckScore(HighscoreTable& table, std::int32_t points,
                const std::function<std::string()>& askName);
