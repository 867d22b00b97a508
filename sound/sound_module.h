// The game's sound effects as a plug-in: the player (SoundPlayer) lives in the module
// "rondara_sound", which this class loads at run time. Linked into the program, libpulse and the
// libraries below it would be loaded and relocated before main() and so delay the first frame; as
// a module they are loaded once the start-up screen is painted (libasound only later still, and
// only without a sound server). Without the module, or with one that cannot be loaded, the game
// stays silent and says nothing.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "sound/sound_sink.h"

class SoundModule : public QObject, public SoundSink {
    Q_OBJECT

public:
    // The one function the module exports, under the name CreatePlayerSymbol: a new SoundPlayer for
    // the sounds of `folder`, a child of `parent`, with its sounds already being prepared and
    // shown in the desktop's mixer as `streamName`. The module looks up no texts itself: the
    // program's catalogue is the program's.
    using CreatePlayerFunction = SoundSink* (*)(const QString& folder, const QString& streamName,
                                                QObject* parent);
    static constexpr char CreatePlayerSymbol[] = "RondaraCreateSoundPlayer";
    // The module's file name.
    static const QString FileName;

    // Where the program looks for the module, in this order: the program's own folder (the build
    // folder, or a copy of the game with its module beside it), then the folder an install puts
    // the module in, reached from the installed program's folder.
    static QStringList SearchFolders();

    // `soundFolder` holds the sounds as SoundPlayer reads them; the module is looked for in
    // `moduleFolders` in their order. Nothing is loaded until Load() or the first Play().
    SoundModule(const QString& soundFolder, const QStringList& moduleFolders,
                QObject* parent = nullptr);

    // Loads the module and lets its player prepare the sounds; only the first call does anything.
    // Loading takes a few milliseconds, so a window calls this once its start-up screen is
    // painted.
    void Load();

    // True once Load() found the module and made its player.
    bool Loaded() const { return player_ != nullptr; }

    // Loads the module first if Load() has not run yet, so that no cue is lost.
    void Play(const QString& name) override;

private:
    QString soundFolder_;
    QStringList moduleFolders_;
    bool loadTried_ = false;
    // Made by the module and a child of this object. The module is never unloaded: the player's
    // code must outlive the player, and the program ends soon after the player anyway.
    SoundSink* player_ = nullptr;
};
