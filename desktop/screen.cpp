// The primary screen's size and centring on it by the frame the window manager announces, or by
// the frame it puts on the window once mapped where it announces none in time.
#include "desktop/screen.h"

#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <optional>

#include "desktop/x11.h"

namespace {

// The frame a window was centred by before the window manager confirmed it.
constexpr char AssumedFrameProperty[] = "rondaraAssumedFrame";

// Where the client area of a window of `size` goes so that its whole frame, `frame` around it, is
// centred on the primary screen.
QPoint centredClientArea(const QSize& size, const QMargins& frame) {
    QRect whole(QPoint(0, 0), size.grownBy(frame));
    whole.moveCenter(QGuiApplication::primaryScreen()->geometry().center());
    return whole.topLeft() + QPoint(frame.left(), frame.top());
}

} // namespace

QSize ScreenSize() {
    return QGuiApplication::primaryScreen()->size();
}

void CenterOnScreen(QWidget& window) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    std::optional<QMargins> frame = X11FrameExtents(window);
    if (!frame.has_value() && X11Connection() != nullptr) {
        // A window manager that announces no frame in advance (KWin) or is too slow to: the frame
        // its last window got is the best guess, and the window is centred again by its own frame
        // as soon as the window manager puts that on it, before the player sees the window drawn.
        frame = X11LastFrameExtents();
        window.setProperty(AssumedFrameProperty, QVariant::fromValue(frame.value_or(QMargins())));
    }
    const QPoint client = centredClientArea(window.size(), frame.value_or(QMargins()));
    // A top-level widget's position is that of its frame as far as Qt knows the frame, which
    // before the first mapping is not at all: the client area then lands where move() says.
    const QPoint knownFrame = window.geometry().topLeft() - window.frameGeometry().topLeft();
    window.move(client - knownFrame);
}

QRect CentredGeometry(const QSize& size) {
    return {centredClientArea(size, X11LastFrameExtents().value_or(QMargins())), size};
}

void CenterOnPublishedFrame(QWidget& window) {
    const QVariant assumed = window.property(AssumedFrameProperty);
    if (!assumed.isValid()) {
        return;
    }
    const std::optional<QMargins> frame = X11PublishedFrameExtents(window);
    if (!frame.has_value()) {
        return;
    }
    window.setProperty(AssumedFrameProperty, QVariant());
    if (*frame != assumed.value<QMargins>()) {
        // The client area, which Qt places by itself with the window's static gravity.
        window.setGeometry(QRect(centredClientArea(window.size(), *frame), window.size()));
    }
}
