// The sound module as the game loads it: the built module found in the first folder that holds
// it, passed over where a folder has a broken file of its name, and not a word on the terminal,
// loaded or not. The module plays the game's embedded sounds, which this test program carries as
// the game does.
#include "sound/sound_module.h"

#include <QDir>
#include <QFile>
#include <QLatin1StringView>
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

// The player the module made, a child of the module. The test knows it only as a QObject: the
// module carries its own copy of the player's class.
const QObject* Player(const SoundModule& module) {
    for (const QObject* child : module.children()) {
        if (QLatin1StringView(child->metaObject()->className()) ==
            QLatin1StringView("SoundPlayer")) {
            return child;
        }
    }
    return nullptr;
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
        EXPECT_EQ(Player(module) != nullptr, row.loads);
        module.Play(QStringLiteral("select"));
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

// A cue that comes before the window had the module loaded loads it, and only once.
TEST(SoundModuleTest, FirstCueLoadsTheModuleWhenNobodyDidBefore) {
    SoundModule module(QStringLiteral(":/sounds"), {QStringLiteral(RONDARA_SOUND_MODULE_DIR)});
    EXPECT_FALSE(module.Loaded());
    module.Play(QStringLiteral("CHANGE"));
    ASSERT_TRUE(module.Loaded());
    const QObject* player = Player(module);
    ASSERT_NE(player, nullptr);
    module.Load();
    EXPECT_EQ(Player(module), player);
    EXPECT_EQ(module.children().size(), 1);
    // The seven embedded sounds are ready, with a device or without.
    EXPECT_EQ(player->property("sounds").toStringList().size(), kEmbeddedSounds);
}

} // namespace
