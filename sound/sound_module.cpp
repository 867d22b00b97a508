// Finding and loading the sound module. QLibrary reports a file that is no loadable library only
// through errorString(), which nobody reads: the game goes on silently, as without a sound device.
#include "sound/sound_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "language/qt_language.h"

const QString SoundModule::FileName = QStringLiteral(RONDARA_SOUND_MODULE_FILE);

QStringList SoundModule::SearchFolders() {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    return {programFolder.path(), QDir::cleanPath(programFolder.filePath(
                                      QStringLiteral(RONDARA_SOUND_MODULE_FROM_BINDIR)))};
}

SoundModule::SoundModule(const QString& soundFolder, const QStringList& moduleFolders,
                         QObject* parent)
    : QObject(parent), soundFolder_(soundFolder), moduleFolders_(moduleFolders) {}

void SoundModule::Load() {
    if (loadTried_) {
        return;
    }
    loadTried_ = true;
    for (const QString& folder : moduleFolders_) {
        const QString path = QDir(folder).filePath(FileName);
        if (!QFileInfo(path).isFile()) {
            continue;
        }
        QLibrary library(path);
        const auto create =
            reinterpret_cast<CreatePlayerFunction>(library.resolve(CreatePlayerSymbol));
        if (create != nullptr) {
            // The mixer shows the stream under this name, in the player's language.
            player_ = create(soundFolder_, QTr("Soundeffekte"), this);
            return;
        }
    }
}

void SoundModule::Play(const QString& name) {
    Load();
    if (player_ != nullptr) {
        player_->Play(name);
    }
}
