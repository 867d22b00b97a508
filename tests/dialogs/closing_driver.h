// Drives a dialog under test through every way of closing it that must fail, then closes it the
// way the player does: a real mouse click on one of its buttons through the window. Should that
// click not close it, the test fails instead of waiting forever in the dialog's modal loop.
// Header-only.
#pragma once

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

#include "tests/gui/modal_driver.h"
#include "tests/gui/window_mouse.h"
#include "widgets/dialog_window.h"

inline void ClickToClose(QWidget& dialog, const QWidget& button) {
    ClickAt(dialog, button.mapTo(&dialog, button.rect().center()));
    if (dialog.isVisible()) {
        ADD_FAILURE() << "a click on " << button.objectName().toStdString()
                      << " left the dialog open";
        static_cast<DialogWindow&>(dialog).closeDialog();
    }
}

// What a test saw of the dialog while it was open.
struct SeenDialog {
    // Null again once the dialog has been destroyed.
    QPointer<QWidget> window;
    bool openAfterAttempts = false;
    QSize clientSize;
    QRect frame;

    bool CentredOnTheScreen() const {
        const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
        return (frame.center() - centre).manhattanLength() <= 2;
    }
};

// Arms OnNextModal for the dialog the test opens next: the window manager's close and
// `moreAttempts`, then a click on the button named `buttonName`.
inline void
CloseNextDialogBy(SeenDialog& seen, const QString& buttonName,
                  const std::function<void(QWidget& dialog, QWidget& button)>& moreAttempts = {}) {
    OnNextModal([&seen, buttonName, moreAttempts](QWidget* dialog) {
        seen.window = dialog;
        auto* button = dialog->findChild<QWidget*>(buttonName);
        ASSERT_NE(button, nullptr) << "no part " << buttonName.toStdString();
        dialog->close();
        if (moreAttempts) {
            moreAttempts(*dialog, *button);
        }
        seen.openAfterAttempts = dialog->isVisible();
        seen.clientSize = dialog->size();
        seen.frame = dialog->frameGeometry();
        ClickToClose(*dialog, *button);
    });
}
