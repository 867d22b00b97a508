// The base of the program's dialogs: a fixed dialog frame without title-bar buttons, sized to its
// visible contents and centred on the screen when it first shows. Enter, Escape and the window
// manager's close leave it open; only its own buttons end it, through closeDialog(), and Enter
// and Escape as well where the dialog asks for it. Open it with
// DialogWindow::runModal<Form>(owner): created, shown modally, destroyed after closing.
#pragma once

#include <QDialog>

#include <memory>

class DialogWindow : public QDialog {
    Q_OBJECT

public:
    // `owner` is the main window, or null for the application.
    explicit DialogWindow(QWidget* owner = nullptr);

    // Creates a `Form` owned by `owner`, shows it modally and destroys it once it has closed.
    template <typename Form> static void runModal(QWidget* owner) {
        const auto form = std::make_unique<Form>(owner);
        form->exec();
    }

    // Ends the modal display; the one way to close the dialog.
    void closeDialog();

    // Escape calls reject(); the dialog ignores it.
    void reject() override {}

protected:
    // For a dialog whose one way out is an "OK" that takes no focus: Enter and Escape then close
    // it as that button does, so that a player without a mouse gets past it.
    void setClosedByEnterAndEscape(bool on) { closedByKeys_ = on; }

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fitToContents();

    bool closing_ = false;
    bool closedByKeys_ = false;
};
