// The input/output error of the record files: an error number and a message in the player's
// language (German unless a catalogue says otherwise), raised by every failed open, read, write,
// flush, close or rename and shown to the player as it is. The translation of the system's errno
// values into these numbers lives here and nowhere else.
#pragma once

#include <stdexcept>
#include <string>

class EInOutError : public std::runtime_error {
public:
    static constexpr int FileNotFound = 2;
    static constexpr int InvalidFileName = 3;
    static constexpr int TooManyOpenFiles = 4;
    static constexpr int AccessDenied = 5;
    static constexpr int ReadBeyondEnd = 100;
    static constexpr int DiskFull = 101;

    // The error with this number; a number outside the six above gets "E/A-Fehler <number>".
    explicit EInOutError(int errorCode);

    // The error for a system call that failed with `errnoValue`. An errno value that is none of
    // the six causes keeps its own number, even where that number equals one of the six (EIO is
    // 5 on Linux): its message "E/A-Fehler <n>" tells it apart.
    static EInOutError FromErrno(int errnoValue);

    int ErrorCode() const noexcept { return errorCode_; }

private:
    EInOutError(int errorCode, const std::string& message);

    int errorCode_;
};
