// Qt's font database may be used from any thread and is one for the whole process, as is the
// fontconfig configuration below it: the first font the main thread asks for finds both ready.
#include "desktop/font_preload.h"

#include <QFontDatabase>
#include <QStringList>

void FontPreload::start() {
    thread_ = std::jthread([] { QFontDatabase::families(); });
}

void FontPreload::await() {
    if (thread_.joinable()) {
        thread_.join();
    }
}
