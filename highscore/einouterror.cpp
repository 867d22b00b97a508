// The numbers and messages of EInOutError and the one mapping from errno values onto them.
#include "highscore/einouterror.h"

#include <cerrno>

#include "language/translation.h"

namespace {

std::string GeneralMessage(int number) {
    // TRANSLATORS: an input/output error without a message of its own; %s is its number.
    return FillIn(Tr("E/A-Fehler %s"), std::to_string(number));
}

std::string MessageFor(int errorCode) {
    switch (errorCode) {
    case EInOutError::FileNotFound:
        return Tr("Datei nicht gefunden");
    case EInOutError::InvalidFileName:
        return Tr("Ungültiger Dateiname");
    case EInOutError::TooManyOpenFiles:
        return Tr("Zu viele geöffnete Dateien");
    case EInOutError::AccessDenied:
        return Tr("Dateizugriff verweigert");
    case EInOutError::ReadBeyondEnd:
        return Tr("Versuch hinter dem Dateiende zu lesen");
    case EInOutError::DiskFull:
        return Tr("Zu wenig Speicherplatz");
    default:
        return GeneralMessage(errorCode);
    }
}

// The cause behind an errno value, or 0 when it is none of the six.
int CauseOf(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
        return EInOutError::FileNotFound;
    case ENAMETOOLONG:
    case ENOTDIR:
    case EINVAL:
    case ELOOP:
        return EInOutError::InvalidFileName;
    case EMFILE:
    case ENFILE:
        return EInOutError::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return EInOutError::AccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return EInOutError::DiskFull;
    default:
        return 0;
    }
}

} // namespace

EInOutError::EInOutError(int errorCode) : EInOutError(errorCode, MessageFor(errorCode)) {}

EInOutError::EInOutError(int errorCode, const std::string& message)
    : std::runtime_error(message), errorCode_(errorCode) {}

EInOutError EInOutError::FromErrno(int errnoValue) {
    const int cause = CauseOf(errnoValue);
    if (cause != 0) {
        return EInOutError(cause);
    }
    return EInOutError(errnoValue, GeneralMessage(errnoValue));
}
