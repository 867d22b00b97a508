// Font substitution and construction for the forms' "MS Sans Serif".
#include "widgets/form_font.h"

#include <QFontDatabase>
#include <QStringList>
#include <QtGlobal>

#include <utility>

namespace {

// Set once by InstallFormFontSubstitution, before the first form font; empty without one (tests
// that make no Application).
std::function<void()>& FontDatabaseWait() {
    static std::function<void()> wait;
    return wait;
}

bool Installed(const char* family) {
    return !QFontDatabase::styles(QString::fromLatin1(family)).isEmpty();
}

// The family the forms' fonts name. Where "MS Sans Serif" itself is missing, naming its
// substitute straight away draws the same face: a font asked for by a family that is not
// installed costs the font matcher two searches through all fonts before the substitute is
// tried, for every size and weight, some milliseconds at start-up. Settled at the first form font,
// the first font the program uses, so that the font database can be filled ahead until then
// (InstallFormFontSubstitution).
QString FormFamily() {
    static const QString family = [] {
        if (const std::function<void()>& wait = FontDatabaseWait()) {
            wait();
        }
        const bool substituteInstalled = Installed(FormFontSubstitute);
        if (!substituteInstalled) {
            qWarning("The font \"%s\" is missing; install fonts-liberation2.", FormFontSubstitute);
        }
        return QString::fromLatin1(!Installed(FormFontFamily) && substituteInstalled
                                       ? FormFontSubstitute
                                       : FormFontFamily);
    }();
    return family;
}

} // namespace

void InstallFormFontSubstitution(std::function<void()> awaitFontDatabase) {
    FontDatabaseWait() = std::move(awaitFontDatabase);
    QFont::insertSubstitution(QString::fromLatin1(FormFontFamily),
                              QString::fromLatin1(FormFontSubstitute));
}

QFont FormFont(int pixelHeight, bool bold) {
    QFont font(FormFamily());
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}
