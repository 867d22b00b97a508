// Where the main window lays its 24 ball images, the two arrow buttons and the three counters
// over the board picture. The board painter computes every frame from these rectangles, and the
// preview lays the ball pictures over them exactly as the window will.
#pragma once

#include <QPointF>
#include <QRect>

#include <array>

enum class CellRole { Ring, Inner, Tip, Marker, Target };

struct BallPlace {
    const char* name; // the image's name in the main window
    CellRole role;
    int arm; // 1 up, 2 right, 3 down, 4 left; for a target the arm it follows clockwise
    int left;
    int top;
    int size; // 25 for the small balls, 50 for the targets

    QRect rect() const { return {left, top, size, size}; }
    QPointF centre() const { return {left + size / 2.0, top + size / 2.0}; }
};

inline constexpr std::array<BallPlace, 24> BallPlaces{{
    {"s1", CellRole::Ring, 1, 330, 208, 25},    {"s2", CellRole::Ring, 2, 354, 234, 25},
    {"s4", CellRole::Ring, 4, 308, 234, 25},    {"s3", CellRole::Ring, 3, 330, 256, 25},
    {"i11", CellRole::Inner, 1, 331, 150, 25},  {"i31", CellRole::Inner, 3, 331, 316, 25},
    {"i41", CellRole::Inner, 4, 246, 234, 25},  {"i21", CellRole::Inner, 2, 416, 233, 25},
    {"i13", CellRole::Tip, 1, 378, 61, 25},     {"i12", CellRole::Tip, 1, 284, 61, 25},
    {"i33", CellRole::Tip, 3, 284, 404, 25},    {"i32", CellRole::Tip, 3, 378, 404, 25},
    {"i42", CellRole::Tip, 4, 160, 280, 25},    {"i43", CellRole::Tip, 4, 158, 186, 25},
    {"i23", CellRole::Tip, 2, 504, 280, 25},    {"i22", CellRole::Tip, 2, 504, 186, 25},
    {"z1", CellRole::Target, 1, 438, 102, 50},  {"z4", CellRole::Target, 4, 198, 102, 50},
    {"z3", CellRole::Target, 3, 198, 340, 50},  {"z2", CellRole::Target, 2, 438, 340, 50},
    {"mz1", CellRole::Marker, 1, 330, 104, 25}, {"mz2", CellRole::Marker, 2, 460, 234, 25},
    {"mz4", CellRole::Marker, 4, 200, 234, 25}, {"mz3", CellRole::Marker, 3, 330, 360, 25},
}};

inline constexpr int BoardWidth = 663;
inline constexpr int BoardHeight = 485;

// The two arrow buttons (33 x 33) and the strip of the three counters with their labels.
inline constexpr QRect TurnRightButton{384, 160, 33, 33};
inline constexpr QRect TurnLeftButton{272, 160, 33, 33};
inline constexpr QRect CounterStrip{552, 8, 97, 161};
inline constexpr std::array<int, 3> CounterLabelTops{8, 64, 120};
inline constexpr std::array<int, 3> CounterPanelTops{24, 80, 136};
// The logo picture and the caption line that shows through its black top rows.
inline constexpr QRect LogoRect{0, 408, 200, 73};

const BallPlace& ballPlace(const char* name);
