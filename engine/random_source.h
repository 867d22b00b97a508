// The source of the draws that deal a puzzle. The program uses a clock-seeded generator; tests
// script every draw.
#pragma once

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniformly distributed integer from 0 to 3.
    virtual int Draw() = 0;
};
