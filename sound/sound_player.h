// The sound effects: every WAVE file of one folder (usually the resource folder ":/sounds")
// becomes a sound named after the file without its extension, decoded into the one format the
// outputs play the first time it is played (a game rarely plays all seven). Loading lists the
// sounds and starts the output, which finds its way to the speakers on a thread of its own: the
// desktop's sound server where one answers (PulseOutput), else ALSA's default device
// (AlsaOutput), else none, and the game is silent. A new cue cuts off the one still sounding at
// once and plays whole. Playing never blocks and never waits for a sound or a server. The game
// gets the player from the sound module that SoundModule loads; it is not linked into the
// program.
//
// The player has no on/off switch: the caller decides whether to play. Switching sound off in the
// caller therefore lets a sound already playing run to its end, as it should.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "sound/cue_output.h"
#include "sound/sound_sink.h"

class SoundPlayer : public QObject, public SoundSink {
    Q_OBJECT
    // Readable by tests that know the player only through the module, not by its type.
    Q_PROPERTY(bool hasDevice READ HasDevice)
    Q_PROPERTY(QString backend READ Backend)
    Q_PROPERTY(QStringList sounds READ Sounds)
    Q_PROPERTY(QString sounding READ Sounding)
    // Cues dropped because they could not start within 100 ms of their click.
    Q_PROPERTY(int droppedCues READ DroppedCues)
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

    // Lists the sounds of the folder and starts the output; only the first call does anything.
    // The output connects to the sound server in the background within some milliseconds, so the
    // game's player is loaded when SoundModule loads it, after the window's first frame; cues
    // played before it has a way to the speakers are dropped. Otherwise the first Play() loads.
    void Load();

    void Play(const QString& name) override;

    // For tests: whether the output has a way to the speakers now, and which ("PulseAudio",
    // "ALSA", empty while none); the names of the sounds (case-folded), whether or not their files
    // decode; the name of the sound sounding now (case-folded), empty when none is.
    bool HasDevice() const { return !Backend().isEmpty(); }
    QString Backend() const;
    QStringList Sounds() const { return names_; }
    QString Sounding() const;
    int DroppedCues() const { return output_ != nullptr ? output_->Dropped() : 0; }
    int QuietMilliseconds() const { return quietMilliseconds_; }
    void SetQuietMilliseconds(int milliseconds);

private:
    QString folder_;
    QString streamName_;
    bool loaded_ = false;
    int quietMilliseconds_ = 30000;
    // Sorted and case-folded; names_[i] is the name of cues_[i], read from files_[i].
    QStringList names_;
    QStringList files_;
    std::vector<bool> decoded_;
    // Declared before the output, which reads the cues from its own thread until it is gone.
    CueList cues_;
    std::unique_ptr<CueOutput> output_;
};
