// Writes a sound as a RIFF WAVE file: PCM, mono, 22050 samples per second, 8 bits (unsigned) or
// 16 bits (signed) per sample. A data chunk of odd length is followed by the pad byte RIFF
// requires; the chunk's size field keeps the exact number of sample bytes.
#pragma once

#include <QString>

#include <vector>

inline constexpr int SampleRate = 22050;

// `samples` lie within -1 to 1. Throws std::runtime_error when the file cannot be written.
void writeWave(const QString& path, const std::vector<double>& samples, int bitsPerSample);
