// The program information dialog: its form and the one handler.
#include "ui/duplinag.h"

#include "platform/qt/form_font.h"

TForm2::TForm2(QWidget* owner) : DialogWindow(owner) {
    ui.setupUi(this);
    setFont(FormFont(11, false));
    connect(ui.SpeedButton1, &FlatButton::clicked, this, &TForm2::SpeedButton1Click);
    setClosedByEnterAndEscape(true);
}

void TForm2::SpeedButton1Click() {
    closeDialog();
}
