// Building blocks of the sound effects: additive tones with pitch glides, vibrato and
// envelopes, filtered noise bursts, and the finishing steps (edge fades and peak scaling).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

using Partials = std::vector<std::pair<double, double>>; // frequency ratio, amplitude

inline Partials pureTone() {
    return {{1.0, 1.0}};
}

struct Tone {
    double start = 0.0;    // seconds
    double duration = 0.1; // seconds, until the release has ended
    double frequency = 440.0;
    double endFrequency = 0.0; // 0 keeps the pitch; otherwise an exponential glide
    double glideTime = 0.0;    // seconds the glide takes; 0 means the whole duration
    double amplitude = 0.5;
    double attack = 0.005;
    double release = 0.02;
    double decay = 0.0; // per second, exponential; 0 holds the level
    double vibratoRate = 0.0;
    double vibratoDepth = 0.0; // fraction of the frequency
    Partials partials = pureTone();
    // Higher partials fade faster by this factor per partial number (brightness dies away).
    double partialDamping = 0.0;
};

class Synth {
public:
    explicit Synth(int sampleCount) : samples_(static_cast<std::size_t>(sampleCount), 0.0) {}

    void addTone(const Tone& tone);
    // White noise through a one-pole low-pass (`smoothing` 0 bright .. 0.95 dull), optionally
    // high-passed to leave only the crack, with a fast attack and exponential decay.
    void addNoise(double start, double duration, double amplitude, double decay, double smoothing,
                  bool highPass, std::uint32_t seed);

    // Fades the first and last `seconds` so nothing clicks, then scales the peak to `peak`.
    std::vector<double> finish(double fadeSeconds, double peak) const;

private:
    std::vector<double> samples_;
};
