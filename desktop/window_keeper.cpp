// The main window, the modal window kept in front, and fixed sizes kept against the window manager.
#include "desktop/window_keeper.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QTimer>
#include <QVariant>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <vector>

#include "desktop/screen.h"
#include "desktop/x11.h"

namespace {

// A window manager that insists on its size (a tiling layout, say) would answer every turn-back
// with the same size again; after this many turn-backs within TurnBackSpan it is left its way.
constexpr int MaximumTurnBacks = 3;
constexpr qint64 TurnBackSpanMs = 2000;
// How long a window manager has to grant the modal window the focus it asked for.
constexpr int ActivationWaitMs = 300;
// The frame margins a window had at its last exposure.
constexpr char KnownFrameProperty[] = "rondaraKnownFrame";
const Qt::WindowStates ForcedStates = Qt::WindowMaximized | Qt::WindowFullScreen;

bool hasFixedSize(const QWidget& window) {
    return window.minimumSize() == window.maximumSize();
}

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Whether the open modal window keeps `window` from taking input: every window but the modal
// window and those it owns.
bool blockedByModal(const QWindow* window) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (window == nullptr || modal == nullptr || !modal->isVisible()) {
        return false;
    }
    for (const QWindow* owner = window; owner != nullptr; owner = owner->transientParent()) {
        if (owner == modal->windowHandle()) {
            return false;
        }
    }
    return true;
}

const QWindow* topLevelWindow(xcb_window_t id) {
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->handle() != nullptr && window->winId() == id) {
            return window;
        }
    }
    return nullptr;
}

QWidget* topLevelWidget(xcb_window_t id) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() != nullptr && widget->windowHandle()->handle() != nullptr &&
            widget->winId() == id) {
            return widget;
        }
    }
    return nullptr;
}

// Whether the window manager stacks `modal` above every window of the program it blocks; false
// where the window manager does not tell its stacking order.
bool stackedAboveBlocked(const QWidget& modal) {
    const std::vector<xcb_window_t> order = X11StackingOrder();
    const auto modalAt = std::find(order.begin(), order.end(), modal.winId());
    if (modalAt == order.end()) {
        return false;
    }
    return std::none_of(modalAt + 1, order.end(), [](xcb_window_t id) {
        const QWindow* window = topLevelWindow(id);
        return window != nullptr && window->isVisible() && blockedByModal(window);
    });
}

} // namespace

WindowKeeper::WindowKeeper() {
    // A child of the application, so that the boxes find it (modalOwner); its owner still ends it
    // first, which takes it out of the application's children.
    setParent(QCoreApplication::instance());
    mapAnewCheck_.setSingleShot(true);
    mapAnewCheck_.setInterval(ActivationWaitMs);
    connect(&mapAnewCheck_, &QTimer::timeout, this, &WindowKeeper::mapAnewIfUnfocused);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            &WindowKeeper::focusWindowChanged);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowKeeper::~WindowKeeper() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

QWidget* WindowKeeper::modalOwner() {
    const auto* keeper = QCoreApplication::instance()->findChild<WindowKeeper*>(
        QString(), Qt::FindDirectChildrenOnly);
    if (keeper == nullptr) {
        return QApplication::activeWindow();
    }
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible()) {
        return modal;
    }
    if (keeper->mainWindow_ != nullptr && keeper->mainWindow_->isVisible()) {
        return keeper->mainWindow_;
    }
    return nullptr;
}

void WindowKeeper::raiseModalWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible() || modal->windowHandle() == nullptr) {
        return;
    }
    modal->raise();
    // Not activateWindow(): Qt counts a window as active while its owner has the focus, and would
    // ask for nothing. On Wayland this is an activation request, which the compositor may grant
    // or turn into an urgency hint.
    modal->windowHandle()->requestActivate();
    if (!onX11()) {
        return;
    }
    // Some window managers (sway's XWayland among them, by default) only mark a window urgent when
    // it asks for the focus; a window mapped anew they do put in front. One check for a burst of
    // clicks and focus changes.
    mapAnewCheck_.start();
}

void WindowKeeper::mapAnewIfUnfocused() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible() || X11HasFocus(*modal)) {
        return;
    }
    // A box already in front that the window manager did not give the focus (it refused the
    // request, or was too slow for the wait on a busy machine) takes it itself: mapping it anew
    // would make some window managers place it again.
    if (stackedAboveBlocked(*modal)) {
        X11GiveFocus(*modal);
    } else {
        X11MapAnew(*modal);
    }
}

void WindowKeeper::focusWindowChanged(QWindow* window) {
    if (blockedByModal(window)) {
        // Once the window manager has finished activating the blocked window.
        QTimer::singleShot(0, this, &WindowKeeper::raiseModalWindow);
    }
}

bool WindowKeeper::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    // Qt passes the focus that the window manager gives a blocked window on to the modal window
    // and drops a click on a blocked window, both without a trace this side of the platform.
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    xcb_window_t target = XCB_WINDOW_NONE;
    switch (event->response_type & 0x7F) {
    case XCB_PROPERTY_NOTIFY: {
        // Handled before Qt paints the window it has just mapped.
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->atom == X11FrameExtentsAtom() && change->state == XCB_PROPERTY_NEW_VALUE) {
            if (QWidget* window = topLevelWidget(change->window); window != nullptr) {
                CenterOnPublishedFrame(*window);
            }
        }
        return false;
    }
    case XCB_BUTTON_PRESS:
        target = static_cast<const xcb_button_press_event_t*>(message)->event;
        break;
    case XCB_FOCUS_IN: {
        // Focus that merely follows the pointer is nobody's choice.
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
        if (focus->detail < XCB_NOTIFY_DETAIL_POINTER) {
            target = focus->event;
        }
        break;
    }
    default:
        return false;
    }
    if (blockedByModal(topLevelWindow(target))) {
        QTimer::singleShot(0, this, &WindowKeeper::raiseModalWindow);
    }
    return false;
}

bool WindowKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched->isWindowType()) {
        repaintAfterFrameChange(static_cast<QWindow*>(watched));
        return false;
    }
    if (!watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::Show:
        if (onX11()) {
            // Qt names the desktop entry to the compositor on Wayland, to X11 window managers not.
            X11SetDesktopEntry(*widget, QGuiApplication::desktopFileName());
        }
        if (mainWindow_ == nullptr && widget->windowType() == Qt::Window) {
            mainWindow_ = widget;
            // Boxes opened before the main window, or without an owner, show the game's icon too.
            if (QApplication::windowIcon().isNull()) {
                QApplication::setWindowIcon(widget->windowIcon());
            }
        }
        break;
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        if (event->spontaneous()) {
            keepFixedSize(widget);
        }
        break;
    default:
        break;
    }
    return false;
}

void WindowKeeper::keepFixedSize(QWidget* window) {
    // On Wayland Qt itself holds a window to its fixed size.
    if (!onX11() || !hasFixedSize(*window) ||
        (window->size() == window->minimumSize() && !(window->windowState() & ForcedStates))) {
        return;
    }
    if (turnedBack_ != window || !sinceTurnBack_.isValid() ||
        sinceTurnBack_.elapsed() > TurnBackSpanMs) {
        turnedBack_ = window;
        turnBacks_ = 0;
        sinceTurnBack_.start();
    }
    if (++turnBacks_ > MaximumTurnBacks) {
        return;
    }
    // From the event loop, once Qt has taken the window manager's size.
    const QPointer<QWidget> target(window);
    QTimer::singleShot(0, this, [target] {
        if (target == nullptr || !target->isVisible() || !hasFixedSize(*target)) {
            return;
        }
        const QSize size = target->minimumSize();
        const bool forced = (target->windowState() & ForcedStates) != 0;
        if (target->size() == size && !forced) {
            return;
        }
        // Out of the state the window manager put it in, told to the window manager directly,
        // since Qt may not have learnt of the state yet and would then ask for nothing.
        if (forced) {
            target->setWindowState(target->windowState() & ~ForcedStates);
        }
        X11LeaveForcedStates(*target);
        // Back to its size and centred, where a window manager that does not restore the place
        // it took the window from (xfwm4, KWin) would leave it in the corner. The place is worked
        // out afresh rather than remembered: the window manager moves the window before Qt learns
        // of the state it put it in.
        target->setGeometry(CentredGeometry(size));
    });
}

void WindowKeeper::repaintAfterFrameChange(QWindow* window) {
    // Where Qt draws the frame itself (on Wayland, when the compositor leaves the frame to the
    // program) the frame comes after the first exposure, and the opaque parts painted into the
    // frameless buffer are not painted again into the framed one.
    const QMargins margins = window->frameMargins();
    const QVariant known = window->property(KnownFrameProperty);
    window->setProperty(KnownFrameProperty, QVariant::fromValue(margins));
    if (!known.isValid() || known.value<QMargins>() == margins) {
        return;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window) {
            const QPointer<QWidget> target(widget);
            QTimer::singleShot(0, this, [target] {
                if (target != nullptr) {
                    target->update();
                    for (QWidget* part : target->findChildren<QWidget*>()) {
                        part->update();
                    }
                }
            });
        }
    }
}
