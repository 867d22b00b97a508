// The entry of the sound module "rondara_sound": the one function the program looks up after
// loading the module (see SoundModule). Everything else in the module stays hidden.
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <type_traits>

#include "sound/sound_module.h"
#include "sound/sound_player.h"
#include "sound/sound_sink.h"

extern "C" Q_DECL_EXPORT SoundSink*
RondaraCreateSoundPlayer(const QString& folder, const QString& streamName, QObject* parent) {
    auto* player = new SoundPlayer(folder, parent, streamName);
    player->Load();
    return player;
}

static_assert(
    std::is_same_v<decltype(&RondaraCreateSoundPlayer), SoundModule::CreatePlayerFunction>,
    "the program calls the entry through SoundModule::CreatePlayerFunction");
