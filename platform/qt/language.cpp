// The language choice at start-up and the lookup for the Qt side. The choice sits in front of
// gettext's own rather than beside it, so that LANGUAGE and the locale keep the meaning every other
// program on the desktop gives them.
#include "platform/qt/language.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/translation.h"

namespace {

// "C", "POSIX", and the C locale with a character set such as "C.UTF-8".
bool IsCLocale(std::string_view locale) {
    return locale == "C" || locale == "POSIX" || locale.starts_with("C.") ||
           locale.starts_with("C@");
}

} // namespace

QString QTr(const char* german, const char*) {
    return QString::fromUtf8(Tr(german));
}

void SelectLanguage(const std::string& catalogueFolder) {
    std::setlocale(LC_ALL, "");
    const char* messagesLocale = std::setlocale(LC_MESSAGES, nullptr);
    const std::string_view locale = messagesLocale != nullptr ? messagesLocale : "C";
    if (!IsCLocale(locale)) {
        // gettext reads LANGUAGE only where LC_MESSAGES is not "C", and then instead of the
        // locale's name; so the list below is the one gettext would walk, with English last.
        const char* language = std::getenv("LANGUAGE");
        std::string list(language != nullptr && *language != '\0' ? language : locale);
        list += ":en";
        ::setenv("LANGUAGE", list.c_str(), 1);
    }
    ::bindtextdomain(TextDomain, catalogueFolder.c_str());
    // The program holds UTF-8 whatever the locale's character set; the catalogues are UTF-8 too.
    ::bind_textdomain_codeset(TextDomain, "UTF-8");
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
