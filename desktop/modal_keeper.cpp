// Which windows the modal window blocks, how the window manager stacks them, and the requests
// that bring the modal window back to the front.
#include "desktop/modal_keeper.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <vector>

#include "desktop/x11.h"

namespace {

// How long a window manager has to grant the modal window the focus it asked for.
constexpr int ActivationWaitMs = 300;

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

ModalKeeper::ModalKeeper() {
    // A child of the application, so that the boxes find it (modalOwner); its owner still ends it
    // first, which takes it out of the application's children.
    setParent(QCoreApplication::instance());
    mapAnewCheck_.setSingleShot(true);
    mapAnewCheck_.setInterval(ActivationWaitMs);
    connect(&mapAnewCheck_, &QTimer::timeout, this, &ModalKeeper::mapAnewIfUnfocused);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ModalKeeper::focusWindowChanged);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

ModalKeeper::~ModalKeeper() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

QWidget* ModalKeeper::modalOwner() {
    const auto* keeper = QCoreApplication::instance()->findChild<ModalKeeper*>(
        QString(), Qt::FindDirectChildrenOnly);
    if (keeper == nullptr) {
        return QApplication::activeWindow();
    }
    if (QWidget* modal = QApplication::activeModalWidget();
        modal != nullptr && modal->isVisible()) {
        return modal;
    }
    if (keeper->mainWindow_ != nullptr && keeper->mainWindow_->isVisible()) {
        return keeper->mainWindow_;
    }
    return nullptr;
}

void ModalKeeper::raiseModalWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible() || modal->windowHandle() == nullptr) {
        return;
    }
    modal->raise();
    // Not activateWindow(): Qt counts a window as active while its owner has the focus, and would
    // ask for nothing. On Wayland this is an activation request, which the compositor may grant
    // or turn into an urgency hint.
    modal->windowHandle()->requestActivate();
    if (!OnX11()) {
        return;
    }
    // Some window managers (sway's XWayland among them, by default) only mark a window urgent when
    // it asks for the focus; a window mapped anew they do put in front. One check for a burst of
    // clicks and focus changes.
    mapAnewCheck_.start();
}

void ModalKeeper::mapAnewIfUnfocused() {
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

void ModalKeeper::focusWindowChanged(QWindow* window) {
    if (blockedByModal(window)) {
        // Once the window manager has finished activating the blocked window.
        QTimer::singleShot(0, this, &ModalKeeper::raiseModalWindow);
    }
}

bool ModalKeeper::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    // Qt passes the focus that the window manager gives a blocked window on to the modal window
    // and drops a click on a blocked window, both without a trace this side of the platform.
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    xcb_window_t target = XCB_WINDOW_NONE;
    switch (event->response_type & 0x7F) {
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
        QTimer::singleShot(0, this, &ModalKeeper::raiseModalWindow);
    }
    return false;
}

bool ModalKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->isWindow() && mainWindow_ == nullptr && widget->windowType() == Qt::Window) {
        mainWindow_ = widget;
        emit mainWindowShown(widget);
    }
    return false;
}
