// The numbers and messages of EInOutError and the one mapping from errno values onto them.
#include "platform/einouterror.h"

#include <cerrno>

namespace {

// Builds the exception for a failed file operation, either from a cause number, whose text
// MessageFor picks, or from an errno value, which FromErrno first translates through CauseOf. Both
// ways end in the two-argument constructor, which stores number and text together.
std::string GeneralMessage(int number) {
    return "E/A-Fehler " + std::to_string(number);
}

std::string MessageFor(int errorCode) {
    switch (errorCode) {
    case EInOutError::FileNotFound:
        return "Datei nicht gefunden";
    case EInOutError::InvalidFileName:
        return "Ungültiger Dateiname";
    case EInOutError::TooManyOpenFiles:
        return "Zu viele geöffnete Dateien";
    case EInOutError::AccessDenied:
        return "Dateizugriff verweigert";
    case EInOutError::ReadBeyondEnd:
        return "Versuch hinter dem Dateiende zu lesen";
    case EInOutError::DiskFull:
        return "Zu wenig Speicherplatz";
    default:
        return GeneralMessage(errorCode);
    }
}

// The cause behind an errno value, or 0 when it is none of the six.
int CauseOf(int errnoValue) {
    // Several errno values share a cause: EROFS and EISDIR both give AccessDenied. ReadBeyondEnd
    // never comes out of here.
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
    // The text is passed explicitly because the one-argument constructor would run the number
    // through MessageFor, where an errno value equal to a cause number would get that cause's
    // text. EIO, 5 on Linux, gives "E/A-Fehler 5".
    return EInOutError(errnoValue, GeneralMessage(errnoValue));
}
