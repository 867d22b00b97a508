// The player's language on the Qt side: the choice of catalogue at start-up, and QTr, through which
// the windows, boxes and forms (uic calls it, see ui/CMakeLists.txt) look up their German texts in
// the same gettext catalogue as the core (platform/translation.h).
#pragma once

#include <QString>

#include <string>

#include "platform/translation.h"

// The player's form of `german`, a German text of the program in UTF-8. The second argument is
// uic's disambiguation, which the forms leave empty and the catalogue does not use.
QString QTr(const char* german, const char* = nullptr);

// Chooses the language of the game's texts and binds its catalogues in `catalogueFolder` (a tree
// of <language>/LC_MESSAGES/rondara.mo), with the translations handed out as UTF-8. Sets the C
// library's locale from the environment, as QApplication does too. gettext decides as it always
// does, from LANGUAGE and the locale of LC_MESSAGES, and English is added as the last language
// wherever gettext would give up: so a "C" or "POSIX" locale gives German whatever LANGUAGE says
// (gettext ignores it there), "C.UTF-8" German unless LANGUAGE names a catalogue, a German locale
// or a "de" first in LANGUAGE German through the German catalogue, whose texts are the program's
// own, and every other locale its own catalogue or else English. Call it before any thread
// starts: it sets LANGUAGE.
void SelectLanguage(const std::string& catalogueFolder);

// The program's catalogues: the "locale" folder beside the program in the build folder, else the
// installed one, found from the program's folder so that an install stays relocatable.
std::string CatalogueFolder();
