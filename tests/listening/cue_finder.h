// Finds the game's sounds in a recording of what the sink played, by normalised cross-correlation
// with the WAVE files themselves: a similarity of 1 means the recording holds exactly the sound,
// louder or softer. A sound cut off early, or drowned by another, scores well below.
#pragma once

#include <map>
#include <string>
#include <vector>

// A mono WAVE file's samples in [-1, 1] (8-bit or 16-bit PCM), empty when it is none.
std::vector<float> ReadWaveSamples(const std::vector<char>& file);

struct CueMatch {
    double onset = 0;     // seconds into the recording
    double whole = 0;     // similarity over the whole sound
    double beginning = 0; // over the part with its first 5 % of energy: did it start here?
    double ending = 0;    // over the part with its last 25 % of energy: did it play to its end?
};

class CueFinder {
public:
    CueFinder(std::vector<float> recording, int rate);

    // The best match of `sound` starting between `from` and `to` seconds into the recording.
    CueMatch Find(const std::vector<float>& sound, double from, double to) const;
    // The loudness (RMS) of the recording between two moments, for checking silence.
    double Loudness(double from, double to) const;

private:
    double Similarity(const std::vector<float>& sound, long at, long first, long count) const;
    const std::vector<double>& Correlation(const std::vector<float>& sound) const;

    std::vector<float> recording_;
    int rate_;
    // Prefix sums of the squared samples, for each window's energy.
    std::vector<double> energy_;
    // Cross-correlation with each sound at every lag, keyed by the sound's address and length.
    mutable std::map<std::pair<const float*, std::size_t>, std::vector<double>> correlations_;
};
