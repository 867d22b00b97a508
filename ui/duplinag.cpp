// The program information dialog: its form, its title picture in the player's language, its
// texts for screen readers, and the one handler.
#include "ui/duplinag.h"

#include <QFile>

#include "language/qt_language.h"
#include "widgets/form_font.h"

TForm2::TForm2(QWidget* owner) : DialogWindow(owner) {
    ui.setupUi(this);
    // The title picture carries a tagline, so each language has its own, "title_<language>.bmp".
    ui.Image1->setPictureResource(
        ForLanguage(ui.Image1->pictureResource(), QStringLiteral(":/title_%1.bmp"),
                    [](const QString& path) { return QFile::exists(path); }));
    setFont(FormFont(11, false));
    connect(ui.SpeedButton1, &FlatButton::clicked, this, &TForm2::SpeedButton1Click);
    setClosedByEnterAndEscape(true);
    // What a screen reader reads when the dialog opens and in a review: the title picture's name,
    // the version and the copyright line.
    const QString title = QStringLiteral("Rondara");
    ui.Image1->setAccessibleName(title);
    ui.Label1->setAccessibleName(ui.Label1->text());
    ui.Label2->setAccessibleName(ui.Label2->text());
    setAccessibleDescription(title + QLatin1Char(' ') + ui.Label1->text() + QStringLiteral(". ") +
                             ui.Label2->text());
}

void TForm2::SpeedButton1Click() {
    closeDialog();
}
