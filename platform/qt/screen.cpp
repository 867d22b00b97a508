// The primary screen's size and centring on it.
#include "platform/qt/screen.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

QSize ScreenSize() {
    return QGuiApplication::primaryScreen()->size();
}

void CenterOnScreen(QWidget& window) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QRect frame(QPoint(0, 0), window.frameGeometry().size());
    frame.moveCenter(screen.center());
    window.move(frame.topLeft());
}
