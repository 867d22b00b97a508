// The sound effects: every WAVE file of one folder (usually the resource folder ":/sounds")
// becomes a sound named after the file without its extension. Loading decodes every sound once
// into the one format the outputs play and opens the output: the desktop's sound server
// (PulseOutput) where one answers, else ALSA's default device (AlsaOutput), else none, and the
// game is silent. A new cue cuts off the one still sounding at once and plays whole. Playing
// never blocks and never waits for a sound. The game gets the player from the sound module that
// SoundModule loads; it is not linked into the program.
//
// The player has no on/off switch: the caller decides whether to play. Switching sound off in the
// caller therefore lets a sound already playing run to its end, as it should.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "platform/sound/cue_output.h"
#include "platform/sound/sound_sink.h"

class SoundPlayer : public QObject, public SoundSink {
    Q_OBJECT
    // Readable by tests that know the player only through the module, not by its type.
    Q_PROPERTY(bool hasDevice READ HasDevice)
    Q_PROPERTY(QString backend READ Backend)
    Q_PROPERTY(QStringList sounds READ Sounds)
    Q_PROPERTY(QString sounding READ Sounding)
    // How long the output stays awake after a cue (30 s); tests shorten it to see the sound card
    // let go without waiting that long.
    Q_PROPERTY(int quietMilliseconds READ QuietMilliseconds WRITE SetQuietMilliseconds)

public:
    // `folder` holds the sounds as "<NAME>.wav"; nothing is opened or read until Load() or the
    // first Play(). The desktop's mixer shows the sounds under `streamName`.
    explicit SoundPlayer(const QString& folder, QObject* parent = nullptr,
                         const QString& streamName = QStringLiteral("Soundeffekte"));
    // Stops the output's thread before the sounds go.
    ~SoundPlayer() override;

    // Decodes every sound of the folder and opens the output; only the first call does anything.
    // Connecting to the sound server takes a few milliseconds, so the game's player is loaded when
    // SoundModule loads it, after the window's first frame. Otherwise the first Play() does it.
    void Load();

    void Play(const QString& name) override;

    // For tests: whether an output is open, and which ("PulseAudio", "ALSA", empty while none);
    // the names of the decoded sounds (case-folded); the name of the sound sounding now
    // (case-folded), empty when none is.
    bool HasDevice() const { return output_ != nullptr; }
    QString Backend() const;
    QStringList Sounds() const { return names_; }
    QString Sounding() const;
    int QuietMilliseconds() const { return quietMilliseconds_; }
    void SetQuietMilliseconds(int milliseconds);

private:
    QString folder_;
    QString streamName_;
    bool loaded_ = false;
    int quietMilliseconds_ = 30000;
    // Sorted and case-folded; names_[i] is the name of cues_[i].
    QStringList names_;
    // Declared before the output, which reads the cues from its own thread until it is gone.
    CueList cues_;
    std::unique_ptr<CueOutput> output_;
};
