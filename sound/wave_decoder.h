// Reads a WAVE file into the one format the outputs play: signed 16 bits, mono, at CueRate.
// PCM of 8 or 16 bits, any number of channels (mixed down) and any rate (resampled linearly).
// The game's own sounds are 22050 Hz mono already, so for them this is a plain copy.
#pragma once

#include <QByteArray>

#include "sound/cue_output.h"

// The samples of `file`, empty when it is no WAVE file of that kind.
CueSamples DecodeWave(const QByteArray& file);
