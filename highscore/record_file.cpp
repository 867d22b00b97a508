// RecordFile on the POSIX calls. Each system call that can fail for the player first asks the test
// seam (file_fault.h) whether it is to fail, and an interrupted call is repeated. Rewriting takes
// the safe way (a flushed temporary file renamed over the old one) only where the rename changes
// nothing but the content; otherwise it overwrites the old file where it stands.
#include "highscore/record_file.h"

#include "highscore/einouterror.h"
#include "highscore/file_fault.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace {

// The kernel's own limit on the symbolic links followed for one name.
constexpr int MaxLinksFollowed = 40;
// Tries at a fresh random name before giving up on a kind of temporary file; each try fails only
// when the name is already taken.
constexpr int MaxNamingTries = 100;
// The shape of this program's temporary files: "<name>.<digits>.tmp". An earlier version put its
// process id there, so its leftovers are recognised too.
constexpr std::string_view TemporarySuffix = ".tmp";
constexpr std::size_t MaxTemporaryDigits = 20;

[[noreturn]] void Fail(int errnoValue) {
    throw EInOutError::FromErrno(errnoValue);
}

// Runs `systemCall` unless the seam makes it fail, and repeats it while a signal interrupts it.
// Returns its result: on failure -1 with errno set, as from the system.
template <typename SystemCall> auto Attempt(FileCall call, SystemCall systemCall) {
    using Result = decltype(systemCall());
    if (const int injected = TakeFileFault(call); injected != 0) {
        errno = injected;
        return Result{-1};
    }
    for (;;) {
        const Result result = systemCall();
        if (result >= 0 || errno != EINTR) {
            return result;
        }
    }
}

// As Attempt, but a failure raises its error.
template <typename SystemCall> auto Checked(FileCall call, SystemCall systemCall) {
    const auto result = Attempt(call, systemCall);
    if (result < 0) {
        Fail(errno);
    }
    return result;
}

// The descriptor is gone after close() even when it reports an error, so close() is never
// repeated; an interruption after the flush has lost nothing.
void CloseChecked(int descriptor) {
    const int injected = TakeFileFault(FileCall::Close);
    const bool closed = ::close(descriptor) == 0 || errno == EINTR;
    if (injected != 0) {
        Fail(injected);
    }
    if (!closed) {
        Fail(errno);
    }
}

// The owner of one open descriptor. Its destructor closes without checking, which is right where
// an error is already on its way or nothing was written through the descriptor; Close() checks.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : descriptor_(other.Release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(descriptor_, other.descriptor_);
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }

    int Get() const { return descriptor_; }
    bool IsOpen() const { return descriptor_ >= 0; }
    int Release() { return std::exchange(descriptor_, -1); }
    void Close() { CloseChecked(Release()); }

private:
    int descriptor_ = -1;
};

struct stat StatusOf(int descriptor) {
    struct stat status {};
    Checked(FileCall::Stat, [&] { return ::fstat(descriptor, &status); });
    return status;
}

// Reading a pipe waits for a writer that may never come (the program itself holds the other end
// when it is the writer), and opening a device may already do something; so only a regular file
// is ever read or written, and anything else is refused like a folder.
void RefuseUnlessRegular(const struct stat& status) {
    if (!S_ISREG(status.st_mode)) {
        throw EInOutError(EInOutError::AccessDenied);
    }
}

// Looks before opening; a missing name is left for the open to report.
void RefuseUnlessRegularFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        RefuseUnlessRegular(status);
    }
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string InFolder(const std::string& folder, std::string_view name) {
    return folder + "/" + std::string(name);
}

// The name at the end of a chain of symbolic links; it need not exist. A relative link counts
// from the folder that holds it, as the system reads it. Whatever keeps a name from being looked
// at is left for the calls that use it to report.
std::string FollowLinks(std::string path) {
    for (int followed = 0;; ++followed) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        if (followed == MaxLinksFollowed) {
            Fail(ELOOP);
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            Fail(errno);
        }
        if (static_cast<std::size_t>(length) == target.size()) {
            Fail(ENAMETOOLONG);
        }
        target.resize(static_cast<std::size_t>(length));
        path = target.starts_with('/') ? target : InFolder(FolderOf(path), target);
    }
}

// A random number rather than the process id, so that nobody can place a link or a file at the
// name beforehand.
std::string TemporaryNameFor(std::string_view name) {
    std::random_device source;
    std::uniform_int_distribution<std::uint64_t> draw(0, 999'999'999'999);
    return std::string(name) + "." + std::to_string(draw(source)) + std::string(TemporarySuffix);
}

bool IsTemporaryNameFor(std::string_view entry, std::string_view name) {
    if (!entry.starts_with(name)) {
        return false;
    }
    entry.remove_prefix(name.size());
    if (entry.size() < 1 + TemporarySuffix.size() || entry.front() != '.' ||
        !entry.ends_with(TemporarySuffix)) {
        return false;
    }
    const std::string_view digits = entry.substr(1, entry.size() - 1 - TemporarySuffix.size());
    return !digits.empty() && digits.size() <= MaxTemporaryDigits &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether `path` still names the file open on `file`, and not something put there since.
bool IsNamed(const Descriptor& file, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(file.Get(), &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// A temporary file beside the file being rewritten, removed again unless it was renamed over it.
// It stays locked while it exists under a name, so that another running copy cleaning up
// (RemoveStaleTemporaries) leaves it alone; the lock lives on a second descriptor so that it
// outlasts the checked close before the rename.
class Temporary {
public:
    Temporary(Descriptor file, std::string path)
        : file_(std::move(file)), lock_(::dup(file_.Get())), path_(std::move(path)) {
        if (!lock_.IsOpen()) {
            const int error = errno;
            if (!path_.empty()) {
                ::unlink(path_.c_str());
            }
            Fail(error);
        }
    }
    Temporary(Temporary&& other) noexcept
        : file_(std::move(other.file_)), lock_(std::move(other.lock_)),
          path_(std::exchange(other.path_, {})) {}
    Temporary& operator=(Temporary&&) = delete;
    ~Temporary() {
        if (!path_.empty()) {
            ::unlink(path_.c_str());
        }
    }

    const Descriptor& File() const { return file_; }
    bool HasName() const { return !path_.empty(); }
    void SetName(std::string path) { path_ = std::move(path); }

    void MoveOnto(const std::string& target) {
        file_.Close();
        Checked(FileCall::Rename, [&] { return ::rename(path_.c_str(), target.c_str()); });
        path_.clear();
    }

private:
    Descriptor file_;
    Descriptor lock_;
    std::string path_; // empty while it has no name of its own
};

// A file without a name, where the file system has them: a kill before it is named leaves nothing.
std::optional<Temporary> CreateAnonymousTemporary(const std::string& folder) {
    Descriptor file(Attempt(FileCall::CreateTemporary, [&] {
        return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    }));
    if (!file.IsOpen()) {
        return std::nullopt;
    }
    // Nobody else can reach it yet, so the lock cannot be refused; a system without locks only
    // loses the protection against a second copy's clean-up.
    ::flock(file.Get(), LOCK_EX | LOCK_NB);
    return Temporary(std::move(file), "");
}

// The way where anonymous files are missing: a fresh name, created only where nothing is
// (O_EXCL), never through a link (O_NOFOLLOW).
std::optional<Temporary> CreateNamedTemporary(const std::string& folder, std::string_view name) {
    for (int tries = 0; tries < MaxNamingTries; ++tries) {
        std::string path = InFolder(folder, TemporaryNameFor(name));
        Descriptor file(Attempt(FileCall::CreateTemporary, [&] {
            return ::open(
                path.c_str(),
                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        }));
        if (!file.IsOpen()) {
            if (errno == EEXIST) {
                continue;
            }
            return std::nullopt;
        }
        // Between the creation and the lock a copy cleaning up may have taken the empty file for
        // a leftover; it holds the lock while it removes it.
        if ((::flock(file.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) ||
            !IsNamed(file, path)) {
            continue;
        }
        return Temporary(std::move(file), std::move(path));
    }
    return std::nullopt;
}

// Names the anonymous file beside the old one, as late as possible. Linking by descriptor needs a
// privilege most users lack, linking through /proc needs /proc; false when neither works here.
bool NameAnonymousTemporary(Temporary& temporary, const std::string& folder,
                            std::string_view name) {
    if (TakeFileFault(FileCall::Link) != 0) {
        return false;
    }
    const int descriptor = temporary.File().Get();
    const std::string throughProc = "/proc/self/fd/" + std::to_string(descriptor);
    for (int tries = 0; tries < MaxNamingTries; ++tries) {
        std::string path = InFolder(folder, TemporaryNameFor(name));
        if (::linkat(descriptor, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0 ||
            (errno != EEXIST && ::linkat(AT_FDCWD, throughProc.c_str(), AT_FDCWD, path.c_str(),
                                         AT_SYMLINK_FOLLOW) == 0)) {
            temporary.SetName(std::move(path));
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

// Gives the new file the old one's owner, group and permission bits, and says whether it took.
// Only root may give a file away and only a member may give it a group; chown clears the set-id
// bits, so the mode comes after it, and a set-group-id bit the system silently drops shows only
// in the result.
bool TakeOverAttributes(const Descriptor& file, const struct stat& old) {
    const int descriptor = file.Get();
    struct stat now {};
    if (::fstat(descriptor, &now) != 0) {
        return false;
    }
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::fchown(descriptor, old.st_uid, old.st_gid) != 0) {
        return false;
    }
    if (::fchmod(descriptor, old.st_mode & 07777) != 0 || ::fstat(descriptor, &now) != 0) {
        return false;
    }
    return now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
           (now.st_mode & 07777) == (old.st_mode & 07777);
}

// An access control list goes with the inode, and no rename can carry it over.
bool HasAccessList(const Descriptor& file) {
    return ::fgetxattr(file.Get(), "system.posix_acl_access", nullptr, 0) > 0;
}

void WriteWhole(const Descriptor& file, std::string_view content) {
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t count = Checked(FileCall::Write, [&] {
            return ::pwrite(file.Get(), content.data() + written, content.size() - written,
                            static_cast<off_t>(written));
        });
        if (count == 0) {
            Fail(ENOSPC);
        }
        written += static_cast<std::size_t>(count);
    }
}

// A temporary file beside `target` that holds `content` on the disk under a name of its own and,
// when there is an `old` file, its owner, group and mode: ready to be renamed over it. Nullopt
// when no such file can be made here; a failed write raises.
std::optional<Temporary> PrepareReplacement(const std::string& target, std::string_view content,
                                            const struct stat* old) {
    const std::string folder = FolderOf(target);
    const std::string name = BaseNameOf(target);
    for (const bool anonymous : {true, false}) {
        std::optional<Temporary> temporary =
            anonymous ? CreateAnonymousTemporary(folder) : CreateNamedTemporary(folder, name);
        if (!temporary) {
            continue;
        }
        if (old != nullptr && !TakeOverAttributes(temporary->File(), *old)) {
            return std::nullopt;
        }
        WriteWhole(temporary->File(), content);
        Checked(FileCall::Sync, [&] { return ::fsync(temporary->File().Get()); });
        if (!temporary->HasName() && !NameAnonymousTemporary(*temporary, folder, name)) {
            continue;
        }
        return temporary;
    }
    return std::nullopt;
}

// Overwrites the file where it stands, so it keeps its inode and everything attached to it. Room
// for a longer content is reserved first, so that a full disk refuses before an old byte is
// overwritten; a file already as long as the content needs no new room.
void RewriteInPlace(Descriptor& file, off_t oldLength, std::string_view content) {
    const auto length = static_cast<off_t>(content.size());
    if (oldLength < length && ::fallocate(file.Get(), FALLOC_FL_KEEP_SIZE, 0, length) != 0 &&
        (errno == ENOSPC || errno == EDQUOT)) {
        Fail(errno);
    }
    WriteWhole(file, content);
    Checked(FileCall::Truncate, [&] { return ::ftruncate(file.Get(), length); });
    Checked(FileCall::Sync, [&] { return ::fsync(file.Get()); });
    file.Close();
}

// Removes what killed writes of `name` left in `folder`: this program's temporary files that no
// running copy holds locked. Nothing else is touched, not even a file of that name that is a
// link, has more than one name or is longer than the program writes. Failures are ignored, as the
// write itself has succeeded.
void RemoveStaleTemporaries(const std::string& folder, std::string_view name,
                            std::size_t maxLength) {
    const auto closeListing = [](DIR* listing) { ::closedir(listing); };
    const std::unique_ptr<DIR, decltype(closeListing)> listing(::opendir(folder.c_str()),
                                                               closeListing);
    if (!listing) {
        return;
    }
    while (const dirent* entry = ::readdir(listing.get())) {
        if (!IsTemporaryNameFor(entry->d_name, name)) {
            continue;
        }
        const std::string path = InFolder(folder, entry->d_name);
        const Descriptor candidate(
            ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat status {};
        if (candidate.IsOpen() && ::fstat(candidate.Get(), &status) == 0 &&
            S_ISREG(status.st_mode) && status.st_nlink == 1 &&
            status.st_size <= static_cast<off_t>(maxLength) &&
            ::flock(candidate.Get(), LOCK_EX | LOCK_NB) == 0 && IsNamed(candidate, path)) {
            ::unlink(path.c_str());
        }
    }
}

// Opening for writing is the test of the file's write protection, for root as for anyone. No
// file yet is not an error here.
Descriptor OpenForRewriting(const std::string& target) {
    const int descriptor = Attempt(FileCall::Open, [&] {
        return ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    });
    if (descriptor < 0 && errno != ENOENT) {
        Fail(errno);
    }
    return Descriptor(descriptor);
}

} // namespace

bool RecordFile::Exists(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        return true;
    }
    return errno != ENOENT && ::lstat(path.c_str(), &status) == 0;
}

RecordFile RecordFile::OpenExisting(const std::string& path) {
    RefuseUnlessRegularFile(path);
    Descriptor file(Checked(FileCall::Open, [&] {
        return ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    }));
    // The look before opening may be outrun by a rename; this one may not.
    RefuseUnlessRegular(StatusOf(file.Get()));
    return RecordFile(file.Release());
}

void RecordFile::Rewrite(const std::string& path, std::string_view content) {
    const std::string target = FollowLinks(path);
    RefuseUnlessRegularFile(target);
    Descriptor existing = OpenForRewriting(target);
    struct stat old {};
    if (existing.IsOpen()) {
        old = StatusOf(existing.Get());
        RefuseUnlessRegular(old);
    }
    // A rename puts a new inode under the name: other names of the old one keep the old content.
    const bool replaceable = !existing.IsOpen() || (old.st_nlink == 1 && !HasAccessList(existing));
    std::optional<Temporary> replacement =
        replaceable ? PrepareReplacement(target, content, existing.IsOpen() ? &old : nullptr)
                    : std::nullopt;
    if (replacement) {
        replacement->MoveOnto(target);
    } else {
        if (!existing.IsOpen()) {
            existing = Descriptor(Checked(FileCall::Open, [&] {
                return ::open(target.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY |
                                  O_CLOEXEC,
                              0666);
            }));
        }
        RewriteInPlace(existing, old.st_size, content);
    }
    RemoveStaleTemporaries(FolderOf(target), BaseNameOf(target), content.size());
}

RecordFile::RecordFile(int descriptor) : descriptor_(descriptor) {}

RecordFile::~RecordFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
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

bool RecordFile::AtEnd() const {
    return position_ >= static_cast<std::uint64_t>(StatusOf(descriptor_).st_size);
}

void RecordFile::Close() {
    CloseChecked(std::exchange(descriptor_, -1));
}
