// The highscore file against real files in a fresh working directory: creating it at start-up,
// reading whatever a file holds, writing it back byte for byte, and what every failure of a
// system call leaves. The setups around the file are in file_setups_test.cpp.
#include "highscore/einouterror.h"
#include "highscore/file_fault.h"
#include "highscore/highscore_file.h"

#include "highscore_files.h"
#include "support/temp_working_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Puts raw record bytes on disk, calls EnsureHighscoreFile, ReadHighscoreTable or
// WriteHighscoreTable, and compares the places, the bytes left in the file and the names left in
// the folder. Tables of rows drive the reading, failure and fallback tests, one test run for each
// row. Expected bytes come from RecordBytes and FiveRecords, so reading and writing are checked
// apart from each other, save for one round trip. Where a system call has to fail, ScopedFileFault
// is set up last, once the files are in place.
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
    // Catches EInOutError alone; any other exception passes through and GoogleTest reports it as a
    // failed test.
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
    // Fourteen bytes are not even one record, which shows that the content does not matter: the
    // file's existence is enough.
    WriteFileBytes(FileName, "kein Highscore");
    HighscoreTable table = Before;
    EnsureHighscoreFile(table);

    EXPECT_EQ(ReadFileBytes(FileName), "kein Highscore");
    EXPECT_EQ(table.places, Before.places);
}

struct ReadCase {
    const char* name;
    std::optional<std::string> file; // nullopt: no file
    // Holds after an error too: places filled before the failing record keep their new values, the
    // others those of Before.
    std::array<HighscoreEntry, 5> expected;
    std::optional<int> error;
};

void PrintTo(const ReadCase& row, std::ostream* out) {
    *out << row.name;
}

// Rows copy Before.places, so Before must stay defined above them. A file may end after a whole
// record: three records are 780 bytes and leave places four and five alone without an error. 1000
// bytes hold the same three and 220 bytes of a fourth, which raises ReadBeyondEnd; so does an
// empty file, although it too ends on a record boundary. Anything from byte 1300 on changes
// nothing. 0x01020304 lies in the file as 04 03 02 01.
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

    // The lambda takes the table by reference, so places filled before a throw can still be
    // compared on the next line.
    EXPECT_EQ(ErrorOf([&] { ReadHighscoreTable(table); }), row.error);
    EXPECT_EQ(table.places, row.expected);
    if (row.file) {
        EXPECT_EQ(ReadFileBytes(FileName), *row.file) << "reading changed the file";
    } else {
        EXPECT_TRUE(FolderEntries().empty()) << "reading created the file";
    }
}

// Row names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Files, ReadHighscoreTableTest, ::testing::ValuesIn(ReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HighscoreFileTest, WriteStoresFiveRecordsInWindows1252) {
    // The emoji and the Omega have no place in Windows-1252, and each becomes one question mark,
    // though they take four and two bytes in UTF-8. The 255 letters z fill the name field to its
    // end, and the points cover both ends of the signed range.
    const HighscoreTable table = TableOf({{{"Jürgen €", 1234},
                                           {"", 0},
                                           {"Zoë 😀 Ω", -7},
                                           {std::string(255, 'z'), INT32_MAX},
                                           {"ÄÖÜäöüß", INT32_MIN}}});
    // The old file has ten records, twice the new length, so a tail that was not cut off would
    // show in the comparison.
    WriteFileBytes(FileName, FiveRecords() + FiveRecords());

    WriteHighscoreTable(table);

    // The bytes after a name are zeroed first, as this test does not fix what the writer puts
    // there.
    EXPECT_EQ(WithoutFiller(ReadFileBytes(FileName)),
              RecordBytes("J\xFCrgen \x80", 1234) + RecordBytes("", 0) +
                  RecordBytes("Zo\xEB ? ?", -7) + RecordBytes(std::string(255, 'z'), INT32_MAX) +
                  RecordBytes("\xC4\xD6\xDC\xE4\xF6\xFC\xDF", INT32_MIN));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{FileName});
}

TEST_F(HighscoreFileTest, EveryNameByteSurvivesReadingAndWritingBack) {
    std::string allBytes;
    // Zero is left out: 1 to 255 makes 255 bytes, just what the length byte can count. Among them
    // are 0x81 and 0x8D, which Windows-1252 leaves undefined and which must still come back as
    // they were.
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

    // Compared without WithoutFiller, so the zeros after each shorter name must come back too.
    EXPECT_EQ(ReadFileBytes(FileName), file);
}

// Each row makes one system call under the file fail and checks the error that reaches the caller
// and what the file holds afterwards. A file with a second name is rewritten in place, where a
// failure after the write itself leaves the new content.
struct FaultCase {
    const char* name;
    bool writing; // else reading
    bool hardLinked;
    FileCall call;
    int errnoValue;
    // How many calls of this kind succeed first: with 1, the second one fails.
    int callsBefore;
    // An EInOutError constant where the errno value has one, else the errno value itself, as EIO
    // gives 5.
    int expectedCode;
    const char* expectedMessage;
    bool keepsOldContent = true;
};

void PrintTo(const FaultCase& row, std::ostream* out) {
    *out << row.name;
}

// Errno values can share one code: ENOSPC and EDQUOT both give DiskFull. Values without a text of
// their own appear as a number, so EXDEV gives "E/A-Fehler 18"; the numbers are Linux's. With a
// temporary file, the failures listed here, the rename's included, leave the old file whole. In
// place, a failed first write also changes nothing, but cutting to length and flushing come after
// it, so those two rows expect the new records.
const FaultCase FaultCases[] = {
    {"OpenForReadingWithTooManyFiles", false, false, FileCall::Open, EMFILE, 0,
     EInOutError::TooManyOpenFiles, "Zu viele geöffnete Dateien"},
    {"ReadingTheSecondRecordFails", false, false, FileCall::Read, EIO, 1, EIO, "E/A-Fehler 5"},
    // The first look at the file's status, when it is opened, succeeds.
    {"LengthOfTheFileUnknown", false, false, FileCall::Stat, EOVERFLOW, 1, EOVERFLOW,
     "E/A-Fehler 75"},
    {"ClosingAfterReadingFails", false, false, FileCall::Close, EBADF, 0, EBADF, "E/A-Fehler 9"},
    {"OpeningForWritingRefused", true, false, FileCall::Open, EROFS, 0, EInOutError::AccessDenied,
     "Dateizugriff verweigert"},
    {"NameTooLong", true, false, FileCall::Open, ENAMETOOLONG, 0, EInOutError::InvalidFileName,
     "Ungültiger Dateiname"},
    {"DiskFullWritingTheTemporaryFile", true, false, FileCall::Write, ENOSPC, 0,
     EInOutError::DiskFull, "Zu wenig Speicherplatz"},
    {"FlushToDiskFails", true, false, FileCall::Sync, EIO, 0, EIO, "E/A-Fehler 5"},
    {"QuotaExceededAtClose", true, false, FileCall::Close, EDQUOT, 0, EInOutError::DiskFull,
     "Zu wenig Speicherplatz"},
    {"RenameOverTheFileFails", true, false, FileCall::Rename, EXDEV, 0, EXDEV, "E/A-Fehler 18"},
    {"DiskFullRewritingInPlace", true, true, FileCall::Write, ENOSPC, 0, EInOutError::DiskFull,
     "Zu wenig Speicherplatz"},
    {"CuttingToLengthFailsInPlace", true, true, FileCall::Truncate, EIO, 0, EIO, "E/A-Fehler 5",
     false},
    {"FlushFailsInPlace", true, true, FileCall::Sync, EIO, 0, EIO, "E/A-Fehler 5", false},
};

const HighscoreTable NewTable =
    TableOf({{{"Neu", 9}, {"Neu", 8}, {"Neu", 7}, {"Neu", 6}, {"Neu", 5}}});
// The same five places as NewTable, in bytes; change the two together. No record equals one of
// FiveRecords, so old and new content cannot be mistaken for each other.
const std::string NewRecords = RecordBytes("Neu", 9) + RecordBytes("Neu", 8) +
                               RecordBytes("Neu", 7) + RecordBytes("Neu", 6) +
                               RecordBytes("Neu", 5);

class FileFaultTest : public HighscoreFileTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FileFaultTest, RaisesTheMappedError) {
    const FaultCase& row = GetParam();
    const std::string old = FiveRecords();
    WriteFileBytes(FileName, old);
    std::vector<std::string> names = {FileName};
    // A rename would leave the second name on the old content, so such a file is written in place.
    if (row.hardLinked) {
        ASSERT_EQ(::link(FileName.c_str(), "Zweitname.rdz"), 0);
        names.push_back("Zweitname.rdz");
    }
    HighscoreTable table = NewTable;

    // Made after the files, so that writing and linking them cannot set it off, and kept in scope
    // because Fired is asked below.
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
    // Shows that the call under test reached the faulty system call, not just that some error
    // came.
    EXPECT_TRUE(fault.Fired());
    EXPECT_EQ(ReadFileBytes(FileName), row.keepsOldContent ? old : NewRecords);
    EXPECT_EQ(FolderEntries(), names) << "temporary file left behind";
}

INSTANTIATE_TEST_SUITE_P(Calls, FileFaultTest, ::testing::ValuesIn(FaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the file system has no anonymous files, or cannot name one, the write still goes through
// a temporary file with a name of its own, and still replaces the file whole.
struct FallbackCase {
    const char* name;
    FileCall call;
    int errnoValue;
};

void PrintTo(const FallbackCase& row, std::ostream* out) {
    *out << row.name;
}

class TemporaryFallbackTest : public HighscoreFileTest,
                              public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(TemporaryFallbackTest, ReplacesTheFileThroughANamedOne) {
    WriteFileBytes(FileName, FiveRecords());
    struct stat before {};
    // The inode number tells a new file put in the old one's place from the old file written over.
    ASSERT_EQ(::stat(FileName.c_str(), &before), 0);

    const ScopedFileFault fault(GetParam().call, GetParam().errnoValue);
    WriteHighscoreTable(NewTable);

    EXPECT_TRUE(fault.Fired());
    struct stat after {};
    ASSERT_EQ(::stat(FileName.c_str(), &after), 0);
    // The temporary file exists beside the old one until it takes its place, so the two cannot
    // share an inode number.
    EXPECT_NE(after.st_ino, before.st_ino) << "rewritten in place";
    EXPECT_EQ(ReadFileBytes(FileName), NewRecords);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{FileName});
}

INSTANTIATE_TEST_SUITE_P(
    Calls, TemporaryFallbackTest,
    ::testing::Values(FallbackCase{"NoAnonymousFiles", FileCall::CreateTemporary, EOPNOTSUPP},
                      FallbackCase{"AnonymousFileCannotBeNamed", FileCall::Link, EPERM}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
