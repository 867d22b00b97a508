// The entry of the desktop tests: starts the private X11 desktop, with openbox or the window
// manager metacity when given --window-manager=metacity, then runs GoogleTest inside the
// program's Application connected to it and to the desktop's session bus. The platform comes from
// QT_QPA_PLATFORM, which CTest sets to xcb. Listing the tests starts nothing.
#include <gtest/gtest.h>

#include <QByteArray>

#include <memory>

#include "application/application.h"
#include "tests/desktop/desktop.h"

namespace {

std::unique_ptr<XDesktop> desktop;

} // namespace

const XDesktop& Desktop() {
    return *desktop;
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    const bool metacity = argc > 1 && QByteArray(argv[argc - 1]) == "--window-manager=metacity";
    desktop = std::make_unique<XDesktop>(metacity ? XDesktop::WindowManager::Metacity
                                                  : XDesktop::WindowManager::Openbox);
    qputenv("DISPLAY", desktop->Display().toLatin1());
    qputenv("DBUS_SESSION_BUS_ADDRESS", desktop->BusAddress().toLatin1());
    int result = 0;
    {
        Application application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    desktop.reset();
    return result;
}
