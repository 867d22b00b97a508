// The sound effects on Qt Multimedia: every WAVE file of one folder (usually a resource folder such
// as ":/sounds") becomes a sound named after the file without its extension. Each sound is
// prepared once and then only started and stopped, so a cue starts without delay; playing never
// blocks, never waits for a sound to end and never reports a missing device. The game gets it
// from the sound module that SoundModule loads; it is not linked into the program.
//
// The player has no on/off switch: the caller decides whether to play. Switching sound off in the
// caller therefore lets a sound already playing run to its end, as it should.
#pragma once

#include <QObject>
#include <QString>

#include <map>

#include "platform/sound/sound_sink.h"

class QSoundEffect;

class SoundPlayer : public QObject, public SoundSink {
    Q_OBJECT

public:
    // `folder` holds the sounds as "<NAME>.wav"; nothing is read until Load() or the first Play().
    explicit SoundPlayer(const QString& folder, QObject* parent = nullptr);

    // Prepares every sound of the folder; only the first call does anything. Preparing wakes the
    // audio back end, which can take a moment on some systems; the game's player is made and
    // prepared when SoundModule loads it, after the window's first frame. Otherwise the first
    // Play() does it.
    void Load();

    void Play(const QString& name) override;

    // The effect behind `name` (any case) once loaded, else null. For tests that look at which
    // sound is playing.
    const QSoundEffect* Effect(const QString& name) const;

private:
    QString folder_;
    bool loaded_ = false;
    // Keyed by the case-folded name; the effects are children of this player.
    std::map<QString, QSoundEffect*> effects_;
    // The sound started last, stopped when the next one starts.
    QSoundEffect* current_ = nullptr;
};
