// The font configuration read on a thread of its own. fontconfig keeps one configuration for the
// whole process and builds it on its first use from whichever thread; Qt's font database then
// finds it ready.
#include "platform/qt/font_preload.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace {

// Joined at exit should the program end before it waited.
std::jthread preload;

} // namespace

void StartFontPreload() {
    preload = std::jthread([] { FcInit(); });
}

void AwaitFontPreload() {
    if (preload.joinable()) {
        preload.join();
    }
}
