// The program's own random source for dealing puzzles: a Mersenne Twister seeded once from the
// clock when the game state is created.
#pragma once

#include <random>

#include "engine/random_source.h"

class ClockRandom : public RandomSource {
public:
    ClockRandom();
    int Draw() override;

private:
    std::mt19937 generator_;
    std::uniform_int_distribution<int> distribution_{0, 3};
};
