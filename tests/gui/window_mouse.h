// Real mouse input for widget tests: presses, releases and moves go to the native window like the
// window system's own, so Qt finds the widget under the pointer, grabs it on press and sends
// enter and leave events. (QTest's QWidget overloads hand the event straight to the widget named
// instead.) Positions are in the coordinates of the top-level `window`. Header-only.
#pragma once

#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

inline void PressAt(QWidget& window, QPoint position, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(window.windowHandle(), button, {}, position);
}

inline void ReleaseAt(QWidget& window, QPoint position, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(window.windowHandle(), button, {}, position);
}

inline void ClickAt(QWidget& window, QPoint position, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(window.windowHandle(), button, {}, position);
}

inline void DoubleClickAt(QWidget& window, QPoint position) {
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, position);
}

// Qt drops a move to where the pointer already is, and the pointer stays where the last test
// left it: move somewhere else first when the enter event matters.
inline void MoveTo(QWidget& window, QPoint position) {
    QTest::mouseMove(window.windowHandle(), position);
}
