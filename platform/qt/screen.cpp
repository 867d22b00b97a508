// The primary screen's size and centring on it by the frame the window manager announces.
#include "platform/qt/screen.h"

#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include "platform/qt/x11.h"

QSize ScreenSize() {
    return QGuiApplication::primaryScreen()->size();
}

void CenterOnScreen(QWidget& window) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QMargins frame = X11FrameExtents(window).value_or(QMargins());
    QRect whole(QPoint(0, 0), window.size().grownBy(frame));
    whole.moveCenter(screen.center());
    const QPoint client = whole.topLeft() + QPoint(frame.left(), frame.top());
    // A top-level widget's position is that of its frame as far as Qt knows the frame, which
    // before the first mapping is not at all: the client area then lands where move() says.
    const QPoint knownFrame = window.geometry().topLeft() - window.frameGeometry().topLeft();
    window.move(client - knownFrame);
}
