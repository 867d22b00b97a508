// The program information dialog: its form, its title picture in the player's language, and the
// one handler.
#include "ui/duplinag.h"

#include <QFile>

#include "platform/qt/form_font.h"
#include "platform/qt/language.h"

TForm2::TForm2(QWidget* owner) : DialogWindow(owner) {
    ui.setupUi(this);
    // The title picture carries a tagline, so each language has its own, "title_<language>.bmp".
    ui.Image1->setPictureResource(
        ForLanguage(ui.Image1->pictureResource(), QStringLiteral(":/title_%1.bmp"),
                    [](const QString& path) { return QFile::exists(path); }));
    setFont(FormFont(11, false));
    connect(ui.SpeedButton1, &FlatButton::clicked, this, &TForm2::SpeedButton1Click);
    setClosedByEnterAndEscape(true);
}

void TForm2::SpeedButton1Click() {
    closeDialog();
}
