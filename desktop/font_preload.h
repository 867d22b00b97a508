// Fills Qt's font database ahead, on a thread of its own, while the program builds its window up to
// the first text: the window icon, the board and the ball pictures. The first font would otherwise
// fill it then, on the way to the first picture: fontconfig reads its configuration, some tens of
// files, and the fonts installed are listed.
#pragma once

#include <thread>

class FontPreload {
public:
    // Starts the filling. Call it once from the main thread, once the application object is made:
    // Qt's font database needs it, and its constructor may change the environment (Qt's X11
    // platform takes DESKTOP_STARTUP_ID out of it), which fontconfig reads while it starts.
    void start();
    // Waits until the filling has ended; returns at once when it never started or has ended.
    void await();

private:
    // Joined at the latest when it goes, before the application object that owns it.
    std::jthread thread_;
};
