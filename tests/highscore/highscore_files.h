// Helpers for tests on the highscore file: its bytes, its records, the folder around it, and child
// processes that run as a user whom permission bits stop, under a time limit.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, std::string_view bytes);
// The names in the working directory, sorted.
std::vector<std::string> FolderEntries();

// One record: `nameBytes` already in Windows-1252, the unused name bytes set to `filler`.
std::string RecordBytes(std::string_view nameBytes, std::int32_t points, char filler = '\0');
// Anna 500, Bert 400, Carl 300, Dora 200, Emil 100.
std::string FiveRecords();
// The records of a file with the bytes after each name set to zero, which carry no meaning.
std::string WithoutFiller(std::string fileBytes);

std::string Repeat(std::string_view text, int times);

// RunInChild's results besides the number of an EInOutError (0 when none was raised).
inline constexpr int CannotDropPrivileges = -1;
inline constexpr int OtherException = -2;
inline constexpr int TimedOut = -3;
inline constexpr unsigned UnprivilegedId = 65534;

enum class RunAs {
    Us,
    // User and group 65534 when this process is root, whose writes no permission bit stops;
    // otherwise ourselves, whom the bits stop already.
    Player,
};

// Runs `action` in a child process and returns the number of the EInOutError it raised, 0 when it
// raised none, or one of the constants above. A child still running after `limit` is killed, so a
// call that blocks shows as TimedOut instead of hanging the suite.
int RunInChild(const std::function<void()>& action, RunAs user = RunAs::Player,
               std::chrono::milliseconds limit = std::chrono::seconds(10));
// The owner of what the player makes: user 65534 when we are root, else ourselves.
uid_t PlayerId();
gid_t PlayerGroup();
// Hands a path (not what a link names) to the player.
void GiveToPlayer(const std::string& path);
