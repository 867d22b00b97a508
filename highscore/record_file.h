// Files of fixed-size records, named relative to the working directory, on the POSIX calls. Every
// call is checked and a failure raises EInOutError. A file is read record by record and written
// as a whole: through a temporary file that takes its name, so that a failed or killed write
// leaves the old file as it was, unless that would change something the player's setup relies on
// (a symbolic link, hard links, owner, group, mode), in which case the file is rewritten where it
// stands. Nothing but a regular file is ever read or written, so no pipe or device can block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class RecordFile {
public:
    // Answers without opening the file; never raises. A symbolic link that names nothing does not
    // count, since writing creates what it names; a name that cannot be followed at all (links in
    // a loop) does.
    static bool Exists(const std::string& path);

    // Opens an existing file for reading and writing, at its start; never creates it. A
    // write-protected file therefore fails with EInOutError::AccessDenied, and so does anything
    // but a regular file (a folder, a pipe, a socket, a device), at once.
    static RecordFile OpenExisting(const std::string& path);

    // Makes `content` the whole of the file that `path` names, creating it when it is missing.
    // Symbolic links are followed and stay as they are. The old file keeps its owner, group,
    // mode and hard links; where a replacement cannot keep them, or no temporary file can be
    // created beside it, the file is overwritten in place. A success also removes temporary files
    // that an earlier, killed write of this file left behind.
    static void Rewrite(const std::string& path, std::string_view content);

    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    // Closes without checking when Close() was not reached, since an error is then already on its
    // way.
    ~RecordFile();

    // The next `size` bytes; fewer left in the file raises EInOutError::ReadBeyondEnd.
    std::string ReadRecord(std::size_t size);
    // True when the read position has reached the file's length.
    bool AtEnd() const;
    void Close();

private:
    explicit RecordFile(int descriptor);

    int descriptor_;
    std::uint64_t position_ = 0;
};
