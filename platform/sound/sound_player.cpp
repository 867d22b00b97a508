// The sounds are read with QFile, which reaches the resources compiled into the program, and
// decoded by SDL_mixer from memory: no temporary files.
#include "platform/sound/sound_player.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SDL.h>
#include <SDL_mixer.h>

#include <utility>

void SoundPlayer::FreeChunk::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

SoundPlayer::SoundPlayer(const QString& folder, QObject* parent, std::vector<std::string> drivers)
    : QObject(parent), folder_(folder), drivers_(std::move(drivers)) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Load() {
    if (output_ != nullptr) {
        return;
    }
    output_ = std::make_unique<AudioOutput>(drivers_);
    if (!output_->IsOpen()) {
        return;
    }
    const QFileInfoList files = QDir(folder_).entryInfoList({QStringLiteral("*.wav")}, QDir::Files);
    for (const QFileInfo& file : files) {
        QFile wave(file.filePath());
        if (!wave.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray bytes = wave.readAll();
        // Mix_LoadWAV_RW converts the samples into a buffer of its own, so the bytes need not
        // outlive the call.
        Chunk chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.constData(), int(bytes.size())), 1));
        if (chunk != nullptr) {
            sounds_.emplace(file.completeBaseName().toCaseFolded(), std::move(chunk));
        }
    }
}

void SoundPlayer::Play(const QString& name) {
    Load();
    const auto found = sounds_.find(name.toCaseFolded());
    if (found == sounds_.end()) {
        return;
    }
    // Channel 0 is the only one; taking it over stops what it played.
    Mix_PlayChannel(0, found->second.get(), 0);
}

bool SoundPlayer::HasDevice() const {
    return output_ != nullptr && output_->IsOpen();
}

QStringList SoundPlayer::Sounds() const {
    QStringList names;
    for (const auto& [name, chunk] : sounds_) {
        names << name;
    }
    return names;
}

QString SoundPlayer::Sounding() const {
    if (!HasDevice() || Mix_Playing(0) == 0) {
        return {};
    }
    const Mix_Chunk* playing = Mix_GetChunk(0);
    for (const auto& [name, chunk] : sounds_) {
        if (chunk.get() == playing) {
            return name;
        }
    }
    return {};
}
