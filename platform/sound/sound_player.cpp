// The sounds are read with QFile, which reaches the resources compiled into the program: no
// temporary files.
#include "platform/sound/sound_player.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <map>
#include <utility>

#include "platform/sound/alsa_output.h"
#include "platform/sound/pulse_output.h"
#include "platform/sound/wave_decoder.h"

SoundPlayer::SoundPlayer(const QString& folder, QObject* parent, const QString& streamName)
    : QObject(parent), folder_(folder), streamName_(streamName) {}

SoundPlayer::~SoundPlayer() = default;

// Runs on the caller's thread from the folder scan to the opened output; Play() calls it each
// time, and the flag makes every call after the first return at once.
void SoundPlayer::Load() {
    if (loaded_) {
        return;
    }
    // Set before the work, so an empty folder or an output that cannot be opened is not tried
    // again at each Play().
    loaded_ = true;
    // Picked by their suffix here rather than by a name filter, which would compile a regular
    // expression and cost the game half a megabyte for nothing.
    const QFileInfoList files = QDir(folder_).entryInfoList(QDir::Files);
    // The map sorts by case-folded name and keeps one entry per name: of "Click.wav" and
    // "click.WAV", both "click", the one listed first stays, as emplace() does not overwrite.
    std::map<QString, CueSamples> decoded;
    for (const QFileInfo& file : files) {
        if (file.suffix().compare(QLatin1String("wav"), Qt::CaseInsensitive) != 0) {
            continue;
        }
        QFile wave(file.filePath());
        if (wave.open(QIODevice::ReadOnly)) {
            CueSamples samples = DecodeWave(wave.readAll());
            if (!samples.empty()) {
                // Only the last suffix goes, so "door.open.wav" becomes "door.open". A file that
                // cannot be opened or decodes to nothing gets no name.
                decoded.emplace(file.completeBaseName().toCaseFolded(), std::move(samples));
            }
        }
    }
    for (auto& [name, samples] : decoded) {
        // A cue travels through the mailbox as its index, so the list ends at the mailbox's limit;
        // the names last in the sort order fall out.
        if (names_.size() == CueMailbox::MaxCues) {
            break;
        }
        names_ << name;
        cues_.push_back(std::move(samples));
    }
    // The list must be complete by now: the output keeps a reference to it, and adding cues later
    // could move them while its thread reads.
    if (auto pulse = PulseOutput::Connect(cues_, streamName_.toStdString())) {
        output_ = std::move(pulse);
    } else {
        output_ = AlsaOutput::Open(cues_);
    }
    if (output_ != nullptr) {
        output_->SetQuietTime(std::chrono::milliseconds(quietMilliseconds_));
    }
}

void SoundPlayer::Play(const QString& name) {
    Load();
    // An unknown name gives -1 and is ignored, as is every name while there is no output.
    const qsizetype index = names_.indexOf(name.toCaseFolded());
    if (index >= 0 && output_ != nullptr) {
        output_->Play(int(index));
    }
}

QString SoundPlayer::Backend() const {
    return output_ != nullptr ? QString::fromLatin1(output_->Backend()) : QString();
}

QString SoundPlayer::Sounding() const {
    const int index = output_ != nullptr ? output_->Sounding() : -1;
    return index >= 0 ? names_.at(index) : QString();
}

void SoundPlayer::SetQuietMilliseconds(int milliseconds) {
    // Kept even without an output, so that Load() can hand it on to one opened later.
    quietMilliseconds_ = milliseconds;
    if (output_ != nullptr) {
        output_->SetQuietTime(std::chrono::milliseconds(milliseconds));
    }
}
