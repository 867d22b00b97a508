// The state of one puzzle and the pure operations on it: dealing, the neighbour test, swaps, the
// two turns and the solved test. It knows nothing of windows, counters or the course of a game.
#pragma once

#include <array>
#include <cstdint>

#include "engine/random_source.h"

// 1 yellow, 2 green, 3 red, 4 blue; NotDealt exists only while a deal runs.
using PieceColor = std::int32_t;
inline constexpr PieceColor NotDealt = -1;
inline constexpr PieceColor Yellow = 1;
inline constexpr PieceColor Green = 2;
inline constexpr PieceColor Red = 3;
inline constexpr PieceColor Blue = 4;

// 10 * arm + position: arms 1 up, 2 right, 3 down, 4 left; position 0 ring, 1 inner, 2 and 3 the
// fork tips. -1 means no cell.
using CellTag = std::int32_t;
inline constexpr CellTag NoCell = -1;

// One row of the board, indexed by arm 1 to 4.
class BoardRow {
public:
    constexpr PieceColor& operator[](int arm) { return cells_[static_cast<std::size_t>(arm - 1)]; }
    constexpr PieceColor operator[](int arm) const {
        return cells_[static_cast<std::size_t>(arm - 1)];
    }
    constexpr bool operator==(const BoardRow&) const = default;

private:
    std::array<PieceColor, 4> cells_{NotDealt, NotDealt, NotDealt, NotDealt};
};

class Board {
public:
    BoardRow TargetRow;
    BoardRow MarkerRow;
    BoardRow RingRow;
    BoardRow InnerRow;
    BoardRow TipRow2;
    BoardRow TipRow3;

    // Only the sixteen valid tags (10..13, 20..23, 30..33, 40..43) may be passed.
    PieceColor& CellAt(CellTag tag);
    PieceColor CellAt(CellTag tag) const;

    // Deals a new puzzle over all 24 cells; every draw takes the next value of `random`, and a draw
    // that hits a filled place is thrown away, so the number of draws varies.
    void SetPuzzle(RandomSource& random);

    // True when a cell selected first may be swapped with the cell clicked second.
    static bool ValidField(CellTag selectedTag, CellTag clickedTag);

    void SwapCells(CellTag tagA, CellTag tagB);
    // The turn behind the right arrow: inner cells one arm clockwise, ring cells one arm back.
    void RotateRight();
    // The mirror turn behind the left arrow.
    void RotateLeft();
    bool AllSolved() const;

    bool operator==(const Board&) const = default;

private:
    BoardRow& MovableRow(int position);
    const BoardRow& MovableRow(int position) const;
};
