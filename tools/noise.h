// Seeded value noise for the procedural textures (stone ground, wood grain, sound grit). The
// hash is our own integer mix, so the same seed gives the same texture on every machine.
#pragma once

#include <cstdint>

class Noise {
public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}

    // Smoothly interpolated lattice noise in [0, 1], lattice spacing 1.
    double value(double x, double y) const;
    // Sum of octaves, each at double frequency and `persistence` times the amplitude; in [0, 1].
    double fractal(double x, double y, int octaves, double persistence) const;
    // A uniformly distributed number in [0, 1) for the integer point (x, y).
    double hash(std::int64_t x, std::int64_t y) const;

private:
    std::uint32_t seed_;
};
