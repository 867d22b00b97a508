// The highscore file in the setups players build around it, each in a real folder: rights that
// only count for an unprivileged user, symbolic and hard links, shared groups, access lists,
// pipes, sockets and devices under its name, a full disk, leftovers of killed writes, and writes
// killed at random moments. Every row checks the contents it expects and that nothing else in the
// folder changed: no kind, mode, owner, group, link count or link target.
#include "engine/name_question.h"
#include "highscore/einouterror.h"
#include "highscore/file_fault.h"
#include "highscore/highscore_file.h"

#include "highscore_files.h"
#include "support/recording_view.h"
#include "support/temp_working_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace {

// The end of a game as the game rules run it: the ranking asks for the name through the view.
void GameOver(HighscoreTable& table, GameView& view, std::int32_t points) {
    CheckScore(table, points, [&view] { return AskForName(view); });
}

using namespace std::chrono_literals;

const std::string FileName = HighscoreFileName;
const char* const AccessListAttribute = "system.posix_acl_access";
// Another player, who shares folders or a group with the one playing now.
constexpr uid_t OtherPlayer = 1000;
constexpr uid_t Root = 0;

HighscoreTable TableOf(const std::array<HighscoreEntry, 5>& places) {
    HighscoreTable table;
    table.places = places;
    return table;
}

// The old content is FiveRecords(); these are what a write-back puts there.
const HighscoreTable OldTable =
    TableOf({{{"Anna", 500}, {"Bert", 400}, {"Carl", 300}, {"Dora", 200}, {"Emil", 100}}});
const HighscoreTable NewTable =
    TableOf({{{"Neu", 9}, {"Neu", 8}, {"Neu", 7}, {"Neu", 6}, {"Neu", 5}}});
const std::string Old = FiveRecords();
const std::string New = RecordBytes("Neu", 9) + RecordBytes("Neu", 8) + RecordBytes("Neu", 7) +
                        RecordBytes("Neu", 6) + RecordBytes("Neu", 5);
const std::string Defaults = Repeat(RecordBytes("leer", 0), 5);

enum class Operation { StartUp, Read, Write, GameOver };

void Perform(Operation operation) {
    HighscoreTable table;
    switch (operation) {
    case Operation::StartUp:
        EnsureHighscoreFile(table);
        break;
    case Operation::Read: // as the highscore dialog does when it opens
        ReadHighscoreTable(table);
        break;
    case Operation::Write:
        WriteHighscoreTable(NewTable);
        break;
    case Operation::GameOver: {
        RecordingView view;
        view.textAnswers = {"Neu"};
        GameOver(table, view, 10);
        break;
    }
    }
}

// The arranging runs as root (or as ourselves), in the working directory; a call that fails
// shows as a failed expectation naming the path.
void Expect(int result, const std::string& what, const std::string& path) {
    EXPECT_EQ(result, 0) << what << " " << path << ": " << std::strerror(errno);
}

void Own(const std::string& path, mode_t mode, uid_t owner, gid_t group) {
    Expect(::lchown(path.c_str(), owner, group), "chown", path);
    Expect(::chmod(path.c_str(), mode), "chmod", path);
}

void Folder(const std::string& path, mode_t mode, uid_t owner = PlayerId(),
            gid_t group = PlayerGroup()) {
    if (path != ".") {
        Expect(::mkdir(path.c_str(), 0755), "mkdir", path);
    }
    Own(path, mode, owner, group);
}

void File(const std::string& path, std::string_view bytes, mode_t mode = 0644,
          uid_t owner = PlayerId(), gid_t group = PlayerGroup()) {
    WriteFileBytes(path, bytes);
    Own(path, mode, owner, group);
}

void Link(const std::string& target, const std::string& path) {
    Expect(::symlink(target.c_str(), path.c_str()), "symlink", path);
    GiveToPlayer(path);
}

void HardLink(const std::string& existing, const std::string& path) {
    Expect(::link(existing.c_str(), path.c_str()), "link", path);
}

void Pipe(const std::string& path) {
    Expect(::mkfifo(path.c_str(), 0666), "mkfifo", path);
}

// The socket's name stays when its descriptor is closed.
void Socket(const std::string& path) {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    Expect(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), "bind",
           path);
    ::close(socket);
}

// A device like /dev/null, but in the test folder: should anything replace it, nothing of the
// system is lost.
void Device(const std::string& path) {
    Expect(::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), "mknod", path);
}

// Locks held by "another running copy" for the length of one test; a forked child shares them.
std::vector<int> heldLocks;

void HoldLock(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY);
    Expect(::flock(descriptor, LOCK_EX), "flock", path);
    heldLocks.push_back(descriptor);
}

// Gives `path` an access list that lets another player write it as well, in the attribute's
// layout as this (little-endian) machine stores it; skips the test where the file system keeps no
// access lists.
void GrantOtherPlayer(const std::string& path) {
    struct Entry {
        std::uint16_t tag;
        std::uint16_t permissions;
        std::uint32_t id;
    };
    constexpr std::uint32_t Version = 2;
    constexpr std::uint32_t NoId = 0xFFFFFFFF;
    const Entry entries[] = {
        {0x01, 6, NoId}, {0x02, 6, OtherPlayer}, {0x04, 4, NoId}, {0x10, 6, NoId}, {0x20, 4, NoId}};
    std::string value(reinterpret_cast<const char*>(&Version), sizeof Version);
    value.append(reinterpret_cast<const char*>(entries), sizeof entries);
    if (::setxattr(path.c_str(), AccessListAttribute, value.data(), value.size(), 0) != 0) {
        GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
    }
}

// A tmpfs of one page mounted in a subfolder, which is the working directory while it lives.
// Mounting needs root's rights; where it is refused, Mounted() says so.
class TinyDisk {
public:
    explicit TinyDisk(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()), path_(folder / "disk") {
        std::filesystem::create_directory(path_);
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=4k") == 0;
        std::filesystem::current_path(path_);
    }
    ~TinyDisk() {
        std::filesystem::current_path(previous_);
        if (mounted_) {
            ::umount2(path_.c_str(), MNT_DETACH);
        }
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool Mounted() const { return mounted_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
    bool mounted_ = false;
};

// Fills what room is left on the disk.
void FillDisk() {
    const int descriptor = ::open("Fueller", O_WRONLY | O_CREAT, 0644);
    const std::string block(512, 'f');
    while (::write(descriptor, block.data(), block.size()) > 0) {
    }
    ::close(descriptor);
}

// What `ls -l` shows of a name, but its size and times.
std::string Describe(const std::filesystem::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        return "missing";
    }
    std::ostringstream text;
    text << (S_ISREG(status.st_mode)    ? "file"
             : S_ISDIR(status.st_mode)  ? "folder"
             : S_ISLNK(status.st_mode)  ? "link"
             : S_ISFIFO(status.st_mode) ? "pipe"
             : S_ISSOCK(status.st_mode) ? "socket"
                                        : "device")
         << " mode " << std::oct << (status.st_mode & 07777) << std::dec << " owner "
         << status.st_uid << ":" << status.st_gid << " names " << status.st_nlink;
    if (S_ISLNK(status.st_mode)) {
        text << " -> " << std::filesystem::read_symlink(path).string();
    }
    const ssize_t accessList = ::lgetxattr(path.c_str(), AccessListAttribute, nullptr, 0);
    if (accessList > 0) {
        text << " access list of " << accessList << " bytes";
    }
    return text.str();
}

// Every name under the working directory, the directory itself as ".".
std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> names{{".", Describe(".")}};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
        names[entry.path().lexically_relative(".").string()] = Describe(entry.path());
    }
    return names;
}

struct SetupCase {
    const char* name;
    std::function<void()> arrange;
    Operation operation;
    RunAs user = RunAs::Us;
    int expectedCode = 0;
    std::map<std::string, std::optional<std::string>> contents = {}; // afterwards; nullopt: none
    std::vector<std::string> created = {};                           // names that may appear
    std::vector<std::string> removed = {};                           // names that must go
    bool needsRoot = false; // other owners, a device or a mount, which only root can arrange
    bool tinyDisk = false;
};

void PrintTo(const SetupCase& row, std::ostream* out) {
    *out << row.name;
}

constexpr int Denied = EInOutError::AccessDenied;

const SetupCase SetupCases[] = {
    // Rights, as the player: the bits that root's rights would hide.
    {.name = "ReadingAWriteProtectedFile",
     .arrange = [] { File(FileName, Old, 0444); },
     .operation = Operation::Read,
     .user = RunAs::Player,
     .expectedCode = Denied,
     .contents = {{FileName, Old}}},
    {.name = "WritingAWriteProtectedFile",
     .arrange = [] { File(FileName, Old, 0444); },
     .operation = Operation::Write,
     .user = RunAs::Player,
     .expectedCode = Denied,
     .contents = {{FileName, Old}}},
    {.name = "StartUpInAWriteProtectedFolder",
     .arrange = [] { Folder(".", 0555); },
     .operation = Operation::StartUp,
     .user = RunAs::Player,
     .expectedCode = Denied,
     .contents = {{FileName, std::nullopt}}},
    {.name = "StartUpWithRights",
     .arrange = [] {},
     .operation = Operation::StartUp,
     .user = RunAs::Player,
     .contents = {{FileName, Defaults}},
     .created = {FileName}},
    {.name = "WritingWithRightsKeepsMode0640",
     .arrange = [] { File(FileName, Old, 0640); },
     .operation = Operation::Write,
     .user = RunAs::Player,
     .contents = {{FileName, New}}},
    {.name = "WritableFileInAWriteProtectedFolder",
     .arrange =
         [] {
             File(FileName, Old, 0644);
             Folder(".", 0555);
         },
     .operation = Operation::Write,
     .user = RunAs::Player,
     .contents = {{FileName, New}}},
    {.name = "OtherPlayersFileInAStickyFolder",
     .arrange =
         [] {
             Folder(".", 01777, Root, Root);
             File(FileName, Old, 0666, OtherPlayer, OtherPlayer);
         },
     .operation = Operation::Write,
     .user = RunAs::Player,
     .contents = {{FileName, New}},
     .needsRoot = true},
    {.name = "GroupSharedFileOfAnotherPlayer",
     .arrange =
         [] {
             Folder(".", 02775, Root, PlayerGroup());
             File(FileName, Old, 0664, OtherPlayer, PlayerGroup());
         },
     .operation = Operation::Write,
     .user = RunAs::Player,
     .contents = {{FileName, New}},
     .needsRoot = true},
    {.name = "OwnFileInAGroupThePlayerIsNotIn",
     .arrange = [] { File(FileName, Old, 0664, PlayerId(), Root); },
     .operation = Operation::Write,
     .user = RunAs::Player,
     .contents = {{FileName, New}},
     .needsRoot = true},
    {.name = "RootKeepsAWriteProtectedFileProtected",
     .arrange = [] { File(FileName, Old, 0444, Root, Root); },
     .operation = Operation::Write,
     .contents = {{FileName, New}},
     .needsRoot = true},
    {.name = "FileWithAnAccessList",
     .arrange =
         [] {
             File(FileName, Old, 0644);
             GrantOtherPlayer(FileName);
         },
     .operation = Operation::Write,
     .contents = {{FileName, New}}},

    // Links: the name stays a link, the file it names gets the content.
    {.name = "SymlinkToAFileInAnotherFolder",
     .arrange =
         [] {
             Folder("shared", 0755);
             File("shared/scores.rdz", Old);
             Link("shared/scores.rdz", FileName);
         },
     .operation = Operation::Write,
     .contents = {{"shared/scores.rdz", New}}},
    {.name = "ChainOfRelativeSymlinks",
     .arrange =
         [] {
             Folder("hop", 0755);
             Folder("shared", 0755);
             File("shared/scores.rdz", Old);
             Link("../shared/scores.rdz", "hop/link");
             Link("hop/link", FileName);
         },
     .operation = Operation::Write,
     .contents = {{"shared/scores.rdz", New}}},
    {.name = "SymlinkIntoAWriteProtectedFolder",
     .arrange =
         [] {
             Folder("shared", 0755);
             File("shared/scores.rdz", Old);
             Own("shared", 0555, PlayerId(), PlayerGroup());
             Link("shared/scores.rdz", FileName);
         },
     .operation = Operation::Write,
     .user = RunAs::Player,
     .contents = {{"shared/scores.rdz", New}}},
    {.name = "DanglingSymlinkAtStartUp",
     .arrange =
         [] {
             Folder("shared", 0755);
             Link("shared/scores.rdz", FileName);
         },
     .operation = Operation::StartUp,
     .contents = {{"shared/scores.rdz", Defaults}},
     .created = {"shared/scores.rdz"}},
    {.name = "DanglingSymlinkIntoAWriteProtectedFolder",
     .arrange =
         [] {
             Folder("shared", 0555);
             Link("shared/scores.rdz", FileName);
         },
     .operation = Operation::StartUp,
     .user = RunAs::Player,
     .expectedCode = Denied,
     .contents = {{"shared/scores.rdz", std::nullopt}}},
    {.name = "HardLinkedFile",
     .arrange =
         [] {
             File(FileName, Old);
             HardLink(FileName, "Zweitname.rdz");
         },
     .operation = Operation::Write,
     .contents = {{FileName, New}, {"Zweitname.rdz", New}}},

    // Anything but a regular file is refused at once; start-up leaves any name alone.
    {.name = "PipeAtGameOver",
     .arrange = [] { Pipe(FileName); },
     .operation = Operation::GameOver,
     .expectedCode = Denied},
    {.name = "PipeInTheHighscoreDialog",
     .arrange = [] { Pipe(FileName); },
     .operation = Operation::Read,
     .expectedCode = Denied},
    {.name = "PipeWrittenBack",
     .arrange = [] { Pipe(FileName); },
     .operation = Operation::Write,
     .expectedCode = Denied},
    {.name = "PipeBehindASymlinkWrittenBack",
     .arrange =
         [] {
             Pipe("pipe");
             Link("pipe", FileName);
         },
     .operation = Operation::Write,
     .expectedCode = Denied},
    {.name = "PipeAtStartUp", .arrange = [] { Pipe(FileName); }, .operation = Operation::StartUp},
    {.name = "SocketRead",
     .arrange = [] { Socket(FileName); },
     .operation = Operation::Read,
     .expectedCode = Denied},
    {.name = "SocketWrittenBack",
     .arrange = [] { Socket(FileName); },
     .operation = Operation::Write,
     .expectedCode = Denied},
    {.name = "DeviceRead",
     .arrange = [] { Device(FileName); },
     .operation = Operation::Read,
     .expectedCode = Denied,
     .needsRoot = true},
    {.name = "DeviceWrittenBack",
     .arrange = [] { Device(FileName); },
     .operation = Operation::Write,
     .expectedCode = Denied,
     .needsRoot = true},
    {.name = "FolderRead",
     .arrange = [] { Folder(FileName, 0755); },
     .operation = Operation::Read,
     .expectedCode = Denied},
    {.name = "FolderWrittenBack",
     .arrange = [] { Folder(FileName, 0755); },
     .operation = Operation::Write,
     .expectedCode = Denied},
    {.name = "SymlinkLoopAtStartUp",
     .arrange = [] { Link(FileName, FileName); },
     .operation = Operation::StartUp},

    // A full disk: the old file keeps every byte, and a file with other names is rewritten in
    // place, which needs no new room when it is long enough already.
    {.name = "FullDiskKeepsTheOldFile",
     .arrange = [] { File(FileName, Old); },
     .operation = Operation::Write,
     .expectedCode = EInOutError::DiskFull,
     .contents = {{FileName, Old}},
     .needsRoot = true,
     .tinyDisk = true},
    {.name = "FullDiskRewritesALongEnoughFileInPlace",
     .arrange =
         [] {
             File(FileName, Old);
             HardLink(FileName, "Zweitname.rdz");
         },
     .operation = Operation::Write,
     .contents = {{FileName, New}},
     .needsRoot = true,
     .tinyDisk = true},
    {.name = "FullDiskKeepsAShortFileThatCannotGrow",
     .arrange =
         [] {
             File(FileName, "");
             HardLink(FileName, "Zweitname.rdz");
             FillDisk();
         },
     .operation = Operation::Write,
     .expectedCode = EInOutError::DiskFull,
     .contents = {{FileName, ""}},
     .needsRoot = true,
     .tinyDisk = true},

    // Leftovers of killed writes go with the next successful write; nothing else does.
    {.name = "LeftoversOfKilledWritesAreRemoved",
     .arrange =
         [] {
             File(FileName, Old);
             File(FileName + ".4711.tmp", Old);
             File(FileName + ".123456789012.tmp", Old.substr(0, 300));
             File(FileName + ".0.tmp", "");
             File(FileName + ".bak", Old);
             File(FileName + ".12a.tmp", "");
             File(FileName + "..tmp", "");
             File(FileName + ".77.tmp", Old + "x");
             File("Opfer", "Opfer");
             Link("Opfer", FileName + ".78.tmp");
             Folder(FileName + ".79.tmp", 0755);
             File("Andere.rdz.80.tmp", "");
             File(FileName + ".81.tmp", "");
             HardLink(FileName + ".81.tmp", "Zweitname");
             File(FileName + ".82.tmp", "");
             HoldLock(FileName + ".82.tmp");
         },
     .operation = Operation::Write,
     .contents = {{FileName, New}, {"Opfer", "Opfer"}},
     .removed = {FileName + ".4711.tmp", FileName + ".123456789012.tmp", FileName + ".0.tmp"}},
};

class FileSetupTest : public ::testing::TestWithParam<SetupCase> {
protected:
    void TearDown() override {
        for (const int descriptor : heldLocks) {
            ::close(descriptor);
        }
        heldLocks.clear();
        // Without root's rights the folder can only be removed once every folder is writable.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.Path())) {
            if (std::filesystem::is_directory(entry.symlink_status())) {
                ::chmod(entry.path().c_str(), 0755);
            }
        }
        ::chmod(folder_.Path().c_str(), 0755);
    }

    TempWorkingDir folder_;
};

TEST_P(FileSetupTest, ChangesNothingButTheContent) {
    const SetupCase& row = GetParam();
    if (row.needsRoot && ::geteuid() != 0) {
        GTEST_SKIP() << "only root can arrange this";
    }
    std::optional<TinyDisk> disk;
    if (row.tinyDisk) {
        disk.emplace(folder_.Path());
        if (!disk->Mounted()) {
            GTEST_SKIP() << "no tmpfs could be mounted";
        }
    }
    Own(".", 0755, PlayerId(), PlayerGroup()); // the player's folder, unless the row says else
    row.arrange();
    if (IsSkipped() || HasFailure()) {
        return;
    }
    const std::map<std::string, std::string> before = Snapshot();

    // A time limit, so that a call that blocks fails the row instead of hanging the suite.
    const int result = RunInChild([&] { Perform(row.operation); }, row.user, 5s);
    if (result == CannotDropPrivileges) {
        GTEST_SKIP() << "cannot become user " << UnprivilegedId;
    }

    EXPECT_EQ(result, row.expectedCode);
    for (const auto& [path, content] : row.contents) {
        if (content) {
            EXPECT_EQ(ReadFileBytes(path), *content) << path;
        } else {
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path))) << path;
        }
    }
    const std::map<std::string, std::string> after = Snapshot();
    std::map<std::string, std::string> expected = before;
    for (const std::string& name : row.created) {
        if (after.contains(name)) {
            expected[name] = after.at(name);
        }
    }
    for (const std::string& name : row.removed) {
        expected.erase(name);
    }
    EXPECT_EQ(after, expected);
}

INSTANTIATE_TEST_SUITE_P(Setups, FileSetupTest, ::testing::ValuesIn(SetupCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TemporaryFileTest : public ::testing::Test {
protected:
    TempWorkingDir folder_;
};

// An earlier version named its temporary file after the process id, and a link planted there was
// followed. Neither way of making a temporary file may follow it, nor take it for a leftover.
TEST_F(TemporaryFileTest, LinkAtTheOldPredictableNameIsNeitherFollowedNorRemoved) {
    const std::string planted = FileName + "." + std::to_string(::getpid()) + ".tmp";
    WriteFileBytes("Opfer", "Opfer");
    ASSERT_EQ(::symlink("Opfer", planted.c_str()), 0);
    WriteFileBytes(FileName, Old);

    for (const bool anonymousFiles : {true, false}) {
        std::optional<ScopedFileFault> noAnonymousFiles;
        if (!anonymousFiles) {
            noAnonymousFiles.emplace(FileCall::CreateTemporary, EOPNOTSUPP);
        }
        WriteHighscoreTable(NewTable);
    }

    EXPECT_EQ(ReadFileBytes("Opfer"), "Opfer");
    EXPECT_EQ(ReadFileBytes(FileName), New);
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{FileName, planted, "Opfer"}));
}

// Writes killed at random moments. Whatever moment the kill hits, the file holds one whole
// content, old or new, and the next write leaves nothing beside it.
struct KillCase {
    const char* name;
    bool anonymousFiles; // false: the file system has none, so temporary files have names
    bool hardLinked;     // the file is rewritten in place
};

void PrintTo(const KillCase& row, std::ostream* out) {
    *out << row.name;
}

class KillTest : public ::testing::TestWithParam<KillCase> {
protected:
    void Write(const HighscoreTable& table) const {
        std::optional<ScopedFileFault> noAnonymousFiles;
        if (!GetParam().anonymousFiles) {
            noAnonymousFiles.emplace(FileCall::CreateTemporary, EOPNOTSUPP);
        }
        WriteHighscoreTable(table);
    }

    TempWorkingDir folder_;
};

TEST_P(KillTest, EveryKillLeavesAWholeFileAndTheNextWriteCleansUp) {
    constexpr int Kills = 100;
    WriteFileBytes(FileName, Old);
    std::vector<std::string> names = {FileName};
    if (GetParam().hardLinked) {
        ASSERT_EQ(::link(FileName.c_str(), "Zweitname.rdz"), 0);
        names.push_back("Zweitname.rdz");
    }
    // Kills spread over the child's start and a few of its writes.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) {
        Write(i % 2 == 0 ? NewTable : OldTable);
    }
    const auto writeTime = (std::chrono::steady_clock::now() - start) / 10;
    const auto latest = std::chrono::duration_cast<std::chrono::microseconds>(4 * writeTime) + 1ms;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::int64_t> delay(0, latest.count());

    int leftBehind = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        const pid_t child = ::fork();
        if (child == 0) {
            try {
                for (int i = 0;; ++i) {
                    Write(i % 2 == 0 ? NewTable : OldTable);
                }
            } catch (...) {
                ::_exit(1);
            }
        }
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writing child failed on its own, kill " << kill;
        const std::string content = ReadFileBytes(FileName);
        ASSERT_TRUE(content == Old || content == New)
            << "kill " << kill << " left " << content.size() << " bytes of neither content";
        leftBehind += FolderEntries() != names;
    }
    Write(NewTable);

    EXPECT_EQ(ReadFileBytes(FileName), New);
    EXPECT_EQ(FolderEntries(), names);
    RecordProperty("KillsThatLeftATemporaryFile", leftBehind);
}

INSTANTIATE_TEST_SUITE_P(Ways, KillTest,
                         ::testing::Values(KillCase{"AnonymousTemporaryFile", true, false},
                                           KillCase{"NamedTemporaryFile", false, false},
                                           KillCase{"InPlace", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
