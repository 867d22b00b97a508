// Dealing, the neighbour test, swaps, turns and the solved test of one puzzle.
#include "engine/board.h"

#include <utility>

namespace {

constexpr int Arms = 4;

int ArmOf(CellTag tag) {
    return tag / 10;
}
int PositionOf(CellTag tag) {
    return tag % 10;
}

// Draws arms until it hits an empty place of `row`, then puts `color` there. Draws that hit a
// filled place are thrown away; the order of the draws is part of what a deal means.
void PlaceColor(BoardRow& row, PieceColor color, RandomSource& random) {
    int arm = 0;
    do {
        arm = random.Draw() + 1;
    } while (row[arm] != NotDealt);
    row[arm] = color;
}

void FillRow(BoardRow& row, RandomSource& random) {
    for (PieceColor color = Yellow; color <= Blue; ++color) {
        PlaceColor(row, color, random);
    }
}

// new[k+1] = old[k], new[1] = old[4]
void ShiftClockwise(BoardRow& row) {
    const PieceColor last = row[Arms];
    for (int arm = Arms; arm > 1; --arm) {
        row[arm] = row[arm - 1];
    }
    row[1] = last;
}

// new[k] = old[k+1], new[4] = old[1]
void ShiftCounterClockwise(BoardRow& row) {
    const PieceColor first = row[1];
    for (int arm = 1; arm < Arms; ++arm) {
        row[arm] = row[arm + 1];
    }
    row[Arms] = first;
}

} // namespace

BoardRow& Board::MovableRow(int position) {
    return const_cast<BoardRow&>(std::as_const(*this).MovableRow(position));
}

const BoardRow& Board::MovableRow(int position) const {
    switch (position) {
    case 0:
        return RingRow;
    case 1:
        return InnerRow;
    case 2:
        return TipRow2;
    default:
        return TipRow3;
    }
}

PieceColor& Board::CellAt(CellTag tag) {
    return MovableRow(PositionOf(tag))[ArmOf(tag)];
}

PieceColor Board::CellAt(CellTag tag) const {
    return MovableRow(PositionOf(tag))[ArmOf(tag)];
}

void Board::SetPuzzle(RandomSource& random) {
    *this = Board{};
    for (PieceColor color = Yellow; color <= Blue; ++color) {
        PlaceColor(RingRow, color, random);
        PlaceColor(TargetRow, color, random);
        PlaceColor(MarkerRow, color, random);
    }
    FillRow(InnerRow, random);
    FillRow(TipRow2, random);
    FillRow(TipRow3, random);
}

bool Board::ValidField(CellTag selectedTag, CellTag clickedTag) {
    if (selectedTag <= 0 || clickedTag <= 0) {
        return false;
    }
    if (ArmOf(selectedTag) != ArmOf(clickedTag)) {
        return false;
    }
    // Within one arm the inner cell is the only link: to the ring cell and to both tips.
    const int p = PositionOf(selectedTag);
    const int q = PositionOf(clickedTag);
    if (q == 0) {
        return p == 1;
    }
    if (q == 1) {
        return p == 0 || p == 2 || p == 3;
    }
    if (q == 2 || q == 3) {
        return p == 1;
    }
    return false;
}

void Board::SwapCells(CellTag tagA, CellTag tagB) {
    std::swap(CellAt(tagA), CellAt(tagB));
}

void Board::RotateRight() {
    ShiftClockwise(InnerRow);
    ShiftCounterClockwise(RingRow);
}

void Board::RotateLeft() {
    ShiftCounterClockwise(InnerRow);
    ShiftClockwise(RingRow);
}

bool Board::AllSolved() const {
    for (int arm = 1; arm <= Arms; ++arm) {
        const int next = arm % Arms + 1;
        if (TargetRow[arm] != TipRow3[arm] || TargetRow[arm] != TipRow2[next]) {
            return false;
        }
        if (MarkerRow[arm] != InnerRow[arm]) {
            return false;
        }
    }
    return true;
}
