// The player's language on the Qt side: the choice of catalogue at start-up, and QTr, through which
// the windows, boxes and forms (uic calls it, see ui/CMakeLists.txt) look up their German texts in
// the same catalogue as the core (language/translation.h).
#pragma once

#include <QString>

#include <string>

#include "language/translation.h"

// The player's form of `german`, a German text of the program in UTF-8. The second argument is
// uic's disambiguation, which the forms leave empty and the catalogue does not use.
QString QTr(const char* german, const char* = nullptr);

// The player's form of a text with plural forms for the number `n` (see TrN).
QString QTrN(const char* singular, const char* plural, unsigned long n);

// Chooses the language of the game's texts by the rule of language/language_choice.h from the
// environment as written, whether or not its locale is installed, and reads that language's
// catalogue from `catalogueFolder` (a tree of <language>/LC_MESSAGES/rondara.mo). German, the
// program's own language, needs none. Also sets the C library's locale from the environment, as
// QApplication does too; the texts do not depend on it.
void SelectLanguage(const std::string& catalogueFolder);

// The code of the language chosen last ("de" for the program's own texts, else the catalogue's,
// such as "fr" or "pt_BR"), by which the help file and the title picture are found.
QString LanguageCode();

// The program's catalogues: the "locale" folder beside the program in the build folder, else the
// installed one, found from the program's folder so that an install stays relocatable.
std::string CatalogueFolder();

// The resource or file of the player's language: `pattern` with "%1" replaced by the language's
// code, where `exists` says there is one; else the English one; else `german`. For the German
// language `german` itself.
QString ForLanguage(const QString& german, const QString& pattern, bool (*exists)(const QString&));
