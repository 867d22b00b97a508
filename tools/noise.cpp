// Value noise on an integer lattice with quintic smoothing.
#include "noise.h"

#include <cmath>

double Noise::hash(std::int64_t x, std::int64_t y) const {
    // Negative coordinates wrap modulo 2^64, which is well defined for unsigned values, so they
    // hash like the others.
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL ^
                      static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4FULL ^
                      static_cast<std::uint64_t>(seed_) * 0x165667B19E3779F9ULL;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    h ^= h >> 33;
    // The top 53 bits fit a double exactly, so the largest result is (2^53 - 1) / 2^53, still
    // below 1.
    return static_cast<double>(h >> 11) / static_cast<double>(1ULL << 53);
}

double Noise::value(double x, double y) const {
    // floor, unlike a plain cast, rounds down below zero too: -0.25 belongs to cell -1 at fraction
    // 0.75.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<std::int64_t>(fx);
    const auto iy = static_cast<std::int64_t>(fy);
    // Slope and curvature are zero at 0 and 1, so neighbouring cells join without a crease; 0.25
    // maps to about 0.10, 0.5 to 0.5.
    auto smooth = [](double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); };
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double top = hash(ix, iy) + (hash(ix + 1, iy) - hash(ix, iy)) * tx;
    const double bottom = hash(ix, iy + 1) + (hash(ix + 1, iy + 1) - hash(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

double Noise::fractal(double x, double y, int octaves, double persistence) const {
    double sum = 0.0;
    double amplitude = 1.0;
    double total = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        // Each octave is shifted so that lattice points of different octaves do not line up.
        sum += amplitude * value(x + octave * 17.31, y - octave * 9.77);
        total += amplitude;
        amplitude *= persistence;
        x *= 2.0;
        y *= 2.0;
    }
    // Dividing by the summed amplitudes restores the range: three octaves at 0.5 give 1.75. At
    // least one octave is needed.
    return sum / total;
}
