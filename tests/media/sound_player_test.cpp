// The sound player against WAVE files written by the test: names in any case, a new cue cutting off
// the last one, no waiting, and no word on the terminal when there is no sound server (the state
// of the machines the tests run on). What is sounding is read from the mixer, on SDL's "dummy"
// driver, which plays in real time into nowhere; whether the cues are really heard is for the
// listening tests.
#include "platform/sound/sound_player.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/gui/qt_printers.h"
#include "tests/media/captured_stderr.h"

namespace {

const std::vector<std::string> kDummy{"dummy"};

// A mono PCM WAVE at 22050 samples per second, 8 or 16 bits: a short square tone.
QByteArray Wave(int samples, int bits = 8) {
    const int bytesPerSample = bits / 8;
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 dataBytes = quint32(samples * bytesPerSample);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(22050)
        << quint32(22050 * bytesPerSample) << quint16(bytesPerSample) << quint16(bits);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (int i = 0; i < samples; ++i) {
        const bool high = (i / 25) % 2 == 0;
        if (bits == 8) {
            out << quint8(high ? 0xb0 : 0x50);
        } else {
            out << qint16(high ? 12000 : -12000);
        }
    }
    return file;
}

// The files' own spelling differs on purpose: the names match in any case on both sides.
// Half a second each, long enough to be still sounding when the test looks.
const QStringList kFiles{"SELECT.wav", "change.wav", "Turn.WAV"};

class SoundPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        for (const QString& name : kFiles) {
            QFile file(folder_.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(Wave(11025, name == QLatin1String("Turn.WAV") ? 16 : 8));
        }
        QFile broken(folder_.filePath(QStringLiteral("BROKEN.wav")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("RIFF but no wave\n");
    }

    QTemporaryDir folder_;
};

// Whatever the machine has, or has not: a real device where a sound server runs, none in CI.
TEST_F(SoundPlayerTest, SaysNothingOnTheTerminalAndNeverWaits) {
    CapturedStderr captured;
    {
        SoundPlayer player(folder_.path());
        QElapsedTimer clock;
        clock.start();
        player.Play(QStringLiteral("SELECT")); // opens the device and decodes first
        EXPECT_LT(clock.elapsed(), 1000) << "first cue, opening included";
        for (const char* name : {"CHANGE", "TURN", "NOSUCHSOUND"}) {
            clock.restart();
            player.Play(name);
            EXPECT_LT(clock.elapsed(), 20) << name;
        }
        QTest::qWait(100);
    }
    EXPECT_EQ(captured.Finish(), "");
}

TEST_F(SoundPlayerTest, OpensOnlyWhenFirstUsedAndDecodesEveryReadableWave) {
    SoundPlayer player(folder_.path(), nullptr, kDummy);
    EXPECT_FALSE(player.HasDevice()) << "opened before use";
    EXPECT_TRUE(player.Sounds().isEmpty());
    player.Load();
    ASSERT_TRUE(player.HasDevice());
    EXPECT_EQ(player.Sounds(), (QStringList{"change", "select", "turn"}));
}

// SDL_AUDIODRIVER left in the environment for another program must not choose the driver: "disk"
// would write the sounds into a file in the player's folder.
TEST(AudioOutputTest, NeverChoosesTheDiskOrDummyDriver) {
    const std::vector<std::string> drivers = AudioOutput::RealDrivers();
    EXPECT_FALSE(drivers.empty());
    for (const std::string& driver : drivers) {
        EXPECT_NE(driver, "disk");
        EXPECT_NE(driver, "dummy");
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    qputenv("SDL_AUDIODRIVER", "disk");
    {
        const AudioOutput output;
        EXPECT_NE(output.Driver(), "disk");
        EXPECT_NE(output.Driver(), "dummy");
    }
    qunsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "a driver wrote into the working folder";
    QDir::setCurrent(saved);
}

// The audio library must not take over the signals that end the program.
TEST(AudioOutputTest, LeavesInterruptAndTerminateToTheProgram) {
    const AudioOutput output({"dummy"});
    ASSERT_TRUE(output.IsOpen());
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction current {};
        ASSERT_EQ(sigaction(signal, nullptr, &current), 0);
        EXPECT_EQ(current.sa_handler, SIG_DFL) << "signal " << signal;
    }
}

// The game's own sounds, embedded in the program, each decoded.
TEST(EmbeddedSoundsTest, AllSevenDecodeFromTheResources) {
    SoundPlayer player(QStringLiteral(":/sounds"), nullptr, kDummy);
    player.Load();
    EXPECT_EQ(player.Sounds(),
              (QStringList{"change", "invalid", "loose", "select", "sieg", "turn", "undo"}));
}

struct CueCase {
    const char* name;
    QStringList cues;
    QString soundingAfter;
};

void PrintTo(const CueCase& row, std::ostream* out) {
    *out << row.name;
}

class SoundCueTest : public SoundPlayerTest, public testing::WithParamInterface<CueCase> {};

TEST_P(SoundCueTest, OnlyTheLastKnownCueIsSounding) {
    const CueCase& row = GetParam();
    SoundPlayer player(folder_.path(), nullptr, kDummy);
    for (const QString& cue : row.cues) {
        player.Play(cue);
    }
    QTest::qWait(50);
    EXPECT_EQ(player.Sounding(), row.soundingAfter);
}

const CueCase kCueCases[] = {
    {"OneCue", {"SELECT"}, "select"},
    {"LowerCaseName", {"select"}, "select"},
    {"MixedCaseName", {"cHaNgE"}, "change"},
    {"FileNamedInOtherCase", {"TURN"}, "turn"},
    {"NewCueCutsOffThePrevious", {"SELECT", "CHANGE"}, "change"},
    {"ThreeInARow", {"TURN", "SELECT", "CHANGE"}, "change"},
    {"SameCueAgainPlaysOn", {"CHANGE", "CHANGE"}, "change"},
    {"UnknownNameIsSilent", {"NOSUCHSOUND"}, ""},
    {"BrokenFileIsSilent", {"BROKEN"}, ""},
    {"UnknownNameLeavesTheSoundingCue", {"SELECT", "NOSUCHSOUND"}, "select"},
    {"EmptyNameIsSilent", {""}, ""},
};

INSTANTIATE_TEST_SUITE_P(Cues, SoundCueTest, testing::ValuesIn(kCueCases),
                         [](const testing::TestParamInfo<CueCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SoundPlayerTest, ACuePlaysToItsEndAndNoLonger) {
    SoundPlayer player(folder_.path(), nullptr, kDummy);
    player.Play(QStringLiteral("CHANGE"));
    QTest::qWait(300);
    EXPECT_EQ(player.Sounding(), QStringLiteral("change")) << "half a second long";
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.Sounding().isEmpty(); }, 1000));
}

} // namespace
