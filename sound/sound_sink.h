// Where the main window sends its sound cues. The real one is SoundPlayer; tests put a recorder in
// its place to see which cues were played and when.
#pragma once

#include <QString>

class SoundSink {
public:
    virtual ~SoundSink() = default;

    // Starts the sound called `name` (any case) and returns at once; a new sound cuts off the one
    // still playing. A name without a sound, or a sound that cannot be played, stays silent.
    virtual void Play(const QString& name) = 0;
};
