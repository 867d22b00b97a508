// The pointing-hand cursor shown while a ball is selected: a Windows .cur file, 32 x 32, black
// outline and white fill, transparent elsewhere through the AND mask, hot spot at the tip of
// the index finger (7, 1).
#pragma once

#include <QImage>
#include <QString>

inline constexpr int HandHotSpotX = 7;
inline constexpr int HandHotSpotY = 1;

// Throws std::runtime_error when the file cannot be written.
void writeHandCursor(const QString& path);
// The same hand for high-density screens: drawn from outlines at `scale` device pixels per pixel
// of the 32 x 32 grid, one true-colour image with alpha, the hot spot scaled with it.
void writeDenseHandCursor(const QString& path, int scale);
// The outline hand as a canvas of that density.
QImage paintHandOutlines(int scale);
