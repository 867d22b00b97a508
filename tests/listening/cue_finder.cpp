// The correlation at every lag comes from one FFT of the recording and one of each sound, so a
// minute of recording is searched in well under a second.
#include "tests/listening/cue_finder.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>

namespace {

using Complex = std::complex<double>;

// Works in place and needs a power of two as length, which Correlation provides. The inverse
// includes the division by n, so forward and inverse together give back the input.
void Fft(std::vector<Complex>& data, bool inverse) {
    const std::size_t n = data.size();
    // Puts the data in bit-reversed order. j counts with its bits mirrored, the carry running
    // downwards: for n = 8 it goes 4, 2, 6, 1 while i goes 1, 2, 3, 4.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        // Swapping only when i < j treats each pair once; a second swap would undo the first.
        if (i < j) {
            std::swap(data[i], data[j]);
        }
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = 2 * std::numbers::pi / double(length) * (inverse ? 1 : -1);
        const Complex step(std::cos(angle), std::sin(angle));
        for (std::size_t start = 0; start < n; start += length) {
            Complex w(1);
            for (std::size_t k = 0; k < length / 2; ++k) {
                // Both values are read before either place is overwritten, which is what lets the
                // transform do without a second buffer.
                const Complex even = data[start + k];
                const Complex odd = data[start + k + length / 2] * w;
                data[start + k] = even + odd;
                data[start + k + length / 2] = even - odd;
                w *= step;
            }
        }
    }
    if (inverse) {
        for (Complex& value : data) {
            value /= double(n);
        }
    }
}

std::uint32_t Le(const std::vector<char>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        // Starts at the highest byte, so 0x34 0x12 gives 0x1234. The cast to an unsigned byte
        // keeps values from 0x80 up from spreading their sign over the result.
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

} // namespace

// Walks the chunks until "data" and returns its samples scaled to -1..1. A file that is too short,
// not RIFF or without a data chunk gives an empty vector.
std::vector<float> ReadWaveSamples(const std::vector<char>& file) {
    if (file.size() < 44 || std::string(file.data(), 4) != "RIFF") {
        return {};
    }
    int bits = 0;
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const std::string id(file.data() + at, 4);
        const std::uint32_t size = Le(file, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            bits = int(Le(file, body + 14, 2));
        } else if (id == "data") {
            std::vector<float> samples;
            // Clipped to the file, so a recording cut short still yields the samples it has.
            const std::size_t end = std::min<std::size_t>(body + size, file.size());
            for (std::size_t i = body; i + bits / 8 <= end; i += bits / 8) {
                // 8-bit samples are unsigned with silence at 128, so 0 becomes -1 and 255 about
                // 0.99. 16-bit ones are signed, hence the cast before dividing.
                samples.push_back(bits == 8 ? (float(std::uint8_t(file[i])) - 128) / 128
                                            : float(std::int16_t(Le(file, i, 2))) / 32768);
            }
            return samples;
        }
        // Chunks are padded to an even length: one of 5 bytes is followed by a filler byte, so 6
        // are skipped.
        at = body + size + (size & 1);
    }
    return {};
}

CueFinder::CueFinder(std::vector<float> recording, int rate)
    : recording_(std::move(recording)), rate_(rate), energy_(recording_.size() + 1, 0.0) {
    // Running sums of squares, one longer than the recording, so energy_[b] - energy_[a] is the
    // energy of samples a to b - 1 without another loop.
    for (std::size_t i = 0; i < recording_.size(); ++i) {
        energy_[i + 1] = energy_[i] + double(recording_[i]) * recording_[i];
    }
}

const std::vector<double>& CueFinder::Correlation(const std::vector<float>& sound) const {
    // The cache knows a sound by address and length, not content, so callers must keep the vector
    // alive and unchanged while they use this finder.
    const auto key = std::make_pair(sound.data(), sound.size());
    const auto found = correlations_.find(key);
    if (found != correlations_.end()) {
        return found->second;
    }
    std::size_t size = 1;
    // Room for both lengths together, so that the FFT's wrap-around falls on zeros: 1000 + 300
    // samples take 2048.
    while (size < recording_.size() + sound.size()) {
        size <<= 1;
    }
    std::vector<Complex> signal(size);
    std::vector<Complex> pattern(size);
    std::copy(recording_.begin(), recording_.end(), signal.begin());
    std::copy(sound.begin(), sound.end(), pattern.begin());
    Fft(signal, false);
    Fft(pattern, false);
    for (std::size_t i = 0; i < size; ++i) {
        // The conjugate turns the product into a correlation; without it the result would be a
        // convolution, with the sound reversed in time.
        signal[i] *= std::conj(pattern[i]);
    }
    Fft(signal, true);
    std::vector<double> correlation(recording_.size());
    for (std::size_t i = 0; i < correlation.size(); ++i) {
        correlation[i] = signal[i].real();
    }
    return correlations_.emplace(key, std::move(correlation)).first->second;
}

// Compares one part of the sound with the recording at lag `at`, from -1 to 1. Volume cancels out,
// so a quieter copy still gives 1. Samples outside the recording count as 0, and silence on either
// side gives 0.
double CueFinder::Similarity(const std::vector<float>& sound, long at, long first,
                             long count) const {
    double product = 0;
    double soundEnergy = 0;
    double recorded = 0;
    for (long i = first; i < first + count; ++i) {
        const double s = sound[std::size_t(i)];
        const long r = at + i;
        const double value = r >= 0 && r < long(recording_.size()) ? recording_[std::size_t(r)] : 0;
        product += s * value;
        soundEnergy += s * s;
        recorded += value * value;
    }
    return soundEnergy > 0 && recorded > 0 ? product / std::sqrt(soundEnergy * recorded) : 0;
}

CueMatch CueFinder::Find(const std::vector<float>& sound, double from, double to) const {
    const std::vector<double>& correlation = Correlation(sound);
    const long length = long(sound.size());
    double soundEnergy = 0;
    for (const float s : sound) {
        soundEnergy += double(s) * s;
    }
    const long first = std::max(0L, long(from * rate_));
    const long last = std::min(long(correlation.size()) - 1, long(to * rate_));
    long best = first;
    // Below the lowest possible score of -1, so the first lag is always taken.
    double bestScore = -2;
    for (long lag = first; lag <= last; ++lag) {
        const std::size_t end = std::min(recording_.size(), std::size_t(lag + length));
        const double recorded = energy_[end] - energy_[std::size_t(lag)];
        // Dividing by the energy under the sound keeps a loud passage from winning merely by being
        // loud.
        const double score =
            recorded > 0 ? correlation[std::size_t(lag)] / std::sqrt(soundEnergy * recorded) : 0;
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    CueMatch match;
    match.onset = double(best) / rate_;
    match.whole = Similarity(sound, best, 0, length);
    // The parts that hold the first 5 % and the last 25 % of the sound's energy: many sounds fade
    // in from and out to silence, which would say nothing either way.
    long startEnd = 0;
    long endStart = length;
    double sum = 0;
    for (long i = 0; i < length; ++i) {
        sum += double(sound[std::size_t(i)]) * sound[std::size_t(i)];
        // Each bound is set once, at the crossing. With four samples of equal energy, 5 % is
        // passed at the first, so the beginning is that one; 75 % is reached at the third, so the
        // ending is the last two.
        if (startEnd == 0 && sum >= 0.05 * soundEnergy) {
            startEnd = i + 1;
        }
        if (endStart == length && sum >= 0.75 * soundEnergy) {
            endStart = i;
        }
    }
    match.beginning = Similarity(sound, best, 0, startEnd);
    match.ending = Similarity(sound, best, endStart, length - endStart);
    return match;
}

double CueFinder::Loudness(double from, double to) const {
    // Negative times are raised to 0 before the conversion to an unsigned type, and times past the
    // end are clipped. An empty range gives 0.
    const std::size_t begin = std::min(recording_.size(), std::size_t(std::max(0.0, from) * rate_));
    const std::size_t end = std::min(recording_.size(), std::size_t(std::max(0.0, to) * rate_));
    return end > begin ? std::sqrt((energy_[end] - energy_[begin]) / double(end - begin)) : 0;
}
