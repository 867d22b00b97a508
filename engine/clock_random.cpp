// The seed takes both 32-bit halves of the clock's 64-bit tick count, so that none of it is lost.
#include "engine/clock_random.h"

#include <chrono>
#include <cstdint>

namespace {

std::mt19937 SeededFromClock() {
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    return std::mt19937(seed);
}

} // namespace

ClockRandom::ClockRandom() : generator_(SeededFromClock()) {}

int ClockRandom::Draw() {
    return distribution_(generator_);
}
