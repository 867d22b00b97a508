// The sound player against WAVE files written by the test: names in any case, a new cue cutting off
// the last one, no waiting and no word on the terminal when there is no sound server (the state
// of the machines the tests run on; with a device the same checks hold).
#include "platform/sound/sound_player.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QSoundEffect>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gui/qt_printers.h"
#include "tests/media/captured_stderr.h"

namespace {

// A mono 8-bit PCM WAVE at 22050 samples per second: a short square tone.
QByteArray Wave(int samples) {
    QByteArray data(samples, '\0');
    for (int i = 0; i < samples; ++i) {
        data[i] = static_cast<char>((i / 25) % 2 == 0 ? 0xb0 : 0x50);
    }
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(22050) << quint32(22050) << quint16(1)
        << quint16(8);
    out.writeRawData("data", 4);
    out << quint32(samples);
    out.writeRawData(data.constData(), samples);
    return file;
}

// The files' own spelling differs on purpose: the names match in any case on both sides.
const QStringList kFiles{"SELECT.wav", "change.wav", "Turn.WAV"};
const QStringList kNames{"SELECT", "CHANGE", "TURN"};

// Waits until every named sound has finished loading, well or badly.
bool WaitUntilLoaded(const SoundPlayer& player, const QStringList& names = kNames) {
    return QTest::qWaitFor(
        [&] {
            for (const QString& name : names) {
                const QSoundEffect* effect = player.Effect(name);
                if (effect == nullptr || effect->status() == QSoundEffect::Loading) {
                    return false;
                }
            }
            return true;
        },
        5000);
}

QStringList Playing(const SoundPlayer& player) {
    QStringList playing;
    for (const QString& name : kNames) {
        const QSoundEffect* effect = player.Effect(name);
        if (effect != nullptr && effect->isPlaying()) {
            playing << name;
        }
    }
    return playing;
}

// Writes the test sounds into a folder of their own.
class SoundPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        for (const QString& name : kFiles) {
            QFile file(folder_.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(Wave(11025));
        }
    }

    QTemporaryDir folder_;
};

// First in this file, so that a run of the whole program still meets the audio back end here for
// the first time; under CTest every test runs in a process of its own anyway.
TEST_F(SoundPlayerTest, SaysNothingOnTheTerminalWithoutSoundServer) {
    CapturedStderr captured;
    {
        SoundPlayer player(folder_.path());
        player.Load();
        ASSERT_TRUE(WaitUntilLoaded(player));
        for (const QString& name : kNames) {
            player.Play(name);
        }
        player.Play(QStringLiteral("NOSUCHSOUND"));
        QTest::qWait(200);
    }
    // The filter drops only the audio back end's words; everything else still gets through.
    qWarning("a message of the program's own");
    EXPECT_EQ(captured.Finish(), "a message of the program's own\n");
}

TEST_F(SoundPlayerTest, PlayReturnsAtOnceEvenWhileLoadingOrWithoutDevice) {
    SoundPlayer player(folder_.path());
    QElapsedTimer clock;
    clock.start();
    player.Play(QStringLiteral("SELECT")); // loads every sound first
    EXPECT_LT(clock.elapsed(), 50) << "first cue, loading included";

    ASSERT_TRUE(WaitUntilLoaded(player));
    for (const QString& name : kNames) {
        clock.restart();
        player.Play(name);
        EXPECT_LT(clock.elapsed(), 50) << name.toStdString();
    }
}

TEST_F(SoundPlayerTest, LoadsOnFirstUseOnlyAndNeverChangesASource) {
    SoundPlayer player(folder_.path());
    EXPECT_EQ(player.Effect(QStringLiteral("SELECT")), nullptr) << "nothing read before use";

    player.Load();
    ASSERT_TRUE(WaitUntilLoaded(player));
    std::vector<const QSoundEffect*> effects;
    std::vector<QUrl> sources;
    for (const QString& name : kNames) {
        effects.push_back(player.Effect(name));
        sources.push_back(player.Effect(name)->source());
    }

    player.Load();
    for (const QString& name : kNames + kNames) {
        player.Play(name);
    }
    for (int i = 0; i < kNames.size(); ++i) {
        EXPECT_EQ(player.Effect(kNames[i]), effects[i]) << kNames[i].toStdString();
        EXPECT_EQ(player.Effect(kNames[i])->source(), sources[i]) << kNames[i].toStdString();
    }
}

// The game's own sounds, embedded in the program, each decoded and ready to start.
TEST(EmbeddedSoundsTest, AllSevenLoadFromTheResources) {
    const QStringList names{"SELECT", "UNDO", "CHANGE", "INVALID", "TURN", "SIEG", "LOOSE"};
    SoundPlayer player(QStringLiteral(":/sounds"));
    player.Load();
    for (const QString& name : names) {
        ASSERT_NE(player.Effect(name), nullptr) << "no " << name.toStdString() << " in :/sounds";
    }
    ASSERT_TRUE(WaitUntilLoaded(player, names));
    for (const QString& name : names) {
        EXPECT_EQ(player.Effect(name)->status(), QSoundEffect::Ready) << name.toStdString();
    }
}

struct CueCase {
    const char* name;
    bool loadedFirst; // false: the cues come while the sounds are still loading
    QStringList cues;
    QStringList playingAfter;
};

void PrintTo(const CueCase& row, std::ostream* out) {
    *out << row.name;
}

class SoundCueTest : public SoundPlayerTest, public testing::WithParamInterface<CueCase> {};

TEST_P(SoundCueTest, OnlyTheLastKnownCueIsPlaying) {
    const CueCase& row = GetParam();
    SoundPlayer player(folder_.path());
    if (row.loadedFirst) {
        player.Load();
        ASSERT_TRUE(WaitUntilLoaded(player));
    }
    for (const QString& cue : row.cues) {
        player.Play(cue);
    }
    ASSERT_TRUE(WaitUntilLoaded(player));
    QTest::qWait(50); // room for a cue that was wrongly kept waiting for its sample
    EXPECT_EQ(Playing(player), row.playingAfter);
}

const CueCase kCueCases[] = {
    {"OneCuePlays", true, {"SELECT"}, {"SELECT"}},
    {"LowerCaseName", true, {"select"}, {"SELECT"}},
    {"MixedCaseName", true, {"cHaNgE"}, {"CHANGE"}},
    {"FileNamedInOtherCase", true, {"TURN"}, {"TURN"}},
    {"NewCueCutsOffThePrevious", true, {"SELECT", "CHANGE"}, {"CHANGE"}},
    {"SameCueAgainPlaysOn", true, {"CHANGE", "CHANGE"}, {"CHANGE"}},
    {"UnknownNameIsSilent", true, {"NOSUCHSOUND"}, {}},
    {"UnknownNameLeavesThePlayingCue", true, {"SELECT", "NOSUCHSOUND"}, {"SELECT"}},
    {"EmptyNameIsSilent", true, {""}, {}},
    {"CutOffWhileLoading", false, {"SELECT", "CHANGE"}, {"CHANGE"}},
};

INSTANTIATE_TEST_SUITE_P(Cues, SoundCueTest, testing::ValuesIn(kCueCases),
                         [](const testing::TestParamInfo<CueCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
