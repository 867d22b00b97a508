// Reads the system's font configuration ahead, on a thread of its own, while the program connects
// to the display and builds its window. The first font the window asks for would otherwise read it
// then, some tens of configuration files and the font caches, on the way to the first picture.
#pragma once

// Starts the reading. Call it once from the main thread, after the locale is set and before the
// application object is made.
void StartFontPreload();

// Waits until the reading has ended; returns at once when it never started. Call it before the
// first use of a font.
void AwaitFontPreload();
