// Reads the system's font configuration ahead, on a thread of its own, while the program builds its
// window up to the first text: the window icon, the board and the ball pictures. The first font
// would otherwise read it then, some tens of configuration files and the font caches, on the way
// to the first picture.
#pragma once

// Starts the reading. Call it once from the main thread, once the application object is made: its
// constructor may change the environment (Qt's X11 platform takes DESKTOP_STARTUP_ID out of it),
// which fontconfig reads while it starts, and sets the locale, by which fontconfig reads numbers.
void StartFontPreload();

// Waits until the reading has ended; returns at once when it never started. Call it before the
// first use of a font.
void AwaitFontPreload();
