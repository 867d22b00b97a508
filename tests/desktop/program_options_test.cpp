// The game takes no command-line options, Qt's own included: started with them on a real desktop,
// it opens its windows there with their own captions all the same.
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include "tests/desktop/desktop.h"
#include "tests/support/temp_working_dir.h"

namespace {

struct OptionsCase {
    const char* name;
    QStringList arguments;
};

// GoogleTest finds this overload through the argument's namespace, so a failure names the row,
// such as "Display", instead of dumping the struct's bytes.
void PrintTo(const OptionsCase& row, std::ostream* out) {
    *out << row.name;
}

class ProgramOptions : public testing::TestWithParam<OptionsCase> {};

TEST_P(ProgramOptions, AreIgnored) {
    // Made before the process, which inherits it as its working directory, and so destroyed after
    // it.
    const TempWorkingDir folder;
    const XDesktop& desktop = Desktop();
    QProcess game;
    game.setProcessEnvironment(desktop.Environment());
    // Puts the game's standard error into what readAll() returns, so the failure message below can
    // quote it.
    game.setProcessChannelMode(QProcess::MergedChannels);
    game.start(QStringLiteral(RONDARA_PROGRAM), GetParam().arguments);
    ASSERT_TRUE(game.waitForStarted(10000));

    const bool shown = XDesktop::WaitUntil(
        [&] { return !desktop.WindowsNamed(QStringLiteral("Rondara V1\\.0")).isEmpty(); }, 20000);
    EXPECT_TRUE(shown) << "no main window on the desktop; the game said:\n"
                       << game.readAll().toStdString();
    // Only tells something once the main window has had its time to appear; before that, no title
    // would be found either.
    EXPECT_TRUE(desktop.WindowsNamed(QStringLiteral("Fremdtitel")).isEmpty());
    EXPECT_EQ(game.state(), QProcess::Running);

    // The game is still running here, so it is ended by force and then waited for, before the
    // QProcess and its folder are destroyed.
    game.kill();
    game.waitForFinished(5000);
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, ProgramOptions,
    testing::Values(
        OptionsCase{"WindowTitle", {QStringLiteral("-qwindowtitle"), QStringLiteral("Fremdtitel")}},
        OptionsCase{"Platform", {QStringLiteral("-platform"), QStringLiteral("offscreen")}},
        OptionsCase{"Display", {QStringLiteral("-display"), QStringLiteral(":999")}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
