// A seam under RecordFile for the tests: it makes one system call fail with a chosen errno value,
// as if the system had refused it, so that failures which this machine or a root user cannot
// bring about for real (a full disk, an interrupted flush) can be tried. The program never arms
// one; with none armed, every call goes to the system.
#pragma once

// Open is the opening of the file itself (for reading, for rewriting it, or to create it when no
// temporary file could be made); CreateTemporary each try at a temporary file beside it; Link the
// naming of an anonymous temporary file.
enum class FileCall {
    Open,
    CreateTemporary,
    Stat,
    Read,
    Write,
    Truncate,
    Sync,
    Close,
    Link,
    Rename
};

// Makes the call of kind `call` that comes after `callsBefore` successful calls of that kind fail
// with `errnoValue`, once, without reaching the system. Only one may be armed at a time; it is
// disarmed when it goes out of scope.
class ScopedFileFault {
public:
    ScopedFileFault(FileCall call, int errnoValue, int callsBefore = 0);
    ~ScopedFileFault();
    ScopedFileFault(const ScopedFileFault&) = delete;
    ScopedFileFault& operator=(const ScopedFileFault&) = delete;

    // True once the armed fault has been raised.
    bool Fired() const;
};

// For RecordFile, before each system call: the errno value of an armed fault due now, which is
// thereby used up, or 0 when the call is to go to the system.
int TakeFileFault(FileCall call);
