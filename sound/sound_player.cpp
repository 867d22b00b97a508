// The sounds are read with QFile, which reaches the resources compiled into the program: no
// temporary files. A sound is decoded on the game's thread the first time it is played (a plain
// copy for the game's own sounds), before its number is posted: the output's thread then only
// ever reads a cue that is complete.
#include "sound/sound_player.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <map>
#include <utility>

#include "sound/pulse_output.h"
#include "sound/wave_decoder.h"

SoundPlayer::SoundPlayer(const QString& folder, QObject* parent, const QString& streamName)
    : QObject(parent), folder_(folder), streamName_(streamName) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Load() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    // Picked by their suffix here rather than by a name filter, which would compile a regular
    // expression and cost the game half a megabyte for nothing.
    const QFileInfoList files = QDir(folder_).entryInfoList(QDir::Files);
    std::map<QString, QString> found;
    for (const QFileInfo& file : files) {
        if (file.suffix().compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0) {
            found.emplace(file.completeBaseName().toCaseFolded(), file.filePath());
        }
    }
    for (const auto& [name, path] : found) {
        if (names_.size() == CueMailbox::MaxCues) {
            break;
        }
        names_ << name;
        files_ << path;
    }
    cues_.resize(std::size_t(names_.size()));
    decoded_.resize(cues_.size(), false);
    output_ = PulseOutput::Start(cues_, streamName_.toStdString());
    if (output_ != nullptr) {
        output_->SetQuietTime(std::chrono::milliseconds(quietMilliseconds_));
    }
}

void SoundPlayer::Play(const QString& name) {
    Load();
    const qsizetype index = names_.indexOf(name.toCaseFolded());
    if (index < 0 || output_ == nullptr) {
        return;
    }
    const auto cue = std::size_t(index);
    if (!decoded_[cue]) {
        decoded_[cue] = true;
        QFile wave(files_.at(index));
        if (wave.open(QIODevice::ReadOnly)) {
            cues_[cue] = DecodeWave(wave.readAll());
        }
    }
    if (!cues_[cue].empty()) {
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
    quietMilliseconds_ = milliseconds;
    if (output_ != nullptr) {
        output_->SetQuietTime(std::chrono::milliseconds(milliseconds));
    }
}
