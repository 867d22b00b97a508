// The RIFF layout: "RIFF", size, "WAVE", a 16-byte "fmt " chunk, the "data" chunk.
#include "wave_file.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

// Turns samples into a complete WAVE file in memory and writes it in one go. The sample bytes are
// built first, because the sizes in the header depend on them. Numbers go out through put, lowest
// byte first as RIFF demands: 22050 in four bytes becomes 22 56 00 00 in hex.
void put(QByteArray& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

void writeWave(const QString& path, const std::vector<double>& samples, int bitsPerSample) {
    if (bitsPerSample != 8 && bitsPerSample != 16) {
        throw std::invalid_argument("only 8 or 16 bits per sample");
    }
    QByteArray data;
    for (const double sample : samples) {
        const double clamped = std::clamp(sample, -1.0, 1.0);
        if (bitsPerSample == 8) {
            // Maps -1, 0 and 1 to 1, 128 and 255, so silence is 128.
            data.append(static_cast<char>(std::lround(128.0 + 127.0 * clamped)));
        } else {
            // The unsigned cast keeps the two's complement bits: -1 becomes -32767, stored as
            // 0x8001.
            put(data, static_cast<std::uint16_t>(std::lround(32767.0 * clamped)), 2);
        }
    }
    const auto dataBytes = static_cast<std::uint32_t>(data.size());
    const std::uint32_t pad = dataBytes % 2;
    const int blockAlign = bitsPerSample / 8;

    QByteArray file;
    file.append("RIFF");
    // Counts everything after this field: 11015 sample bytes give 4 + 24 + 8 + 11015 + 1 = 11052.
    put(file, 4 + (8 + 16) + (8 + dataBytes + pad), 4);
    file.append("WAVE");
    file.append("fmt ");
    put(file, 16, 4);
    put(file, 1, 2); // PCM
    put(file, 1, 2); // mono
    put(file, SampleRate, 4);
    put(file, static_cast<std::uint32_t>(SampleRate * blockAlign), 4);
    put(file, static_cast<std::uint32_t>(blockAlign), 2);
    put(file, static_cast<std::uint32_t>(bitsPerSample), 2);
    file.append("data");
    put(file, dataBytes, 4);
    file += data;
    if (pad != 0) {
        file.append('\0');
    }

    QFile out(path);
    // A short write counts as a failure too.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(file) != file.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}
