// The modal windows' frame: window flags, the Motif hints on X11, and the restore after a minimise.
#include "desktop/dialog_frame.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>

#include "desktop/x11.h"

namespace {

// The Motif window manager's bits, as window managers still read them.
constexpr uint32_t HintsFunctions = 1U << 0;
constexpr uint32_t HintsDecorations = 1U << 1;
constexpr uint32_t FunctionMove = 1U << 2;
constexpr uint32_t FunctionClose = 1U << 5;
constexpr uint32_t DecorationBorder = 1U << 1;
constexpr uint32_t DecorationTitle = 1U << 3;

// The five 32-bit fields of the _MOTIF_WM_HINTS property: flags, functions, decorations, input
// mode, status. A title and a border; moving, and closing where the window has a close button.
std::array<uint32_t, 5> motifHints(CloseButton closeButton) {
    const uint32_t functions =
        FunctionMove | (closeButton == CloseButton::With ? FunctionClose : 0U);
    return {HintsFunctions | HintsDecorations, functions, DecorationBorder | DecorationTitle, 0, 0};
}

// Qt writes the window's Motif hints when it creates the X11 window and whenever its flags
// change, but not when it maps the window; this runs after the first and before the second.
void writeMotifHints(const QWidget& window, CloseButton closeButton) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return;
    }
    const xcb_atom_t atom = X11Atom(connection, "_MOTIF_WM_HINTS");
    if (atom == XCB_ATOM_NONE) {
        return;
    }
    const std::array<uint32_t, 5> fields = motifHints(closeButton);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), atom, atom, 32, fields.size(),
                        fields.data());
    xcb_flush(connection);
}

class DialogFrameGuard : public QObject {
public:
    DialogFrameGuard(QWidget& window, CloseButton closeButton)
        : QObject(&window), window_(window), closeButton_(closeButton) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) {
            return false;
        }
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            writeMotifHints(window_, closeButton_);
        } else if (event->type() == QEvent::WindowStateChange && window_.isMinimized()) {
            // Restored from the event loop, once the window manager has finished minimising:
            // mapping the window again asks it to bring the window (and the main window with
            // it) back.
            const QPointer<QWidget> window(&window_);
            QTimer::singleShot(0, this, [window] {
                if (window != nullptr && window->isVisible()) {
                    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                    window->activateWindow();
                }
            });
        }
        return false;
    }

private:
    QWidget& window_;
    const CloseButton closeButton_;
};

} // namespace

void SetDialogFrame(QWidget& window, CloseButton closeButton) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::MSWindowsFixedSizeDialogHint;
    if (closeButton == CloseButton::With) {
        flags |= Qt::WindowCloseButtonHint;
    }
    window.setWindowFlags(flags);
    window.installEventFilter(new DialogFrameGuard(window, closeButton));
}
