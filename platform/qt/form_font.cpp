// Font substitution and construction for the forms' "MS Sans Serif".
#include "platform/qt/form_font.h"

#include <QFontDatabase>
#include <QtGlobal>

// Maps the forms' font name to a substitute family and builds fonts under that name; a missing
// substitute is only logged.
void InstallFormFontSubstitution() {
    QFont::insertSubstitution(QString::fromLatin1(FormFontFamily),
                              QString::fromLatin1(FormFontSubstitute));
    if (!QFontDatabase::hasFamily(QString::fromLatin1(FormFontSubstitute))) {
        qWarning("The font \"%s\" is missing; install fonts-liberation2.", FormFontSubstitute);
    }
}

QFont FormFont(int pixelHeight, bool bold) {
    QFont font(QString::fromLatin1(FormFontFamily));
    // A height in pixels does not vary with the screen's DPI, as points would.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}
