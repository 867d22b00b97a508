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

// In the order of the colour codes 1 yellow, 2 green, 3 red, 4 blue.
inline const std::array<BallColor, 4> BallColors{{
    {"kgelb", "ggelb", QColor(255, 196, 0)},
    {"kgruen", "ggruen", QColor(30, 185, 60)},
    {"krot", "grot", QColor(225, 28, 36)},
    {"kblau", "gblau", QColor(30, 95, 235)},
}};

// A size x size picture, black around the ball; the ball's edge is blended into dark shades of
// its colour rather than into black.
QImage paintBall(const QColor& color, int size);
// The same sphere on a transparent ground (premultiplied alpha), for the emblem and the icon.
QImage paintBallOverlay(const QColor& color, int size);
