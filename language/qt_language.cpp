// The language choice at start-up and the lookup for the Qt side. The game reads its catalogue
// itself rather than through the C library's gettext, which takes the language from the locale
// the C library has set: where the player's locale is not installed that is "C", and gettext then
// ignores LANGUAGE and translates nothing.
#include "language/qt_language.h"

#include <clocale>
#include <filesystem>
#include <memory>
#include <optional>

#include "language/catalogue.h"
#include "language/language_choice.h"

namespace {

QString chosenCode = QString::fromLatin1(OwnLanguage);

std::filesystem::path CataloguePath(const std::string& folder, const std::string& language) {
    return std::filesystem::path(folder) / language / "LC_MESSAGES" /
           (std::string(TextDomain) + ".mo");
}

} // namespace

QString QTr(const char* german, const char*) {
    return QString::fromUtf8(Tr(german));
}

QString QTrN(const char* singular, const char* plural, unsigned long n) {
    return QString::fromUtf8(TrN(singular, plural, n));
}

void SelectLanguage(const std::string& catalogueFolder) {
    std::setlocale(LC_ALL, "");
    const auto hasCatalogue = [&catalogueFolder](const std::string& language) {
        std::error_code failed;
        return std::filesystem::is_regular_file(CataloguePath(catalogueFolder, language), failed);
    };
    const std::string language = ChooseLanguage(SettingsFromEnvironment(), hasCatalogue);
    std::optional<Catalogue> catalogue;
    if (language != OwnLanguage) {
        catalogue = Catalogue::Load(CataloguePath(catalogueFolder, language).string());
    }
    // A catalogue that cannot be read leaves the program's own texts.
    chosenCode = QString::fromStdString(catalogue ? language : std::string(OwnLanguage));
    UseCatalogue(catalogue ? std::make_shared<const Catalogue>(std::move(*catalogue)) : nullptr);
}

QString LanguageCode() {
    return chosenCode;
}

std::string CatalogueFolder() {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) {
        return RONDARA_LOCALE_INSTALL_DIR;
    }
    const std::filesystem::path programFolder = program.parent_path();
    const std::filesystem::path beside = programFolder / "locale";
    if (std::filesystem::is_directory(beside, failed)) {
        return beside.string();
    }
    return (programFolder / RONDARA_LOCALE_FROM_BINDIR).lexically_normal().string();
}

QString ForLanguage(const QString& german, const QString& pattern, bool (*exists)(const QString&)) {
    if (chosenCode == QLatin1StringView(OwnLanguage)) {
        return german;
    }
    // "pt_BR@euro" tries "pt_BR@euro", then "pt".
    const QString language =
        chosenCode.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('_'), 0, 0);
    for (const QString& code : {chosenCode, language, QStringLiteral("en")}) {
        const QString candidate = pattern.arg(code);
        if (exists(candidate)) {
            return candidate;
        }
    }
    return german;
}
