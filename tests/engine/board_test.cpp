// The board on its own: neighbours, swaps, turns, the solved test and the order of a deal's draws.
#include "engine/board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "support/scripted_random.h"

namespace {

struct FieldCase {
    CellTag selected;
    CellTag clicked;
    bool valid;
};

TEST(Board, ValidFieldLinksEachInnerCellToItsRingCellAndBothTips) {
    const FieldCase cases[] = {
        {11, 10, true},  {10, 11, true},  {11, 12, true},  {12, 11, true},  {13, 11, true},
        {31, 33, true},  {41, 40, true},  {23, 21, true},  {10, 20, false}, // two ring cells
        {11, 21, false},                                                    // different arms
        {12, 13, false},                  // the two tips of one fork
        {10, 12, false}, {13, 10, false}, // ring cell and tip
        {11, 11, false},                  // a cell and itself
        {-1, 11, false}, {-1, 10, false}, {-1, -1, false}, {11, -1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Board::ValidField(c.selected, c.clicked), c.valid)
            << c.selected << " then " << c.clicked;
    }
}

TEST(Board, CellAtAddressesTheMovableRowsByPositionAndArm) {
    Board board = SolvedBoard();
    EXPECT_EQ(board.CellAt(10), board.RingRow[1]);
    EXPECT_EQ(board.CellAt(21), board.InnerRow[2]);
    EXPECT_EQ(board.CellAt(32), board.TipRow2[3]);
    EXPECT_EQ(board.CellAt(43), board.TipRow3[4]);
    board.SwapCells(21, 23);
    EXPECT_EQ(board.InnerRow[2], 2);
    EXPECT_EQ(board.TipRow3[2], 2); // both were green
    board.SwapCells(11, 12);
    EXPECT_EQ(board.InnerRow[1], 4);
    EXPECT_EQ(board.TipRow2[1], 1);
    EXPECT_EQ(board.TargetRow, SolvedBoard().TargetRow);
}

TEST(Board, TurnsMoveInnerAndRingRowsOppositeWays) {
    Board board;
    board.InnerRow = MakeRow(1, 2, 3, 4);
    board.RingRow = MakeRow(1, 2, 3, 4);
    board.TipRow2 = MakeRow(4, 3, 2, 1);
    board.TipRow3 = MakeRow(2, 1, 4, 3);
    const Board start = board;

    board.RotateRight();
    EXPECT_EQ(board.InnerRow, MakeRow(4, 1, 2, 3));
    EXPECT_EQ(board.RingRow, MakeRow(2, 3, 4, 1));
    EXPECT_EQ(board.TipRow2, start.TipRow2);
    EXPECT_EQ(board.TipRow3, start.TipRow3);
    for (int arm = 1; arm <= 4; ++arm) {
        EXPECT_NE(board.InnerRow[arm], start.InnerRow[arm]);
        EXPECT_NE(board.RingRow[arm], start.RingRow[arm]);
    }

    board.RotateLeft();
    EXPECT_EQ(board, start);

    board.RotateLeft();
    EXPECT_EQ(board.InnerRow, MakeRow(2, 3, 4, 1));
    EXPECT_EQ(board.RingRow, MakeRow(4, 1, 2, 3));

    board = start;
    for (int i = 0; i < 4; ++i) {
        board.RotateRight();
    }
    EXPECT_EQ(board, start);
}

TEST(Board, SolvedNeedsAllTwelveEqualitiesAndIgnoresTheRing) {
    EXPECT_TRUE(SolvedBoard().AllSolved());

    Board ringDoubled = SolvedBoard();
    ringDoubled.RingRow = MakeRow(2, 2, 1, 1);
    EXPECT_TRUE(ringDoubled.AllSolved());

    // Break each of the twelve equalities on its own.
    for (int arm = 1; arm <= 4; ++arm) {
        Board tip3 = SolvedBoard();
        tip3.TipRow3[arm] = tip3.TipRow3[arm] % 4 + 1;
        EXPECT_FALSE(tip3.AllSolved()) << "tip 3 of arm " << arm;
        Board tip2 = SolvedBoard();
        tip2.TipRow2[arm] = tip2.TipRow2[arm] % 4 + 1;
        EXPECT_FALSE(tip2.AllSolved()) << "tip 2 of arm " << arm;
        Board inner = SolvedBoard();
        inner.InnerRow[arm] = inner.InnerRow[arm] % 4 + 1;
        EXPECT_FALSE(inner.AllSolved()) << "inner cell of arm " << arm;
    }
}

TEST(Board, DealTakesDrawsInFixedOrderAndThrowsAwayRepeats) {
    ScriptedRandom random;
    // Ring, target, marker for yellow, then for green, red, blue; then the inner row, tip rows.
    random.Append({
        0, 1, 2,          // yellow: ring arm 1, target arm 2, marker arm 3
        0, 3, 1, 0, 2, 3, // green: each place's first draw hits yellow and is thrown away
        3, 2, 2, 0,       // red: the ring's first draw hits green
        2, 1, 0, 3, 1,    // blue: ring and target first hit red and green
        3, 2, 1, 0,       // inner row, yellow to blue
        1, 0, 2, 3,       // tip row 2
        0, 0, 1, 2, 3,    // tip row 3: green's first draw hits yellow
    });
    Board board;
    board.SetPuzzle(random);
    EXPECT_EQ(board.RingRow, MakeRow(1, 4, 3, 2));
    EXPECT_EQ(board.TargetRow, MakeRow(2, 1, 3, 4));
    EXPECT_EQ(board.MarkerRow, MakeRow(3, 4, 1, 2));
    EXPECT_EQ(board.InnerRow, MakeRow(4, 3, 2, 1));
    EXPECT_EQ(board.TipRow2, MakeRow(2, 1, 3, 4));
    EXPECT_EQ(board.TipRow3, MakeRow(1, 2, 3, 4));
    EXPECT_TRUE(random.script.empty());
    EXPECT_EQ(random.drawsTaken, 31);
}

TEST(Board, EveryDealMakesEachRowAPermutation) {
    std::mt19937 generator(7);
    class Generator : public RandomSource {
    public:
        explicit Generator(std::mt19937& g) : g_(g) {}
        int Draw() override { return std::uniform_int_distribution<int>(0, 3)(g_); }

    private:
        std::mt19937& g_;
    } random(generator);
    for (int deal = 0; deal < 2000; ++deal) {
        Board board;
        board.SetPuzzle(random);
        for (const BoardRow* row : {&board.TargetRow, &board.MarkerRow, &board.RingRow,
                                    &board.InnerRow, &board.TipRow2, &board.TipRow3}) {
            std::array<PieceColor, 4> colors{(*row)[1], (*row)[2], (*row)[3], (*row)[4]};
            std::sort(colors.begin(), colors.end());
            ASSERT_EQ(colors, (std::array<PieceColor, 4>{1, 2, 3, 4})) << "deal " << deal;
        }
    }
}

TEST(Board, ADealCanComeOutSolved) {
    ScriptedRandom random;
    random.Append(DrawsDealing(SolvedBoard()));
    Board board;
    board.SetPuzzle(random);
    EXPECT_EQ(board, SolvedBoard());
    EXPECT_TRUE(board.AllSolved());
}

} // namespace
