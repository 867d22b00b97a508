// The font database filled on a thread of its own. Qt's font database may be used from any thread
// and is one for the whole process, as is the fontconfig configuration below it: the first font the
// main thread asks for finds both ready.
#include "platform/qt/font_preload.h"

#include <QFontDatabase>
#include <QStringList>

#include <thread>

namespace {

// Joined at the latest by the application object's destructor, as the font database goes with it.
std::jthread preload;

} // namespace

void StartFontPreload() {
    preload = std::jthread([] { QFontDatabase::families(); });
}

void AwaitFontPreload() {
    if (preload.joinable()) {
        preload.join();
    }
}
