// The child process reports through its exit status alone, so nothing but the action runs in it
// and it ends with _exit, past the test framework's own exit handling.
#include "highscore_files.h"

#include "highscore/einouterror.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Handles highscore records as raw bytes, without calling the game's reading or writing code, so
// expected contents are worked out independently. Byte 0 holds the name's length, bytes 1 to 255
// the name, bytes 256 to 259 the points. RunInChild forks, polls until the child ends or the limit
// passes, and turns its exit status into one number. When the tests run as root, GiveToPlayer
// hands files to the same user that a Player child becomes.
constexpr std::size_t RecordSize = 260;
constexpr std::size_t PointsOffset = 256;

} // namespace

// A missing file gives an empty string, just as an empty one does.
std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> FolderEntries() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string RecordBytes(std::string_view nameBytes, std::int32_t points, char filler) {
    std::string record(RecordSize, filler);
    record[0] = static_cast<char>(nameBytes.size());
    std::copy(nameBytes.begin(), nameBytes.end(), record.begin() + 1);
    // Unsigned, so that the shifts work on the plain bit pattern: 500 gives F4 01 00 00 and -1
    // gives FF FF FF FF.
    const auto value = static_cast<std::uint32_t>(points);
    for (std::size_t i = 0; i < 4; ++i) {
        record[PointsOffset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return record;
}

std::string FiveRecords() {
    return RecordBytes("Anna", 500) + RecordBytes("Bert", 400) + RecordBytes("Carl", 300) +
           RecordBytes("Dora", 200) + RecordBytes("Emil", 100);
}

std::string WithoutFiller(std::string fileBytes) {
    for (std::size_t start = 0; start + RecordSize <= fileBytes.size(); start += RecordSize) {
        // Through unsigned char, since a length of 255 would turn into -1 where char is signed.
        // For "Bert" in the second record, start is 260 and bytes 265 to 515 are cleared.
        const std::size_t nameEnd = start + 1 + static_cast<unsigned char>(fileBytes[start]);
        std::fill(fileBytes.begin() + static_cast<std::ptrdiff_t>(nameEnd),
                  fileBytes.begin() + static_cast<std::ptrdiff_t>(start + PointsOffset), '\0');
    }
    return fileBytes;
}

std::string Repeat(std::string_view text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

int RunInChild(const std::function<void()>& action, RunAs user, std::chrono::milliseconds limit) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The groups go first, since after setuid the process no longer has the right to change
        // them.
        if (user == RunAs::Player && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(UnprivilegedId) != 0 ||
             ::setuid(UnprivilegedId) != 0)) {
            ::_exit(255);
        }
        int status = 0;
        try {
            action();
        } catch (const EInOutError& error) {
            // Only eight bits reach the parent, and 254 and 255 are taken, so a number must lie
            // below 254 to come back as itself.
            status = error.ErrorCode();
        } catch (...) {
            status = 254;
        }
        ::_exit(status);
    }
    if (child < 0) {
        return OtherException;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0) {
        // Killed, then waited for, so that no zombie stays behind.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return TimedOut;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A child ended by a signal, as in a crash, has no exit status to read.
    if (ended != child || !WIFEXITED(status)) {
        return OtherException;
    }
    switch (WEXITSTATUS(status)) {
    case 255:
        return CannotDropPrivileges;
    case 254:
        return OtherException;
    default:
        return WEXITSTATUS(status);
    }
}

uid_t PlayerId() {
    return ::geteuid() == 0 ? UnprivilegedId : ::geteuid();
}

gid_t PlayerGroup() {
    return ::geteuid() == 0 ? UnprivilegedId : ::getegid();
}

void GiveToPlayer(const std::string& path) {
    if (::geteuid() == 0) {
        [[maybe_unused]] const int ignored = ::lchown(path.c_str(), PlayerId(), PlayerGroup());
    }
}
