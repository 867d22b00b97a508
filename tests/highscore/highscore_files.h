// Helpers for tests on the highscore file: its bytes, its records, the folder around it, and a
// user whom permission bits stop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// RunAsUnprivilegedUser's result when the child could not give up root's rights.
inline constexpr int CannotDropPrivileges = -1;
// RunAsUnprivilegedUser's result for an exception other than EInOutError.
inline constexpr int OtherException = -2;
inline constexpr unsigned UnprivilegedId = 65534;

// Runs `action` in a child process, as user and group 65534 when this process is root (whose
// writes no permission bit stops). Returns the number of the EInOutError it raised, 0 when it
// raised none, or one of the two constants above.
int RunAsUnprivilegedUser(const std::function<void()>& action);
// Hands a path to user 65534 when running as root; otherwise it stays ours.
void GiveToUnprivilegedUser(const std::string& path);
