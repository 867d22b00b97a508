// What each cue should say: a bright rising blip when a ball is picked up, the same falling when
// it is put back, two crisp glass clicks for a swap, a dull double buzz for a refused move, a
// ratchet for a turn, a fanfare for a solved puzzle and a sad falling phrase for a lost life.
#include "sound_designs.h"

#include "synth.h"

#include <cmath>

namespace {

// Glassy bell: a strong fundamental, an octave and a fifth above it.
const Partials Bell{{1.0, 1.0}, {2.0, 0.32}, {3.0, 0.12}, {4.2, 0.05}};
// Brass: a full row of harmonics falling off gently.
const Partials Brass{{1.0, 1.0},  {2.0, 0.72}, {3.0, 0.55}, {4.0, 0.4},
                     {5.0, 0.28}, {6.0, 0.18}, {7.0, 0.11}, {8.0, 0.07}};
// Muted horn: darker than brass, fewer upper harmonics.
const Partials Muted{{1.0, 1.0}, {2.0, 0.55}, {3.0, 0.36}, {4.0, 0.2}, {5.0, 0.1}, {6.0, 0.05}};
// Buzz: odd harmonics as in a square wave, but rounded off at the top so it sounds dull.
const Partials Buzz{{1.0, 1.0}, {3.0, 0.42}, {5.0, 0.22}, {7.0, 0.12}, {9.0, 0.06}, {2.0, 0.15}};

double semitones(double base, double steps) {
    return base * std::pow(2.0, steps / 12.0);
}

void click(Synth& synth, double at, double pitch, double level, unsigned seed) {
    synth.addNoise(at, 0.012, level * 0.5, 260.0, 0.2, true, seed);
    Tone ping;
    ping.start = at;
    ping.duration = 0.09;
    ping.frequency = pitch;
    ping.amplitude = level * 0.6;
    ping.attack = 0.0008;
    ping.release = 0.01;
    ping.decay = 55.0;
    ping.partials = {{1.0, 1.0}, {2.76, 0.4}, {5.4, 0.15}};
    synth.addTone(ping);
}

} // namespace

std::vector<double> renderSelect(int sampleCount) {
    Synth synth(sampleCount);
    Tone blip;
    blip.duration = 0.46;
    blip.frequency = semitones(660.0, 0);
    blip.endFrequency = semitones(660.0, 12);
    blip.glideTime = 0.07;
    blip.amplitude = 0.7;
    blip.attack = 0.004;
    blip.release = 0.05;
    blip.decay = 9.0;
    blip.partials = Bell;
    blip.partialDamping = 6.0;
    synth.addTone(blip);
    Tone sparkle = blip;
    sparkle.start = 0.06;
    sparkle.duration = 0.4;
    sparkle.frequency = semitones(660.0, 19);
    sparkle.endFrequency = 0.0;
    sparkle.amplitude = 0.3;
    sparkle.decay = 11.0;
    synth.addTone(sparkle);
    return synth.finish(0.004, 0.82);
}

std::vector<double> renderUndo(int sampleCount) {
    Synth synth(sampleCount);
    Tone fall;
    fall.duration = 0.5;
    fall.frequency = 990.0;
    fall.endFrequency = 495.0;
    fall.glideTime = 0.16;
    fall.amplitude = 0.7;
    fall.attack = 0.006;
    fall.release = 0.08;
    fall.decay = 6.5;
    fall.partials = Bell;
    fall.partialDamping = 5.0;
    synth.addTone(fall);
    Tone low = fall;
    low.start = 0.13;
    low.duration = 0.62;
    low.frequency = 495.0;
    low.endFrequency = 330.0;
    low.glideTime = 0.12;
    low.amplitude = 0.45;
    low.decay = 5.5;
    synth.addTone(low);
    return synth.finish(0.005, 0.8);
}

std::vector<double> renderChange(int sampleCount) {
    Synth synth(sampleCount);
    // Two glass balls tapping each other as they trade places.
    click(synth, 0.0, 2350.0, 1.0, 11);
    click(synth, 0.095, 1980.0, 0.85, 12);
    Tone whoosh;
    whoosh.start = 0.02;
    whoosh.duration = 0.16;
    whoosh.frequency = 520.0;
    whoosh.endFrequency = 780.0;
    whoosh.amplitude = 0.12;
    whoosh.attack = 0.03;
    whoosh.release = 0.08;
    whoosh.partials = {{1.0, 1.0}, {2.0, 0.3}};
    synth.addTone(whoosh);
    return synth.finish(0.003, 0.8);
}

std::vector<double> renderInvalid(int sampleCount) {
    Synth synth(sampleCount);
    const double pulses[2][3] = {{0.0, 0.2, 98.0}, {0.28, 0.5, 80.0}};
    for (const auto& [start, length, endPitch] : pulses) {
        Tone buzz;
        buzz.start = start;
        buzz.duration = length;
        buzz.frequency = 98.0;
        buzz.endFrequency = endPitch;
        buzz.amplitude = 0.6;
        buzz.attack = 0.012;
        buzz.release = 0.07;
        buzz.decay = 1.5;
        buzz.partials = Buzz;
        synth.addTone(buzz);
        // A second voice a little sharp makes the buzz rough.
        Tone rough = buzz;
        rough.frequency = 98.0 * 1.045;
        rough.endFrequency = endPitch * 1.045;
        rough.amplitude = 0.35;
        synth.addTone(rough);
    }
    return synth.finish(0.006, 0.78);
}

std::vector<double> renderTurn(int sampleCount) {
    Synth synth(sampleCount);
    // The pawl clicks come quickly as the ring is pushed and slow down as it settles.
    constexpr int Clicks = 12;
    for (int k = 0; k < Clicks; ++k) {
        const double phase = double(k) / (Clicks - 1);
        const double at = 0.01 + 0.74 * std::pow(phase, 1.6);
        const double level = 1.0 - 0.45 * phase;
        click(synth, at, 1650.0 + 90.0 * (k % 3), level, 100u + static_cast<unsigned>(k));
        Tone body;
        body.start = at;
        body.duration = 0.05;
        body.frequency = 380.0;
        body.amplitude = 0.35 * level;
        body.attack = 0.001;
        body.release = 0.01;
        body.decay = 70.0;
        synth.addTone(body);
    }
    synth.addNoise(0.0, 0.85, 0.1, 2.0, 0.93, false, 99);
    return synth.finish(0.005, 0.8);
}

std::vector<double> renderSieg(int sampleCount) {
    Synth synth(sampleCount);
    const double c5 = 523.25;
    // Quick rising arpeggio, then the full chord held with a little vibrato.
    const double steps[4] = {0, 4, 7, 12};
    for (int k = 0; k < 4; ++k) {
        Tone note;
        note.start = 0.085 * k;
        note.duration = 0.14;
        note.frequency = semitones(c5, steps[k]);
        note.amplitude = 0.75;
        note.attack = 0.008;
        note.release = 0.05;
        note.partials = Brass;
        note.partialDamping = 2.0;
        synth.addTone(note);
    }
    for (int k = 0; k < 4; ++k) {
        Tone chord;
        chord.start = 0.34;
        chord.duration = 1.1;
        chord.frequency = semitones(c5, steps[k]);
        chord.amplitude = k == 3 ? 0.4 : 0.3;
        chord.attack = 0.02;
        chord.release = 0.35;
        chord.decay = 0.9;
        chord.vibratoRate = 5.6;
        chord.vibratoDepth = 0.004;
        chord.partials = Brass;
        chord.partialDamping = 1.6;
        synth.addTone(chord);
    }
    // Sparkles above the chord.
    const double sparkles[6][2] = {{0.36, 24}, {0.47, 28}, {0.58, 31},
                                   {0.72, 36}, {0.86, 31}, {1.0, 36}};
    for (const auto& sparkle : sparkles) {
        Tone ping;
        ping.start = sparkle[0];
        ping.duration = 0.3;
        ping.frequency = semitones(c5, sparkle[1]);
        ping.amplitude = 0.12;
        ping.attack = 0.002;
        ping.release = 0.05;
        ping.decay = 12.0;
        ping.partials = Bell;
        synth.addTone(ping);
    }
    return synth.finish(0.006, 0.85);
}

std::vector<double> renderLoose(int sampleCount) {
    Synth synth(sampleCount);
    // Four falling steps, each sagging at its end; the last one long, wavering and fading.
    const double g4 = 392.0;
    const double steps[4][3] = {
        {0.0, 0.0, 0.48}, {0.5, -1.0, 0.48}, {1.0, -2.0, 0.48}, {1.5, -3.0, 0.97}};
    for (int k = 0; k < 4; ++k) {
        Tone note;
        note.start = steps[k][0];
        note.duration = steps[k][2];
        note.frequency = semitones(g4, steps[k][1]);
        note.endFrequency = semitones(g4, steps[k][1] - (k == 3 ? 1.0 : 0.45));
        note.amplitude = 0.55;
        note.attack = 0.04;
        note.release = k == 3 ? 0.6 : 0.1;
        note.decay = k == 3 ? 0.8 : 1.2;
        note.vibratoRate = k == 3 ? 4.8 : 0.0;
        note.vibratoDepth = k == 3 ? 0.018 : 0.0;
        note.partials = Muted;
        note.partialDamping = 1.5;
        synth.addTone(note);
        // A soft octave below gives the phrase weight.
        Tone under = note;
        under.frequency /= 2.0;
        under.endFrequency /= 2.0;
        under.amplitude = 0.25;
        synth.addTone(under);
    }
    return synth.finish(0.006, 0.8);
}
