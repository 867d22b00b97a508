// The highscore dialog's background, 441 x 345: a light wooden board on black with the title
// "Highscore" in dark brown, two blank tabs for the "OK" buttons, five black slots for the
// names and points, and numbered tabs 1 to 5 beside the slots.
#pragma once

#include <QImage>
#include <QRect>

#include <array>

// The five slots in rank order; the dialog draws its red labels inside them.
inline constexpr std::array<QRect, 5> HighscoreSlots{{
    QRect(QPoint(87, 84), QPoint(348, 115)),
    QRect(QPoint(89, 135), QPoint(351, 168)),
    QRect(QPoint(89, 187), QPoint(350, 220)),
    QRect(QPoint(91, 240), QPoint(352, 271)),
    QRect(QPoint(91, 292), QPoint(352, 322)),
}};

// 441 x 345 logical pixels at `scale` device pixels each.
QImage paintHighscore(int scale = 1);
