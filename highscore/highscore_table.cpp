// The ranking of a finished game's points among the five places.
#include "highscore/highscore_table.h"

#include <utility>

int HighscoreRank(const HighscoreTable& table, std::int32_t points) {
    if (points <= 0) {
        return 0;
    }
    int rank = 1;
    // A tie ends the search: against 50, 40, 30, 20, 10, a score of 30 gets rank 3.
    while (rank <= HighscoreTable::PlaceCount && table.Place(rank).points > points) {
        ++rank;
    }
    return rank <= HighscoreTable::PlaceCount ? rank : 0;
}

void EnterHighscore(HighscoreTable& table, int rank, HighscoreEntry entry) {
    // Works from the bottom up, so place 4 is copied to 5 before place 3 overwrites it; rank 5
    // moves nothing.
    for (int moved = HighscoreTable::PlaceCount - 1; moved >= rank; --moved) {
        table.Place(moved + 1) = table.Place(moved);
    }
    table.Place(rank) = std::move(entry);
}
