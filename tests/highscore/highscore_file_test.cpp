// The highscore file against real files in a fresh working directory: creating it at start-up,
// reading whatever a file holds, writing it back byte for byte, and what every failure leaves.
#include "highscore/highscore_table.h"
#include "platform/einouterror.h"
#include "platform/file_fault.h"

#include "highscore_files.h"
#include "support/temp_working_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>

namespace {

const std::string FileName = HighscoreFileName;

HighscoreTable TableOf(const std::array<HighscoreEntry, 5>& places) {
    HighscoreTable table;
    table.places = places;
    return table;
}

// What a table held before the file was read, so that places the file leaves alone show.
const HighscoreTable Before = TableOf(
    {{{"vorher1", 11}, {"vorher2", 22}, {"vorher3", 33}, {"vorher4", 44}, {"vorher5", 55}}});

// Raises nothing and returns nullopt, or returns the number of the EInOutError raised.
std::optional<int> ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EInOutError& error) {
        return error.ErrorCode();
    }
    return std::nullopt;
}

class HighscoreFileTest : public ::testing::Test {
protected:
    TempWorkingDir folder_;
};

TEST_F(HighscoreFileTest, EnsureWritesFiveEmptyPlacesWhenNoFileExists) {
    HighscoreTable table = Before;
    EnsureHighscoreFile(table);

    const std::string leer = RecordBytes("leer", 0);
    EXPECT_EQ(ReadFileBytes(FileName), leer + leer + leer + leer + leer);
    for (const HighscoreEntry& entry : table.places) {
        EXPECT_EQ(entry, (HighscoreEntry{"leer", 0}));
    }
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{FileName});
}

TEST_F(HighscoreFileTest, EnsureLeavesAnyExistingFileAndTheTableAlone) {
    WriteFileBytes(FileName, "kein Highscore");
    HighscoreTable table = Before;
    EnsureHighscoreFile(table);

    EXPECT_EQ(ReadFileBytes(FileName), "kein Highscore");
    EXPECT_EQ(table.places, Before.places);
}

struct ReadCase {
    const char* name;
    std::optional<std::string> file; // nullopt: no file
    std::array<HighscoreEntry, 5> expected;
    std::optional<int> error;
};

void PrintTo(const ReadCase& row, std::ostream* out) {
    *out << row.name;
}

const ReadCase ReadCases[] = {
    {"MissingFile", std::nullopt, Before.places, EInOutError::FileNotFound},
    {"EmptyFile", "", Before.places, EInOutError::ReadBeyondEnd},
    {"ThousandBytesReadsThreePlacesThenFails",
     FiveRecords().substr(0, 1000),
     {{{"Anna", 500}, {"Bert", 400}, {"Carl", 300}, {"vorher4", 44}, {"vorher5", 55}}},
     EInOutError::ReadBeyondEnd},
    {"OneExtraByteIsNeverReached",
     FiveRecords() + "x",
     {{{"Anna", 500}, {"Bert", 400}, {"Carl", 300}, {"Dora", 200}, {"Emil", 100}}},
     std::nullopt},
    {"ThreeRecordsKeepPlacesFourAndFive",
     RecordBytes("Anna", 500) + RecordBytes("Bert", 400) + RecordBytes("Carl", 300),
     {{{"Anna", 500}, {"Bert", 400}, {"Carl", 300}, {"vorher4", 44}, {"vorher5", 55}}},
     std::nullopt},
    {"SevenRecordsFillFivePlaces",
     FiveRecords() + RecordBytes("Fritz", 50) + RecordBytes("Gerd", 40),
     {{{"Anna", 500}, {"Bert", 400}, {"Carl", 300}, {"Dora", 200}, {"Emil", 100}}},
     std::nullopt},
    {"BytesAfterANameAreIgnored",
     RecordBytes("Anna", 1, 'x') + RecordBytes("", 2, '\xFF') + RecordBytes("B", 3, '\x01') +
         RecordBytes("leer", 4, 'r') + RecordBytes("Emil", 5, '\x80'),
     {{{"Anna", 1}, {"", 2}, {"B", 3}, {"leer", 4}, {"Emil", 5}}},
     std::nullopt},
    {"PointsAreSignedLittleEndianAndPlacesKeepTheFileOrder",
     RecordBytes("a", INT32_MIN) + RecordBytes("b", INT32_MAX) + RecordBytes("c", -1) +
         RecordBytes("d", 0x01020304) + RecordBytes("e", 0),
     {{{"a", INT32_MIN}, {"b", INT32_MAX}, {"c", -1}, {"d", 0x01020304}, {"e", 0}}},
     std::nullopt},
    {"NamesAreWindows1252",
     RecordBytes("J\xFCrgen \x80", 5) + RecordBytes("\xC4\xD6\xDC\xDF", 4) +
         RecordBytes("\x84"
                     "Zitat\x93",
                     3) +
         RecordBytes("\x81\x8D", 2) + RecordBytes(std::string(255, 'z'), 1),
     {{{"Jürgen €", 5},
       {"ÄÖÜß", 4},
       {"„Zitat“", 3},
       {"\u0081\u008D", 2},
       {std::string(255, 'z'), 1}}},
     std::nullopt},
};

class ReadHighscoreTableTest : public HighscoreFileTest,
                               public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadHighscoreTableTest, FillsPlacesFromTheRecords) {
    const ReadCase& row = GetParam();
    if (row.file) {
        WriteFileBytes(FileName, *row.file);
    }
    HighscoreTable table = Before;

    EXPECT_EQ(ErrorOf([&] { ReadHighscoreTable(table); }), row.error);
    EXPECT_EQ(table.places, row.expected);
    if (row.file) {
        EXPECT_EQ(ReadFileBytes(FileName), *row.file) << "reading changed the file";
    } else {
        EXPECT_TRUE(FolderEntries().empty()) << "reading created the file";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ReadHighscoreTableTest, ::testing::ValuesIn(ReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HighscoreFileTest, WriteStoresFiveRecordsInWindows1252) {
    const HighscoreTable table = TableOf({{{"Jürgen €", 1234},
                                           {"", 0},
                                           {"Zoë 😀 Ω", -7},
                                           {std::string(255, 'z'), INT32_MAX},
                                           {"ÄÖÜäöüß", INT32_MIN}}});
    WriteFileBytes(FileName, FiveRecords() + FiveRecords());

    WriteHighscoreTable(table);

    EXPECT_EQ(WithoutFiller(ReadFileBytes(FileName)),
              RecordBytes("J\xFCrgen \x80", 1234) + RecordBytes("", 0) +
                  RecordBytes("Zo\xEB ? ?", -7) + RecordBytes(std::string(255, 'z'), INT32_MAX) +
                  RecordBytes("\xC4\xD6\xDC\xE4\xF6\xFC\xDF", INT32_MIN));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{FileName});
}

TEST_F(HighscoreFileTest, EveryNameByteSurvivesReadingAndWritingBack) {
    std::string allBytes;
    for (int byte = 1; byte <= 255; ++byte) {
        allBytes.push_back(static_cast<char>(byte));
    }
    const std::string file = RecordBytes(allBytes, 1) + RecordBytes(allBytes.substr(0, 40), 2) +
                             RecordBytes(allBytes.substr(120), 3) + RecordBytes("\x80", 4) +
                             RecordBytes("\xE4", 5);
    WriteFileBytes(FileName, file);
    HighscoreTable table;

    ReadHighscoreTable(table);
    WriteHighscoreTable(table);

    EXPECT_EQ(ReadFileBytes(FileName), file);
}

// Each row makes one system call under the file fail and checks the error that reaches the caller
// and that the file on disk is exactly the one before.
struct FaultCase {
    const char* name;
    bool writing; // else reading
    FileCall call;
    int errnoValue;
    int callsBefore;
    int expectedCode;
    const char* expectedMessage;
};

void PrintTo(const FaultCase& row, std::ostream* out) {
    *out << row.name;
}

const FaultCase FaultCases[] = {
    {"OpenForReadingWithTooManyFiles", false, FileCall::Open, EMFILE, 0,
     EInOutError::TooManyOpenFiles, "Zu viele geöffnete Dateien"},
    {"ReadingTheSecondRecordFails", false, FileCall::Read, EIO, 1, EIO, "E/A-Fehler 5"},
    {"LengthOfTheFileUnknown", false, FileCall::Stat, EOVERFLOW, 0, EOVERFLOW, "E/A-Fehler 75"},
    {"ClosingAfterReadingFails", false, FileCall::Close, EBADF, 0, EBADF, "E/A-Fehler 9"},
    {"ProtectionTestRefused", true, FileCall::Access, EROFS, 0, EInOutError::AccessDenied,
     "Dateizugriff verweigert"},
    {"TemporaryFileCannotBeCreated", true, FileCall::Open, ENAMETOOLONG, 0,
     EInOutError::InvalidFileName, "Ungültiger Dateiname"},
    {"DiskFullAtTheThirdRecord", true, FileCall::Write, ENOSPC, 2, EInOutError::DiskFull,
     "Zu wenig Speicherplatz"},
    {"FlushToDiskFails", true, FileCall::Sync, EIO, 0, EIO, "E/A-Fehler 5"},
    {"QuotaExceededAtClose", true, FileCall::Close, EDQUOT, 0, EInOutError::DiskFull,
     "Zu wenig Speicherplatz"},
    {"RenameOverTheFileFails", true, FileCall::Rename, EXDEV, 0, EXDEV, "E/A-Fehler 18"},
};

class FileFaultTest : public HighscoreFileTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FileFaultTest, RaisesTheMappedErrorAndLeavesTheFileAsItWas) {
    const FaultCase& row = GetParam();
    const std::string old = FiveRecords();
    WriteFileBytes(FileName, old);
    HighscoreTable table = TableOf({{{"Neu", 9}, {"Neu", 8}, {"Neu", 7}, {"Neu", 6}, {"Neu", 5}}});

    const ScopedFileFault fault(row.call, row.errnoValue, row.callsBefore);
    try {
        if (row.writing) {
            WriteHighscoreTable(table);
        } else {
            ReadHighscoreTable(table);
        }
        ADD_FAILURE() << "no error raised";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.ErrorCode(), row.expectedCode);
        EXPECT_STREQ(error.what(), row.expectedMessage);
    }
    EXPECT_TRUE(fault.Fired());
    EXPECT_EQ(ReadFileBytes(FileName), old);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{FileName}) << "temporary file left behind";
}

INSTANTIATE_TEST_SUITE_P(Calls, FileFaultTest, ::testing::ValuesIn(FaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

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

// A real full disk: the old file takes the one page, so the new one finds no room. Without the
// mount, the seam refuses the write instead.
TEST_F(HighscoreFileTest, FullDiskKeepsTheOldFile) {
    const TinyDisk disk(folder_.Path());
    const std::string old = FiveRecords();
    WriteFileBytes(FileName, old);
    ASSERT_EQ(ReadFileBytes(FileName), old);
    std::optional<ScopedFileFault> fault;
    if (!disk.Mounted()) {
        fault.emplace(FileCall::Write, ENOSPC);
    }

    const HighscoreTable table = TableOf({{{"Neu", 1}, {}, {}, {}, {}}});
    EXPECT_EQ(ErrorOf([&] { WriteHighscoreTable(table); }), EInOutError::DiskFull);
    EXPECT_EQ(ReadFileBytes(FileName), old);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{FileName});
}

// Permission bits stop no root user, so these run in a child process as user 65534. Where that
// user is out of reach, the refusal is injected at the call that meets the bits.
struct AccessCase {
    const char* name;
    mode_t folderMode;
    std::optional<mode_t> fileMode; // nullopt: no file
    std::function<void()> action;
    int expectedCode; // 0: succeeds
    std::optional<FileCall> refusedCall;
};

void PrintTo(const AccessCase& row, std::ostream* out) {
    *out << row.name;
}

void ReadIntoScratch() {
    HighscoreTable table;
    ReadHighscoreTable(table);
}

void WriteScratch() {
    WriteHighscoreTable(TableOf({{{"Neu", 1}, {}, {}, {}, {}}}));
}

void Ensure() {
    HighscoreTable table;
    EnsureHighscoreFile(table);
}

const AccessCase AccessCases[] = {
    {"ReadingAWriteProtectedFile", 0755, 0444, ReadIntoScratch, EInOutError::AccessDenied,
     FileCall::Open},
    {"WritingOverAWriteProtectedFile", 0755, 0444, WriteScratch, EInOutError::AccessDenied,
     FileCall::Access},
    {"EnsureInAWriteProtectedFolder", 0555, std::nullopt, Ensure, EInOutError::AccessDenied,
     FileCall::Open},
    {"WritingNeedsAWritableFolder", 0555, 0666, WriteScratch, EInOutError::AccessDenied,
     FileCall::Open},
    // The same user with the rights: shows that the rows above fail for their bits alone.
    {"ReadingWithRights", 0755, 0644, ReadIntoScratch, 0, std::nullopt},
    {"WritingWithRights", 0755, 0644, WriteScratch, 0, std::nullopt},
    {"EnsureWithRights", 0755, std::nullopt, Ensure, 0, std::nullopt},
};

class AccessTest : public HighscoreFileTest, public ::testing::WithParamInterface<AccessCase> {};

TEST_P(AccessTest, PermissionBitsDecide) {
    const AccessCase& row = GetParam();
    const std::string old = FiveRecords();
    if (row.fileMode) {
        WriteFileBytes(FileName, old);
        GiveToUnprivilegedUser(FileName);
        ASSERT_EQ(::chmod(FileName.c_str(), *row.fileMode), 0);
    }
    GiveToUnprivilegedUser(".");
    ASSERT_EQ(::chmod(".", row.folderMode), 0);

    int result = RunAsUnprivilegedUser(row.action);
    if (result == CannotDropPrivileges) {
        std::optional<ScopedFileFault> fault;
        if (row.refusedCall) {
            fault.emplace(*row.refusedCall, EACCES);
        }
        result = ErrorOf(row.action).value_or(0);
    }

    ASSERT_EQ(::chmod(".", 0755), 0); // so that the folder can be removed without root's rights
    EXPECT_EQ(result, row.expectedCode);
    if (row.expectedCode != 0) {
        if (row.fileMode) {
            EXPECT_EQ(ReadFileBytes(FileName), old);
            EXPECT_EQ(FolderEntries(), std::vector<std::string>{FileName});
        } else {
            EXPECT_TRUE(FolderEntries().empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Permissions, AccessTest, ::testing::ValuesIn(AccessCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
