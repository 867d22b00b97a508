// A fresh folder under the system's temporary directory that is the working directory while the
// object lives, so that every test meets its own "Highscore.rdz".
#pragma once

#include <filesystem>

class TemporaryWorkingDirectory {
public:
    TemporaryWorkingDirectory();
    // Goes back to the previous working directory and removes the folder with all it holds.
    ~TemporaryWorkingDirectory();
    TemporaryWorkingDirectory(const TemporaryWorkingDirectory&) = delete;
    TemporaryWorkingDirectory& operator=(const TemporaryWorkingDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
