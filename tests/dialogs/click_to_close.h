// Closes a dialog under test the way the player does, by a real mouse click on one of its buttons
// through the window. Should the click not close it, the test fails instead of waiting forever in
// the dialog's modal loop. Header-only.
#pragma once

#include <QWidget>
#include <gtest/gtest.h>

#include "platform/qt/dialog_window.h"
#include "tests/gui/window_mouse.h"

inline void ClickToClose(QWidget& dialog, const QWidget& button) {
    ClickAt(dialog, button.mapTo(&dialog, button.rect().center()));
    if (dialog.isVisible()) {
        ADD_FAILURE() << "a click on " << button.objectName().toStdString()
                      << " left the dialog open";
        static_cast<DialogWindow&>(dialog).closeDialog();
    }
}
