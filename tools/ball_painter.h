// The glass balls: a lit, shaded sphere of one colour on pure black. Black is the colour the
// main window leaves out when it draws a ball, so every pixel of the ball itself stays off black.
#pragma once

#include <QColor>
#include <QImage>

#include <array>

struct BallColor {
    const char* smallName; // picture of the 25 x 25 ball
    const char* largeName; // picture of the 50 x 50 target ball
    QColor color;
};

// In the order of the colour codes 1 yellow, 2 green, 3 red, 4 blue. Chosen apart in lightness
// as well as in hue, so that players who confuse red and green, or blue and green, still tell
// every pair apart: a light lemon yellow, a light emerald green, a deep red and a deep blue.
inline const std::array<BallColor, 4> BallColors{{
    {"kgelb", "ggelb", QColor(255, 240, 0)},
    {"kgruen", "ggruen", QColor(27, 255, 171)},
    {"krot", "grot", QColor(236, 3, 0)},
    {"kblau", "gblau", QColor(30, 95, 235)},
}};

// A size x size picture, black around the ball; the ball's edge is blended into dark shades of
// its colour rather than into black.
QImage paintBall(const QColor& color, int size);
// The same sphere on a transparent ground (premultiplied alpha), its edge faded by how much of
// each pixel it covers: for the emblem and the icon, and at scale 2 the ball pictures for
// high-density screens, whose edge blends into the board wherever they lie.
QImage paintBallOverlay(const QColor& color, int size, int scale = 1);
