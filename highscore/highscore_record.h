// One place of the highscore file as its 260 bytes: a length byte, 255 name bytes in Windows-1252,
// the points as a little-endian 32-bit integer. Names cross into Windows-1252 only here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "highscore/highscore_table.h"

inline constexpr std::size_t HighscoreRecordSize = 260;

// `record` must hold HighscoreRecordSize bytes; any such bytes decode. The bytes after the name's
// length are ignored, whatever they hold.
HighscoreEntry DecodeHighscoreRecord(std::string_view record);

// Zeros after the name. A name longer than the record holds, which only a caller that filled the
// table itself can give, is cut to what the length byte can count.
std::string EncodeHighscoreRecord(const HighscoreEntry& entry);
