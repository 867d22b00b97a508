// The pointing-hand cursor shown while a ball is selected: a Windows .cur file, 32 x 32, black
// outline and white fill, transparent elsewhere through the AND mask, hot spot at the tip of
// the index finger (7, 1).
#pragma once

#include <QString>

inline constexpr int HandHotSpotX = 7;
inline constexpr int HandHotSpotY = 1;

// Throws std::runtime_error when the file cannot be written.
void writeHandCursor(const QString& path);
