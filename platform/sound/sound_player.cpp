// The player keeps one QSoundEffect per sound whose source is set once at loading and never again,
// since a new source makes the effect decode its sample anew before it can sound.
#include "platform/sound/sound_player.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include "platform/sound/quiet_multimedia.h"

namespace {

// Qt Multimedia reads resources through "qrc:" URLs, not through ":/" paths.
QUrl SoundUrl(const QString& path) {
    if (path.startsWith(QLatin1Char(':'))) {
        return QUrl(QStringLiteral("qrc") + path);
    }
    return QUrl::fromLocalFile(path);
}

} // namespace

SoundPlayer::SoundPlayer(const QString& folder, QObject* parent)
    : QObject(parent), folder_(folder) {
    QuietMultimediaWarnings();
}

void SoundPlayer::Load() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    const QFileInfoList files = QDir(folder_).entryInfoList({QStringLiteral("*.wav")}, QDir::Files);
    for (const QFileInfo& file : files) {
        auto* effect = new QSoundEffect(this);
        effect->setSource(SoundUrl(file.filePath()));
        effects_.emplace(file.completeBaseName().toCaseFolded(), effect);
    }
}

void SoundPlayer::Play(const QString& name) {
    Load();
    const auto found = effects_.find(name.toCaseFolded());
    if (found == effects_.end()) {
        return;
    }
    // Stopping first also restarts a sound that is started again while it plays.
    if (current_ != nullptr) {
        current_->stop();
    }
    current_ = found->second;
    current_->play();
}

const QSoundEffect* SoundPlayer::Effect(const QString& name) const {
    const auto found = effects_.find(name.toCaseFolded());
    return found == effects_.end() ? nullptr : found->second;
}
