// Drives modal windows in widget tests. A modal box or dialog runs its own event loop, so a test
// arms OnNextModal() before the call that opens it; a QTimer on that loop hands the box to the
// action, which answers it (keys, clicks, close). Header-only, for every widget test suite.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

// Runs `action` once on the next modal widget that becomes active (not the one active when this
// is called). A failure is recorded when none appears within `timeoutMs`, generous for a busy
// machine and a window manager in another process.
inline void OnNextModal(std::function<void(QWidget* modal)> action, int timeoutMs = 20000) {
    auto* timer = new QTimer(qApp);
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    const QDeadlineTimer deadline(timeoutMs);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal != before.data() && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        } else if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window appeared within " << timeoutMs << " ms";
        }
    });
    timer->start(10);
}

// The button of `window` whose text is `text` ("&Ja", "OK"), or null.
inline QAbstractButton* FindButton(QWidget* window, const QString& text) {
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

// Clicks the button of `window` with `text` by a real mouse press and release.
inline void ClickButton(QWidget* window, const QString& text) {
    QAbstractButton* button = FindButton(window, text);
    ASSERT_NE(button, nullptr) << "no button " << text.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// Types `key` where the keyboard goes: the window's focus widget, else the window.
inline void PressKey(QWidget* window, Qt::Key key,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
}
