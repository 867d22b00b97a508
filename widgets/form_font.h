// The fonts the forms ask for. They name "MS Sans Serif" at a character height in pixels; on this
// system that family is substituted by the metric-close "Liberation Sans" from fonts-liberation2.
#pragma once

#include <QFont>

#include <functional>

inline constexpr char FormFontFamily[] = "MS Sans Serif";
inline constexpr char FormFontSubstitute[] = "Liberation Sans";

// Maps FormFontFamily to FormFontSubstitute for the whole program. The Application constructor
// calls it, before any form font, with `awaitFontDatabase`, which the first form font calls and
// which returns once Qt's font database, filled ahead on a thread, is ready.
void InstallFormFontSubstitution(std::function<void()> awaitFontDatabase);

// "MS Sans Serif" at a character height of `pixelHeight` pixels: the font names the substitute
// itself where "MS Sans Serif" is not installed, so it draws as through the substitution, only
// sooner. The first call warns once when the substitute is not installed either, instead of
// letting the font matcher pick any family.
QFont FormFont(int pixelHeight, bool bold);
