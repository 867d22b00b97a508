// RecordFile on open/read/write/fsync/close/rename. Each system call first asks the test seam
// (file_fault.h) whether it is to fail, and an interrupted call is repeated.
#include "platform/record_file.h"

#include "platform/einouterror.h"
#include "platform/file_fault.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

[[noreturn]] void Fail(int errnoValue) {
    throw EInOutError::FromErrno(errnoValue);
}

void FailIfInjected(FileCall call) {
    if (const int injected = TakeFileFault(call); injected != 0) {
        Fail(injected);
    }
}

// Runs `systemCall` unless the seam makes it fail; retries it while a signal interrupts it.
// Returns its non-negative result or raises the error.
template <typename SystemCall> auto Checked(FileCall call, SystemCall systemCall) {
    FailIfInjected(call);
    for (;;) {
        const auto result = systemCall();
        if (result >= 0) {
            return result;
        }
        if (errno != EINTR) {
            Fail(errno);
        }
    }
}

} // namespace

bool RecordFile::Exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

RecordFile RecordFile::OpenExisting(const std::string& path) {
    const int descriptor =
        Checked(FileCall::Open, [&] { return ::open(path.c_str(), O_RDWR | O_CLOEXEC); });
    return RecordFile(descriptor, path, "");
}

RecordFile RecordFile::CreateReplacement(const std::string& path) {
    // Renaming would replace a write-protected file just as well, so its protection is tested
    // here, with the effective user's rights, as opening it for writing would.
    if (Exists(path)) {
        Checked(FileCall::Access,
                [&] { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS); });
    }
    // The process id keeps two running copies of the program out of each other's way.
    std::string temporaryPath = path + "." + std::to_string(::getpid()) + ".tmp";
    const int descriptor = Checked(FileCall::Open, [&] {
        return ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    });
    return RecordFile(descriptor, path, std::move(temporaryPath));
}

RecordFile::RecordFile(int descriptor, std::string path, std::string temporaryPath)
    : descriptor_(descriptor), path_(std::move(path)), temporaryPath_(std::move(temporaryPath)) {}

RecordFile::~RecordFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
    if (!temporaryPath_.empty()) {
        ::unlink(temporaryPath_.c_str());
    }
}

std::string RecordFile::ReadRecord(std::size_t size) {
    std::string record(size, '\0');
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t got = Checked(FileCall::Read, [&] {
            return ::read(descriptor_, record.data() + filled, size - filled);
        });
        if (got == 0) {
            throw EInOutError(EInOutError::ReadBeyondEnd);
        }
        filled += static_cast<std::size_t>(got);
    }
    position_ += size;
    return record;
}

void RecordFile::WriteRecord(std::string_view record) {
    while (!record.empty()) {
        const ssize_t written = Checked(
            FileCall::Write, [&] { return ::write(descriptor_, record.data(), record.size()); });
        if (written == 0) {
            Fail(ENOSPC);
        }
        record.remove_prefix(static_cast<std::size_t>(written));
    }
}

bool RecordFile::AtEnd() const {
    struct stat status {};
    Checked(FileCall::Stat, [&] { return ::fstat(descriptor_, &status); });
    return position_ >= static_cast<std::uint64_t>(status.st_size);
}

void RecordFile::Close() {
    if (!temporaryPath_.empty()) {
        Checked(FileCall::Sync, [&] { return ::fsync(descriptor_); });
    }
    // The descriptor is gone after close() even when it reports an error, so close() is never
    // repeated; an interruption after the flush has lost nothing.
    const int descriptor = std::exchange(descriptor_, -1);
    FailIfInjected(FileCall::Close);
    if (::close(descriptor) != 0 && errno != EINTR) {
        Fail(errno);
    }
    if (!temporaryPath_.empty()) {
        Checked(FileCall::Rename, [&] { return ::rename(temporaryPath_.c_str(), path_.c_str()); });
        temporaryPath_.clear();
    }
}
