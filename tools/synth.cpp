// Additive synthesis sample by sample; phases accumulate so glides and vibrato stay smooth.
#include "synth.h"

#include "noise.h"
#include "wave_file.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Mixes voices into one shared buffer, samples_, and turns it into a finished sound. Tones and
// noise bursts are added to what is already there, so they may overlap and come in any order;
// whatever runs past the end of the buffer is cut off. Levels need not stay within 1 while mixing,
// because finish comes last and scales a faded copy, leaving the buffer as it was.
void Synth::addTone(const Tone& tone) {
    const auto first = static_cast<std::size_t>(std::lround(tone.start * SampleRate));
    const auto count = static_cast<std::size_t>(std::lround(tone.duration * SampleRate));
    const double glide = tone.glideTime > 0.0 ? tone.glideTime : tone.duration;
    std::vector<double> phases(tone.partials.size(), 0.0);
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        double frequency = tone.frequency;
        if (tone.endFrequency > 0.0) {
            // The glide is even in pitch, not in hertz: from 990 to 495 Hz in 0.16 s it passes 700
            // Hz at 0.08 s, then holds the end pitch.
            const double progress = std::min(1.0, t / glide);
            frequency = tone.frequency * std::pow(tone.endFrequency / tone.frequency, progress);
        }
        // Vibrato grows in over the first quarter second, as a player's would.
        const double vibratoIn = std::min(1.0, t / 0.25);
        frequency *= 1.0 + tone.vibratoDepth * vibratoIn *
                               std::sin(2.0 * std::numbers::pi * tone.vibratoRate * t);
        double level = tone.amplitude * std::exp(-tone.decay * t);
        if (t < tone.attack) {
            level *= t / tone.attack;
        }
        const double untilEnd = tone.duration - t;
        if (untilEnd < tone.release) {
            level *= std::max(0.0, untilEnd / tone.release);
        }
        double value = 0.0;
        for (std::size_t p = 0; p < tone.partials.size(); ++p) {
            const auto [ratio, amplitude] = tone.partials[p];
            // The phase advances even while the partial is left out below, so it comes back in
            // step if the pitch drops.
            phases[p] += 2.0 * std::numbers::pi * frequency * ratio / SampleRate;
            // Partials above the Nyquist frequency would fold back as noise.
            if (frequency * ratio < SampleRate / 2.0 - 500.0) {
                // Damping goes by place in the list, not by ratio, so the first partial, p = 0, is
                // spared.
                value += amplitude * std::exp(-tone.partialDamping * double(p) * t) *
                         std::sin(phases[p]);
            }
        }
        samples_[first + i] += level * value;
    }
}

void Synth::addNoise(double start, double duration, double amplitude, double decay,
                     double smoothing, bool highPass, std::uint32_t seed) {
    const Noise random(seed);
    const auto first = static_cast<std::size_t>(std::lround(start * SampleRate));
    const auto count = static_cast<std::size_t>(std::lround(duration * SampleRate));
    double low = 0.0;
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double white = random.hash(static_cast<std::int64_t>(i), 7) * 2.0 - 1.0;
        // Smoothing 0 makes low equal to white, so a high-passed burst would then be silent.
        low = smoothing * low + (1.0 - smoothing) * white;
        const double value = highPass ? white - low : low;
        // With the fade-out below, a burst of 0.012 s has full gain only from 0.0015 to 0.009 s.
        const double attack = std::min(1.0, t / 0.0015);
        const double fadeOut = std::min(1.0, (duration - t) / 0.003);
        samples_[first + i] += amplitude * attack * fadeOut * std::exp(-decay * t) * value;
    }
}

std::vector<double> Synth::finish(double fadeSeconds, double peak) const {
    std::vector<double> out = samples_;
    const auto fade = static_cast<std::size_t>(fadeSeconds * SampleRate);
    for (std::size_t i = 0; i < fade && i < out.size(); ++i) {
        // The gain is 0 at i = 0, so a faded sound starts and ends on exactly zero.
        const double gain = 0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(fade));
        out[i] *= gain;
        out[out.size() - 1 - i] *= gain;
    }
    // Measured after the fades, so that the loudest sample left is the one that reaches `peak`.
    double highest = 0.0;
    for (const double sample : out) {
        highest = std::max(highest, std::abs(sample));
    }
    // A silent buffer stays silent instead of being divided by zero.
    if (highest > 0.0) {
        for (double& sample : out) {
            sample *= peak / highest;
        }
    }
    return out;
}
