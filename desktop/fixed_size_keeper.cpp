// The turn-backs of a fixed size, with their limit against a window manager that insists, and the
// frame told late: the frame extents' arrival on X11, a changed frame at an exposure elsewhere.
#include "desktop/fixed_size_keeper.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QTimer>
#include <QVariant>
#include <QWindow>

#include <xcb/xcb.h>

#include "desktop/screen.h"
#include "desktop/x11.h"

namespace {

// A window manager that insists on its size (a tiling layout, say) would answer every turn-back
// with the same size again; after this many turn-backs within TurnBackSpan it is left its way.
constexpr int MaximumTurnBacks = 3;
constexpr qint64 TurnBackSpanMs = 2000;
// The frame margins a window had at its last exposure.
constexpr char KnownFrameProperty[] = "rondaraKnownFrame";
const Qt::WindowStates ForcedStates = Qt::WindowMaximized | Qt::WindowFullScreen;

bool hasFixedSize(const QWidget& window) {
    return window.minimumSize() == window.maximumSize();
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

} // namespace

FixedSizeKeeper::FixedSizeKeeper() {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

FixedSizeKeeper::~FixedSizeKeeper() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool FixedSizeKeeper::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    // Handled before Qt paints the window it has just mapped.
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if (change->atom == X11FrameExtentsAtom() && change->state == XCB_PROPERTY_NEW_VALUE) {
        if (QWidget* window = topLevelWidget(change->window); window != nullptr) {
            CenterOnPublishedFrame(*window);
        }
    }
    return false;
}

bool FixedSizeKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched->isWindowType()) {
        repaintAfterFrameChange(static_cast<QWindow*>(watched));
        return false;
    }
    if ((event->type() != QEvent::Resize && event->type() != QEvent::WindowStateChange) ||
        !event->spontaneous() || !watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->isWindow()) {
        keepFixedSize(widget);
    }
    return false;
}

void FixedSizeKeeper::keepFixedSize(QWidget* window) {
    // On Wayland Qt itself holds a window to its fixed size.
    if (!OnX11() || !hasFixedSize(*window) ||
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

void FixedSizeKeeper::repaintAfterFrameChange(QWindow* window) {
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
