// What assistive tools (screen readers, through Qt's accessibility and AT-SPI) see of the main
// window's board: the ball places and arrow buttons as buttons that can be pressed, with their
// selected and focused states; the target and marker balls as pictures; the counters as texts
// with a value; and nothing of the hidden template pictures or the decoration. The names
// themselves are the parts' accessible names, which the main window keeps up to date.
#pragma once

// Makes Qt build these interfaces for every board that holds a KeyboardCursor; once per
// application, later calls do nothing.
void InstallBoardAccessibility();
