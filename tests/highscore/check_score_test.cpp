// Ranking a finished game: which place a score takes, the conversation that asks for the name,
// and the file written afterwards, all against a real file in a fresh working directory.
#include "engine/name_question.h"
#include "highscore/einouterror.h"
#include "highscore/file_fault.h"
#include "highscore/highscore_file.h"

#include "highscore_files.h"
#include "support/recording_view.h"
#include "support/temp_working_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <sys/stat.h>

namespace {

// The end of a game as the game rules run it: the ranking asks for the name through the view.
void GameOver(HighscoreTable& table, GameView& view, std::int32_t points) {
    CheckScore(table, points, [&view] { return AskForName(view); });
}

const std::string FileName = HighscoreFileName;
const std::string AskName = "AskText Highscoreeintrag|Bitte Name angeben|";

std::string Question(const std::string& text) {
    return "AskYesNo Confirmation " + text;
}

ino_t FileIdentity() {
    struct stat status {};
    EXPECT_EQ(::stat(FileName.c_str(), &status), 0);
    return status.st_ino;
}

class CheckScoreTest : public ::testing::Test {
protected:
    TempWorkingDir folder_;
    RecordingView view_;
    HighscoreTable table_;
};

// Names in the file stand for their points; "Neu" is the new entry. Nothing sorts the file, so
// the last row's places are out of order on purpose.
struct RankCase {
    const char* name;
    std::array<std::int32_t, 5> filePoints;
    std::int32_t points;
    std::array<const char*, 5> expectedNames; // all nullptr: no entry
};

void PrintTo(const RankCase& row, std::ostream* out) {
    *out << row.name;
}

const RankCase RankCases[] = {
    {"FirstScoreAfterTheDefaultFile", {0, 0, 0, 0, 0}, 1, {"Neu", "P1", "P2", "P3", "P4"}},
    {"AboveAll", {500, 400, 300, 200, 100}, 501, {"Neu", "P1", "P2", "P3", "P4"}},
    {"BetweenPlacesOneAndTwo", {500, 400, 300, 200, 100}, 450, {"P1", "Neu", "P2", "P3", "P4"}},
    {"TieWithPlaceThreeGoesAbove", {500, 400, 300, 200, 100}, 300, {"P1", "P2", "Neu", "P3", "P4"}},
    {"TieWithPlaceFiveReplacesIt", {500, 400, 300, 200, 100}, 100, {"P1", "P2", "P3", "P4", "Neu"}},
    {"BelowAllFive", {500, 400, 300, 200, 100}, 99, {}},
    {"NegativePointsInTheFileAreBelowAnyScore",
     {INT32_MAX, 2, 1, -1, INT32_MIN},
     1,
     {"P1", "P2", "Neu", "P3", "P4"}},
    {"UnsortedFileTakesTheFirstPlaceNotAbove",
     {100, 500, 400, 300, 200},
     150,
     {"Neu", "P1", "P2", "P3", "P4"}},
};

class RankTest : public CheckScoreTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(RankTest, TakesTheFirstPlaceNotAboveTheScore) {
    const RankCase& row = GetParam();
    std::string file;
    for (int place = 1; place <= 5; ++place) {
        // Filler after the names shows whether the file was written again.
        file += RecordBytes("P" + std::to_string(place), row.filePoints[place - 1], '#');
    }
    WriteFileBytes(FileName, file);
    const ino_t identity = FileIdentity();
    const bool entered = row.expectedNames[0] != nullptr;
    view_.textAnswers = {"Neu"};
    view_.yesNoAnswers = {true};

    GameOver(table_, view_, row.points);

    if (!entered) {
        EXPECT_TRUE(view_.calls.empty());
        EXPECT_EQ(ReadFileBytes(FileName), file);
        EXPECT_EQ(FileIdentity(), identity) << "file written again";
        return;
    }
    EXPECT_EQ(view_.calls, (std::vector<std::string>{AskName, Question("\"Neu\" übernehmen?")}));
    std::string expectedFile;
    for (int place = 1; place <= 5; ++place) {
        const std::string name = row.expectedNames[place - 1];
        const std::int32_t points =
            name == "Neu" ? row.points : row.filePoints[std::stoi(name.substr(1)) - 1];
        EXPECT_EQ(table_.Place(place), (HighscoreEntry{name, points})) << "place " << place;
        expectedFile += RecordBytes(name, points);
    }
    EXPECT_EQ(WithoutFiller(ReadFileBytes(FileName)), expectedFile);
}

INSTANTIATE_TEST_SUITE_P(Scores, RankTest, ::testing::ValuesIn(RankCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckScoreTest, PointsOfZeroOrLessTouchNoFileAndAskNothing) {
    for (const std::int32_t points : {0, -1, INT32_MIN}) {
        // With no file at all, any attempt to read it would raise "Datei nicht gefunden".
        EXPECT_NO_THROW(GameOver(table_, view_, points)) << points;
        EXPECT_TRUE(FolderEntries().empty()) << points;
    }
    EXPECT_TRUE(view_.calls.empty());
}

TEST_F(CheckScoreTest, MissingFileFailsBeforeAnyQuestion) {
    try {
        GameOver(table_, view_, 10);
        ADD_FAILURE() << "no error raised";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.ErrorCode(), EInOutError::FileNotFound);
        EXPECT_STREQ(error.what(), "Datei nicht gefunden");
    }
    EXPECT_TRUE(view_.calls.empty());
    EXPECT_TRUE(FolderEntries().empty());
}

// The conversation: scripted answers, then the calls and the name stored in place 1 (in memory
// and, as Windows-1252, in the file). "ä" is two bytes of UTF-8, so the rows with long names show
// that the limits count characters.
struct NameCase {
    const char* name;
    std::vector<std::string> texts; // when they run out, the box is cancelled
    std::vector<bool> answers;
    std::vector<std::string> expectedCalls;
    std::string expectedName;
    std::string expectedFileName; // the name's bytes in the file
};

void PrintTo(const NameCase& row, std::ostream* out) {
    *out << row.name;
}

const std::string Umlauts241 = Repeat("ä", 241);
const std::string Umlauts242 = Repeat("ä", 242);
const std::string Umlauts254 = Repeat("ä", 254);
const std::string Umlauts255 = Repeat("ä", 255);

const NameCase NameCases[] = {
    {"ConfirmedAtOnce",
     {"Anna"},
     {true},
     {AskName, Question("\"Anna\" übernehmen?")},
     "Anna",
     "Anna"},
    {"CancelThenYesStoresAnEmptyName", {}, {true}, {AskName, Question("\"\" übernehmen?")}, "", ""},
    {"NoAsksAgainWithAnEmptyBox",
     {"Anna", "Bert"},
     {false, true},
     {AskName, Question("\"Anna\" übernehmen?"), AskName, Question("\"Bert\" übernehmen?")},
     "Bert",
     "Bert"},
    {"ThreeHundredCharactersAreCutTo255",
     {Repeat("ä", 300)},
     {true},
     {AskName, Question("\"" + Umlauts254)},
     Umlauts255,
     std::string(255, '\xE4')},
    {"Name254LeavesOnlyTheQuoteAndTheNameInTheQuestion",
     {Umlauts254},
     {true},
     {AskName, Question("\"" + Umlauts254)},
     Umlauts254,
     std::string(254, '\xE4')},
    {"Name241GivesTheWholeQuestion",
     {Umlauts241},
     {true},
     {AskName, Question("\"" + Umlauts241 + "\" übernehmen?")},
     Umlauts241,
     std::string(241, '\xE4')},
    {"Name242LosesTheQuestionMark",
     {Umlauts242},
     {true},
     {AskName, Question("\"" + Umlauts242 + "\" übernehmen")},
     Umlauts242,
     std::string(242, '\xE4')},
    {"CharactersOutsideWindows1252AreAskedAndStoredAsQuestionMarks",
     {"Zoë 😀 Ω €"},
     {true},
     {AskName, Question("\"Zoë ? ? €\" übernehmen?")},
     "Zoë ? ? €",
     "Zo\xEB ? ? \x80"},
};

class NameTest : public CheckScoreTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameTest, AsksUntilConfirmed) {
    const NameCase& row = GetParam();
    HighscoreTable defaults;
    EnsureHighscoreFile(defaults);
    view_.textAnswers.assign(row.texts.begin(), row.texts.end());
    view_.yesNoAnswers.assign(row.answers.begin(), row.answers.end());

    GameOver(table_, view_, 77);

    EXPECT_EQ(view_.calls, row.expectedCalls);
    EXPECT_EQ(table_.Place(1), (HighscoreEntry{row.expectedName, 77}));
    const std::string leer = RecordBytes("leer", 0);
    EXPECT_EQ(WithoutFiller(ReadFileBytes(FileName)),
              RecordBytes(row.expectedFileName, 77) + leer + leer + leer + leer);
}

INSTANTIATE_TEST_SUITE_P(Names, NameTest, ::testing::ValuesIn(NameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckScoreTest, FailedWriteKeepsTheOldFileAndTheNewEntryInMemory) {
    const std::string old = FiveRecords();
    WriteFileBytes(FileName, old);
    view_.textAnswers = {"Neu"};
    view_.yesNoAnswers = {true};
    const ScopedFileFault fault(FileCall::Write, ENOSPC);

    try {
        GameOver(table_, view_, 450);
        ADD_FAILURE() << "no error raised";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.ErrorCode(), EInOutError::DiskFull);
        EXPECT_STREQ(error.what(), "Zu wenig Speicherplatz");
    }
    EXPECT_EQ(table_.Place(2), (HighscoreEntry{"Neu", 450}));
    EXPECT_EQ(table_.Place(5), (HighscoreEntry{"Dora", 200}));
    EXPECT_EQ(ReadFileBytes(FileName), old);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{FileName});
}

TEST_F(CheckScoreTest, TwoGamesInARowReadBackWhatTheFirstWrote) {
    HighscoreTable defaults;
    EnsureHighscoreFile(defaults);
    view_.textAnswers = {"Jürgen €", "Anna"};
    view_.yesNoAnswers = {true, true};

    GameOver(table_, view_, 1234);
    HighscoreTable fresh; // a second table sees only what the file holds
    GameOver(fresh, view_, 2000);

    const std::string leer = RecordBytes("leer", 0);
    EXPECT_EQ(WithoutFiller(ReadFileBytes(FileName)),
              RecordBytes("Anna", 2000) + RecordBytes("J\xFCrgen \x80", 1234) + leer + leer + leer);
    EXPECT_EQ(fresh.Place(2), (HighscoreEntry{"Jürgen €", 1234}));
}

} // namespace
