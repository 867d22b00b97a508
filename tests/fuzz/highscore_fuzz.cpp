// Fuzz target for the highscore file's records: each whole 260-byte record of the input is
// decoded and must come back byte for byte when encoded again (the name's unused bytes as
// zeros), and the input as "Highscore.rdz" must read into the table exactly as its records
// decode, failing only where a record is cut short. The file lives in a private temporary
// folder, the working directory only while it is read, so that libFuzzer's own relative paths
// keep their meaning.
#include "highscore/einouterror.h"
#include "highscore/highscore_file.h"
#include "highscore/highscore_record.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

void CheckRecord(std::string_view record) {
    const HighscoreEntry entry = DecodeHighscoreRecord(record);
    std::string expected(record);
    const auto nameLength = static_cast<unsigned char>(record[0]);
    std::fill(expected.begin() + 1 + nameLength, expected.begin() + 256, '\0');
    Require(EncodeHighscoreRecord(entry) == expected, "a record does not encode to its bytes");
}

// The folder made at start; libFuzzer ends by exit(), which removes it again. It is in memory
// where the system has such a folder: cutting a file short on a disk can take milliseconds, a
// hundred times the rest of one input's work.
const std::string& WorkingFolder() {
    static const std::string folder = [] {
        const char* temporary = std::getenv("TMPDIR");
        for (const std::string& parent :
             {std::string("/dev/shm"), std::string(temporary != nullptr ? temporary : "/tmp")}) {
            std::string name = parent + "/highscore_fuzz.XXXXXX";
            if (::mkdtemp(name.data()) != nullptr) {
                return name;
            }
        }
        Require(false, "no working folder");
        return std::string();
    }();
    return folder;
}

void RemoveWorkingFolder() {
    ::unlink((WorkingFolder() + "/" + HighscoreFileName).c_str());
    ::rmdir(WorkingFolder().c_str());
}

// Makes the working folder the current directory for as long as it lives.
class InWorkingFolder {
public:
    InWorkingFolder() : previous_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        Require(previous_ >= 0 && ::chdir(WorkingFolder().c_str()) == 0, "no working folder");
    }
    ~InWorkingFolder() {
        Require(::fchdir(previous_) == 0, "the working directory cannot be restored");
        ::close(previous_);
    }
    InWorkingFolder(const InWorkingFolder&) = delete;
    InWorkingFolder& operator=(const InWorkingFolder&) = delete;

private:
    const int previous_;
};

void CheckFile(std::string_view bytes) {
    {
        std::ofstream file(WorkingFolder() + "/" + HighscoreFileName,
                           std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        Require(static_cast<bool>(file), "the file cannot be written");
    }
    // The places the reading should fill, and whether it should fail at a record cut short.
    const std::size_t whole = bytes.size() / HighscoreRecordSize;
    const auto places = static_cast<std::size_t>(HighscoreTable::PlaceCount);
    const bool cutShort = whole < places && bytes.size() % HighscoreRecordSize != 0;
    const bool empty = bytes.empty();

    HighscoreTable table;
    table.places.fill(HighscoreEntry{"unread", -7});
    const HighscoreTable before = table;
    try {
        const InWorkingFolder inFolder;
        ReadHighscoreTable(table);
        Require(!cutShort && !empty, "a record cut short was read");
    } catch (const EInOutError& error) {
        Require((cutShort || empty) && error.ErrorCode() == EInOutError::ReadBeyondEnd,
                "reading failed other than at a record cut short");
    }
    for (std::size_t place = 0; place < places; ++place) {
        const HighscoreEntry& read = table.places[place];
        if (place < whole) {
            const HighscoreEntry decoded = DecodeHighscoreRecord(
                bytes.substr(place * HighscoreRecordSize, HighscoreRecordSize));
            Require(read == decoded, "a place differs from its record");
        } else {
            Require(read == before.places[place], "a place without a record changed");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WorkingFolder();
    std::atexit(RemoveWorkingFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (std::size_t at = 0; at + HighscoreRecordSize <= size; at += HighscoreRecordSize) {
        CheckRecord(bytes.substr(at, HighscoreRecordSize));
    }
    CheckFile(bytes);
    return 0;
}
