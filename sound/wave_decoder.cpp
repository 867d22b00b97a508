// Only the chunks "fmt " and "data" are read; any others (lists, facts) are stepped over.
#include "sound/wave_decoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// Starts at the highest byte and shifts down, so the lowest address ends up least significant: the
// bytes 22 56 (hex) give 0x5622, 22050. It checks no bounds, so the caller must know that the
// bytes exist.
std::uint32_t Le(const QByteArray& bytes, qsizetype at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kExtensible = 0xfffe;

} // namespace

CueSamples DecodeWave(const QByteArray& file) {
    if (file.size() < 12 || std::string_view(file.constData(), 4) != "RIFF" ||
        std::string_view(file.constData() + 8, 4) != "WAVE") {
        return {};
    }
    int channels = 0;
    int rate = 0;
    int bits = 0;
    // Runs only while a whole eight-byte chunk header is left, so the id and size reads stay
    // inside the file.
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const std::string_view id(file.constData() + at, 4);
        const qsizetype size = Le(file, at + 4, 4);
        const qsizetype body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= file.size()) {
            const auto format = std::uint16_t(Le(file, body, 2));
            if (format != kPcm && format != kExtensible) {
                return {};
            }
            channels = int(Le(file, body + 2, 2));
            rate = int(Le(file, body + 4, 4));
            bits = int(Le(file, body + 14, 2));
        } else if (id == "data") {
            // Samples that come before any "fmt " chunk find these still zero and end here, which
            // also keeps the divisions below from dividing by zero.
            if (channels < 1 || rate < 1000 || (bits != 8 && bits != 16)) {
                return {};
            }
            const int frameBytes = channels * bits / 8;
            // A file cut short plays as far as it goes, in whole frames: 10 bytes left of 16-bit
            // stereo make 2 frames.
            const qsizetype frames = (std::min(body + size, file.size()) - body) / frameBytes;
            if (frames < 1) {
                return {};
            }
            // The mean of the frame's channels, on the 16-bit scale.
            const auto frameValue = [&](qsizetype frame) {
                double sum = 0;
                for (int channel = 0; channel < channels; ++channel) {
                    const qsizetype sample = body + frame * frameBytes + channel * bits / 8;
                    // Eight-bit samples are unsigned around 128, so 0 becomes -32768 and 255
                    // becomes 32512.
                    sum +=
                        bits == 8
                            ? (static_cast<double>(static_cast<std::uint8_t>(file[sample])) - 128) *
                                  256
                            : double(std::int16_t(Le(file, sample, 2)));
                }
                return sum / channels;
            };
            // Rounding down keeps every position below within the frames.
            const qsizetype length = frames * CueRate / rate;
            CueSamples samples(static_cast<std::size_t>(length));
            for (qsizetype i = 0; i < length; ++i) {
                // At half of CueRate, sample 3 falls at 1.5, midway between frames 1 and 2. Past
                // the last frame its value is held.
                const double position = double(i) * rate / CueRate;
                const auto before = qsizetype(position);
                const double first = frameValue(before);
                const double second = before + 1 < frames ? frameValue(before + 1) : first;
                const double value = first + (second - first) * (position - double(before));
                samples[std::size_t(i)] = std::int16_t(std::clamp(value, -32768.0, 32767.0));
            }
            return samples;
        }
        // Chunks are padded to an even length: a size of 5 takes up 6 bytes.
        at = body + size + (size & 1);
    }
    return {};
}
