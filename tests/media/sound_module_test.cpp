// The sound module as the game loads it: the built module found in the first folder that holds
// it, passed over where a folder has a broken file of its name, and silence without a word on the
// terminal when none can be loaded. The module plays the game's embedded sounds, which this test
// program carries as the game does.
#include "platform/sound/sound_module.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/gui/qt_printers.h"
#include "tests/media/captured_stderr.h"

namespace {

constexpr int kEmbeddedSounds = 7;

// The module's sound effects; they are children of the player the module made.
QList<QSoundEffect*> Effects(const SoundModule& module) {
    return module.findChildren<QSoundEffect*>();
}

bool WaitUntilLoaded(const SoundModule& module) {
    return QTest::qWaitFor(
        [&] {
            for (const QSoundEffect* effect : Effects(module)) {
                if (effect->status() == QSoundEffect::Loading) {
                    return false;
                }
            }
            return true;
        },
        5000);
}

// The names of the sounds playing, from their files' names.
QStringList Playing(const SoundModule& module) {
    QStringList playing;
    for (const QSoundEffect* effect : Effects(module)) {
        if (effect->isPlaying()) {
            playing << QFileInfo(effect->source().path()).completeBaseName();
        }
    }
    return playing;
}

// Folders in a row: "module" is where the build put the module, "empty" a folder without it,
// "broken" a folder with a text file of the module's name.
struct FolderCase {
    const char* name;
    QStringList folders;
    bool loads;
};

void PrintTo(const FolderCase& row, std::ostream* out) {
    *out << row.name;
}

class SoundModuleFolders : public testing::TestWithParam<FolderCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(empty_.isValid() && broken_.isValid());
        QFile file(QDir(broken_.path()).filePath(SoundModule::FileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no library\n");
    }

    QStringList Folders(const QStringList& names) const {
        QStringList folders;
        for (const QString& name : names) {
            folders << (name == QLatin1String("module")  ? QStringLiteral(RONDARA_SOUND_MODULE_DIR)
                        : name == QLatin1String("empty") ? empty_.path()
                                                         : broken_.path());
        }
        return folders;
    }

private:
    QTemporaryDir empty_;
    QTemporaryDir broken_;
};

TEST_P(SoundModuleFolders, LoadsTheFirstModuleThatWorksAndIsSilentWithout) {
    const FolderCase& row = GetParam();
    CapturedStderr captured;
    {
        SoundModule module(QStringLiteral(":/sounds"), Folders(row.folders));
        module.Load();
        EXPECT_EQ(module.Loaded(), row.loads);
        EXPECT_EQ(Effects(module).size(), row.loads ? kEmbeddedSounds : 0);
        ASSERT_TRUE(WaitUntilLoaded(module));
        module.Play(QStringLiteral("select"));
        EXPECT_EQ(Playing(module), row.loads ? QStringList{"SELECT"} : QStringList{});
        QTest::qWait(50);
    }
    EXPECT_EQ(captured.Finish(), "");
}

INSTANTIATE_TEST_SUITE_P(
    SoundModule, SoundModuleFolders,
    testing::Values(FolderCase{"BesideTheProgram", {"module"}, true},
                    FolderCase{"InTheSecondFolder", {"empty", "module"}, true},
                    FolderCase{"BrokenFilePassedOver", {"broken", "module"}, true},
                    FolderCase{"FirstFolderWins", {"module", "broken"}, true},
                    FolderCase{"Missing", {"empty"}, false},
                    FolderCase{"OnlyBroken", {"broken", "empty"}, false},
                    FolderCase{"NoFolders", {}, false}),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

// A cue that comes before the window had the module loaded is played, not lost, and the sounds
// are prepared only once.
TEST(SoundModuleTest, FirstCueLoadsTheModuleWhenNobodyDidBefore) {
    SoundModule module(QStringLiteral(":/sounds"), {QStringLiteral(RONDARA_SOUND_MODULE_DIR)});
    EXPECT_FALSE(module.Loaded());
    module.Play(QStringLiteral("CHANGE"));
    ASSERT_TRUE(module.Loaded());
    module.Load();
    EXPECT_EQ(Effects(module).size(), kEmbeddedSounds);
    ASSERT_TRUE(WaitUntilLoaded(module));
    EXPECT_EQ(Playing(module), QStringList{"CHANGE"});
}

} // namespace
