// A RandomSource for tests: hands out scripted draws first, then a fixed-seed sequence, and
// counts how many draws were taken.
#pragma once

#include <deque>
#include <random>
#include <vector>

#include "engine/board.h"
#include "engine/random_source.h"

class ScriptedRandom : public RandomSource {
public:
    std::deque<int> script;
    int drawsTaken = 0;

    int Draw() override {
        ++drawsTaken;
        if (!script.empty()) {
            const int value = script.front();
            script.pop_front();
            return value;
        }
        return std::uniform_int_distribution<int>(0, 3)(fallback_);
    }

    void Append(const std::vector<int>& draws) {
        script.insert(script.end(), draws.begin(), draws.end());
    }

private:
    std::mt19937 fallback_{12345};
};

// The 24 draws that deal exactly `board` (each row a permutation of the four colours), in the
// order in which a deal takes them, without any thrown-away draws.
inline std::vector<int> DrawsDealing(const Board& board) {
    auto armOf = [](const BoardRow& row, PieceColor color) {
        for (int arm = 1; arm <= 4; ++arm) {
            if (row[arm] == color) {
                return arm - 1;
            }
        }
        return -1;
    };
    std::vector<int> draws;
    for (PieceColor color = 1; color <= 4; ++color) {
        draws.push_back(armOf(board.RingRow, color));
        draws.push_back(armOf(board.TargetRow, color));
        draws.push_back(armOf(board.MarkerRow, color));
    }
    for (const BoardRow* row : {&board.InnerRow, &board.TipRow2, &board.TipRow3}) {
        for (PieceColor color = 1; color <= 4; ++color) {
            draws.push_back(armOf(*row, color));
        }
    }
    return draws;
}

inline BoardRow MakeRow(PieceColor a1, PieceColor a2, PieceColor a3, PieceColor a4) {
    BoardRow row;
    row[1] = a1;
    row[2] = a2;
    row[3] = a3;
    row[4] = a4;
    return row;
}

// A solved board: targets and markers 1,2,3,4 by arm; each target's two neighbouring tips match.
inline Board SolvedBoard() {
    Board board;
    board.TargetRow = MakeRow(1, 2, 3, 4);
    board.MarkerRow = MakeRow(1, 2, 3, 4);
    board.RingRow = MakeRow(3, 4, 1, 2);
    board.InnerRow = MakeRow(1, 2, 3, 4);
    board.TipRow3 = MakeRow(1, 2, 3, 4);
    board.TipRow2 = MakeRow(4, 1, 2, 3);
    return board;
}
