// Files of fixed-size records, named relative to the working directory, on the POSIX calls. Every
// call is checked and a failure raises EInOutError. A file is written only as a whole
// replacement: the records go to a temporary file beside it, which takes the file's name once
// every byte is on disk, so a failed write leaves the old file as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class RecordFile {
public:
    // Answers without opening the file; never raises.
    static bool Exists(const std::string& path);

    // Opens an existing file for reading and writing, at its start; never creates it. A
    // write-protected file therefore fails with EInOutError::AccessDenied.
    static RecordFile OpenExisting(const std::string& path);

    // Starts a new content for `path` in a temporary file in the same folder; Close() puts it in
    // place. An existing `path` that may not be written fails here, before anything is created.
    static RecordFile CreateReplacement(const std::string& path);

    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    // Closes without checking when Close() was not reached, since an error is then already on its
    // way, and removes an unfinished temporary file.
    ~RecordFile();

    // The next `size` bytes; fewer left in the file raises EInOutError::ReadBeyondEnd.
    std::string ReadRecord(std::size_t size);
    void WriteRecord(std::string_view record);
    // True when the read position has reached the file's length.
    bool AtEnd() const;
    // For a replacement, first flushes the temporary file to the disk and afterwards renames it
    // over the file.
    void Close();

private:
    RecordFile(int descriptor, std::string path, std::string temporaryPath);

    int descriptor_;
    std::string path_;
    std::string temporaryPath_; // empty unless an unfinished replacement exists
    std::uint64_t position_ = 0;
};
