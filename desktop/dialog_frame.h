// The frame of the program's modal windows: a title and a border, a close button only on the boxes
// that count closing as an answer, and never a system menu, a minimise or a maximise button. Qt's
// window flags carry this to every platform; on X11 the Motif hints carry it further, since Qt
// writes them without decorations for a title-only window and window managers then draw their
// full set of buttons. Window managers that draw buttons whatever the hints say (openbox does)
// cannot minimise the window all the same: a modal window that gets minimised is restored at once,
// so that a desktop without a task bar is never left without the window that holds the input.
#pragma once

class QWidget;

enum class CloseButton { Without, With };

// Call once, before `window` first shows. The window keeps the helper as a child.
void SetDialogFrame(QWidget& window, CloseButton closeButton);
