// TForm2, the program information dialog: the title picture with the version number and a
// caption line over it, and a black strip below holding the one "OK" button, its only way out
// besides Enter and Escape, which do the same for a player without a mouse.
// It holds no data and reads nothing; open it with DialogWindow::runModal<TForm2>(owner).
#pragma once

#include "widgets/dialog_window.h"

#include "ui_duplinag.h"

class TForm2 : public DialogWindow {
    Q_OBJECT

public:
    // `owner` is the main window, or null for the application.
    explicit TForm2(QWidget* owner);

private:
    void SpeedButton1Click();

    Ui::TForm2 ui;
};
