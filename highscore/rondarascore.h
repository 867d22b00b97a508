// TForm5, the highscore dialog: the five places of the highscore list, name and points each, in
// the slots of its wooden background picture, with an "OK" button on either top corner. Every
// opening reads the highscore file afresh; a read error is shown in the error box before the
// dialog opens, which then shows its initial "leer" and "0" in every row.
#pragma once

#include "widgets/dialog_window.h"

#include "ui_rondarascore.h"

struct HighscoreTable;

class TForm5 : public DialogWindow {
    Q_OBJECT

public:
    // Reads the file into `table`, the program's one highscore table, which the caller owns and
    // which outlives the dialog. `owner` is the main window, or null for the application.
    TForm5(HighscoreTable& table, QWidget* owner);

    // Creates the dialog, shows it modally and destroys it once either "OK" has closed it.
    static void Execute(HighscoreTable& table, QWidget* owner);

private:
    // Runs once, from the constructor, which shows an error escaping it in the error box and
    // goes on, so the dialog still opens. The labels are written only after the whole file has
    // been read, so after an error they all keep their initial texts.
    void FormCreate(HighscoreTable& table);
    // Names each row for screen readers ("1. Anna, 1000 Punkte") and describes the dialog by
    // the five rows, from what the labels show.
    void DescribeRows();
    // Both "OK" buttons.
    void SpeedButton1Click();

    Ui::TForm5 ui;
};
