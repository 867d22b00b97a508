// The dialog base: frame flags, fitting, centring and the refusal of every close but its own.
#include "widgets/dialog_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QShowEvent>

#include "desktop/dialog_frame.h"
#include "desktop/screen.h"

DialogWindow::DialogWindow(QWidget* owner) : QDialog(owner) {
    SetDialogFrame(*this, CloseButton::Without);
}

void DialogWindow::closeDialog() {
    closing_ = true;
    done(QDialog::Rejected);
    closing_ = false;
}

void DialogWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        fitToContents();
        CenterOnScreen(*this);
    }
}

void DialogWindow::fitToContents() {
    if (layout() != nullptr) {
        setFixedSize(layout()->totalSizeHint());
        return;
    }
    const QRect contents = childrenRect();
    if (!contents.isEmpty()) {
        setFixedSize(contents.right() + 1, contents.bottom() + 1);
    } else {
        setFixedSize(size());
    }
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    const bool closeKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                          event->key() == Qt::Key_Escape;
    if (closedByKeys_ && closeKey && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        !event->isAutoRepeat()) {
        closeDialog();
        return;
    }
    // QDialog would press a default button on Enter and reject on Escape; this dialog has neither.
    event->ignore();
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    if (closing_) {
        QDialog::closeEvent(event);
    } else {
        event->ignore();
    }
}
