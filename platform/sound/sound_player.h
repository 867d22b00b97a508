// The sound effects on SDL_mixer: every WAVE file of one folder (usually the resource folder
// ":/sounds") becomes a sound named after the file without its extension. Loading opens the audio
// device and decodes every sound once into the device's format, so a cue only has to start. All
// cues share one mixing channel: a new cue stops the one still sounding at once and plays whole.
// Playing never blocks and never waits for a sound; without a device every cue is silent. The game
// gets the player from the sound module that SoundModule loads; it is not linked into the program.
//
// The player has no on/off switch: the caller decides whether to play. Switching sound off in the
// caller therefore lets a sound already playing run to its end, as it should.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/audio_output.h"
#include "platform/sound/sound_sink.h"

struct Mix_Chunk;

class SoundPlayer : public QObject, public SoundSink {
    Q_OBJECT
    // Readable by tests that know the player only through the module, not by its type.
    Q_PROPERTY(bool hasDevice READ HasDevice)
    Q_PROPERTY(QStringList sounds READ Sounds)

public:
    // `folder` holds the sounds as "<NAME>.wav"; nothing is opened or read until Load() or the
    // first Play(). The device is opened on the first of `drivers` that works.
    explicit SoundPlayer(const QString& folder, QObject* parent = nullptr,
                         std::vector<std::string> drivers = AudioOutput::RealDrivers());
    // Closes the device and shuts the audio library down.
    ~SoundPlayer() override;

    // Opens the device and decodes every sound of the folder; only the first call does anything.
    // Opening wakes the sound server, which takes a moment, so the game's player is loaded when
    // SoundModule loads it, after the window's first frame. Otherwise the first Play() does it.
    void Load();

    void Play(const QString& name) override;

    // For tests: whether a device is open, the names of the decoded sounds (case-folded), and the
    // name of the sound sounding now (case-folded), empty when none is.
    bool HasDevice() const;
    QStringList Sounds() const;
    QString Sounding() const;

private:
    struct FreeChunk {
        void operator()(Mix_Chunk* chunk) const;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, FreeChunk>;

    QString folder_;
    std::vector<std::string> drivers_;
    // Declared before the sounds, so they are freed while the device is still open.
    std::unique_ptr<AudioOutput> output_;
    // Keyed by the case-folded name.
    std::map<QString, Chunk> sounds_;
};
