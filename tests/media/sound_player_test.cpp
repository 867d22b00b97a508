// The sound player against WAVE files written by the test: decoding into the outputs' one format,
// names in any case, a new cue cutting off the last one with a short fade, no waiting, no cue
// played late, and no word on the terminal nor a process started when there is no sound at all
// (the state of the machines the tests run on). The cues are played through ALSA into a file, with
// an ALSA configuration of the test's own whose default device is a file over the null device, and
// the file is read back; whether the cues are really heard through a sound server is for the
// listening tests.
#include "sound/sound_player.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "sound/alsa_output.h"
#include "sound/cue_output.h"
#include "sound/wave_decoder.h"
#include "tests/gui/qt_printers.h"
#include "tests/media/captured_stderr.h"

namespace {

// A PCM WAVE: a square tone of `period` samples, `channels` alike, `bits` deep.
QByteArray Wave(int samples, int bits = 8, int rate = 22050, int channels = 1, int period = 50) {
    const int bytesPerSample = bits / 8;
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 dataBytes = quint32(samples * bytesPerSample * channels);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(channels) << quint32(rate)
        << quint32(rate * bytesPerSample * channels) << quint16(bytesPerSample * channels)
        << quint16(bits);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (int i = 0; i < samples; ++i) {
        const bool high = (i / (period / 2)) % 2 == 0;
        for (int channel = 0; channel < channels; ++channel) {
            if (bits == 8) {
                out << quint8(high ? 0xb0 : 0x50);
            } else {
                out << qint16(high ? 12288 : -12288);
            }
        }
    }
    return file;
}

struct DecodeCase {
    const char* name;
    QByteArray file;
    std::size_t samples;
    std::int16_t first; // the first sample, as the outputs play it
};

void PrintTo(const DecodeCase& row, std::ostream* out) {
    *out << row.name;
}

class WaveDecoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(WaveDecoding, IntoSixteenBitMonoAtTheCueRate) {
    const DecodeCase& row = GetParam();
    const CueSamples samples = DecodeWave(row.file);
    EXPECT_EQ(samples.size(), row.samples);
    if (!samples.empty()) {
        EXPECT_EQ(samples.front(), row.first);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, WaveDecoding,
    testing::Values(DecodeCase{"EightBitsCentredAndWidened", Wave(1000, 8), 1000, 0x30 * 256},
                    DecodeCase{"SixteenBitsAsTheyAre", Wave(1000, 16), 1000, 12288},
                    DecodeCase{"StereoMixedDown", Wave(1000, 16, 22050, 2), 1000, 12288},
                    DecodeCase{"DoubleRateHalved", Wave(2000, 16, 44100, 1, 100), 1000, 12288},
                    DecodeCase{"HalfRateDoubled", Wave(500, 16, 11025, 1, 25), 1000, 12288},
                    DecodeCase{"NoWave", QByteArray("RIFF but no wave\n"), 0, 0},
                    DecodeCase{"CutShortBeforeItsData", Wave(1000).left(30), 0, 0},
                    DecodeCase{"TwentyFourBits",
                               Wave(1000, 16).replace(34, 2, QByteArray("\x18\x00", 2)), 0, 0}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

// The files' own spelling differs on purpose: the names match in any case on both sides.
// Half a second each, long enough to be still sounding when the test looks; each its own tone.
const QStringList kFiles{"SELECT.wav", "change.wav", "Turn.WAV"};

// No sound server answers (PULSE_SERVER names a socket nobody listens on), and ALSA reads a
// configuration of the test's own, `alsaDevice` being the definition of its default device.
class SoundWithoutServer {
public:
    explicit SoundWithoutServer(const QString& alsaDevice)
        : saved_{qgetenv("PULSE_SERVER"), qgetenv("ALSA_CONFIG_PATH")} {
        QFile config(folder_.filePath(QStringLiteral("asound.conf")));
        if (config.open(QIODevice::WriteOnly)) {
            config.write(alsaDevice.arg(folder_.filePath(QStringLiteral("played.raw"))).toUtf8());
        }
        qputenv("PULSE_SERVER", "unix:" + folder_.filePath(QStringLiteral("nobody")).toUtf8());
        qputenv("ALSA_CONFIG_PATH", config.fileName().toUtf8());
    }
    ~SoundWithoutServer() {
        const char* names[] = {"PULSE_SERVER", "ALSA_CONFIG_PATH"};
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i].isNull()) {
                qunsetenv(names[i]);
            } else {
                qputenv(names[i], saved_[i]);
            }
        }
    }

    // What the ALSA device wrote into its file, as 16-bit samples.
    CueSamples Played() const {
        QFile file(folder_.filePath(QStringLiteral("played.raw")));
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        const QByteArray bytes = file.readAll();
        CueSamples samples(std::size_t(bytes.size() / 2));
        std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
        return samples;
    }

private:
    std::array<QByteArray, 2> saved_;
    QTemporaryDir folder_;
};

// The default device writes what it is given into a file, as fast as it is given.
const QString kFileDevice =
    QStringLiteral("pcm.!default { type file slave.pcm \"nowhere\" file \"%1\" format \"raw\" }\n"
                   "pcm.nowhere { type null }\n");
// No default device at all.
const QString kNoDevice = QStringLiteral("# %1\n");

// The output finds its way to the speakers on a thread of its own; a busy machine may take a while.
bool WaitForBackend(const SoundPlayer& player, const char* backend) {
    return QTest::qWaitFor([&] { return player.Backend() == QLatin1String(backend); }, 5000);
}

// The largest step from one sample to the next.
int LargestStep(const CueSamples& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int largest = 0;
    for (std::size_t i = from + 1; i < std::min(to, samples.size()); ++i) {
        largest = std::max(largest, std::abs(int(samples[i]) - int(samples[i - 1])));
    }
    return largest;
}

class SoundPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        int period = 40;
        for (const QString& name : kFiles) {
            QFile file(folder_.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(Wave(11025, name == QLatin1String("Turn.WAV") ? 16 : 8, 22050, 1, period));
            period += 20;
        }
        QFile broken(folder_.filePath(QStringLiteral("BROKEN.wav")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("RIFF but no wave\n");
    }

    CueSamples Decoded(const QString& file) const {
        QFile wave(folder_.filePath(file));
        return wave.open(QIODevice::ReadOnly) ? DecodeWave(wave.readAll()) : CueSamples();
    }

    QTemporaryDir folder_;
};

// The child processes of this process, read from /proc for each of its threads.
int ChildProcesses() {
    int children = 0;
    for (const QString& task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(QStringLiteral("/proc/self/task/%1/children").arg(task));
        if (file.open(QIODevice::ReadOnly)) {
            children += int(file.readAll().split(' ').count()) - 1;
        }
    }
    return children;
}

// Whatever the machine has, or has not: a server where one runs, none in CI.
TEST_F(SoundPlayerTest, SaysNothingOnTheTerminalAndNeverWaits) {
    CapturedStderr captured;
    {
        SoundPlayer player(folder_.path());
        QElapsedTimer clock;
        clock.start();
        player.Play(QStringLiteral("SELECT")); // decodes and opens first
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

// Neither a server nor an ALSA device: the system's ALSA configuration (where PulseAudio is
// installed its default device is PulseAudio's plugin, which must start no server either), or
// one without a default device.
TEST_F(SoundPlayerTest, WithoutAnySoundIsSilentSaysNothingAndStartsNothing) {
    for (const bool ownConfig : {false, true}) {
        const int childrenBefore = ChildProcesses();
        CapturedStderr captured;
        {
            const SoundWithoutServer noServer(kNoDevice);
            if (!ownConfig) {
                qunsetenv("ALSA_CONFIG_PATH");
            }
            SoundPlayer player(folder_.path());
            QElapsedTimer clock;
            clock.start();
            player.Load();
            EXPECT_LT(clock.elapsed(), 200) << "own config " << ownConfig;
            EXPECT_EQ(player.Sounds(), (QStringList{"broken", "change", "select", "turn"}));
            for (const char* name : {"SELECT", "CHANGE", "TURN"}) {
                clock.restart();
                player.Play(name);
                EXPECT_LT(clock.elapsed(), 20) << name;
                EXPECT_EQ(player.Sounding(), QString());
            }
            QTest::qWait(300);
            EXPECT_FALSE(player.HasDevice()) << player.Backend().toStdString();
            EXPECT_EQ(ChildProcesses(), childrenBefore) << "own config " << ownConfig;
        }
        EXPECT_EQ(captured.Finish(), "") << "own config " << ownConfig;
    }
}

TEST_F(SoundPlayerTest, OpensOnlyWhenFirstUsedAndListsEveryWave) {
    const SoundWithoutServer noServer(kFileDevice);
    SoundPlayer player(folder_.path());
    EXPECT_FALSE(player.HasDevice()) << "opened before use";
    EXPECT_TRUE(player.Sounds().isEmpty());
    player.Load();
    EXPECT_TRUE(WaitForBackend(player, "ALSA")) << player.Backend().toStdString();
    EXPECT_EQ(player.Sounds(), (QStringList{"broken", "change", "select", "turn"}));
}

// The ALSA fallback, read back from the device's file: a cue alone arrives whole, sample for
// sample; a cue cut off by the next one ends early, fading out beneath the next one's first
// milliseconds without a step larger than the cues' own, and the next one follows whole.
TEST_F(SoundPlayerTest, AlsaFallbackPlaysCuesWholeAndCutsOffAtTheNextWithoutAStep) {
    const CueSamples select = Decoded(QStringLiteral("SELECT.wav"));
    const CueSamples change = Decoded(QStringLiteral("change.wav"));
    {
        const SoundWithoutServer noServer(kFileDevice);
        {
            SoundPlayer player(folder_.path());
            player.Load();
            ASSERT_TRUE(WaitForBackend(player, "ALSA"));
            player.Play(QStringLiteral("select"));
            QTest::qWait(800); // the file device writes its file as it pleases, all of it at close
        }
        EXPECT_EQ(noServer.Played(), select);
    }
    const SoundWithoutServer noServer(kFileDevice);
    {
        SoundPlayer player(folder_.path());
        player.Load();
        ASSERT_TRUE(WaitForBackend(player, "ALSA"));
        player.Play(QStringLiteral("select"));
        QTest::qWait(100);
        player.Play(QStringLiteral("change"));
        QTest::qWait(800);
    }
    const CueSamples played = noServer.Played();
    ASSERT_GT(played.size(), change.size());
    const std::size_t cut = played.size() - change.size();
    EXPECT_LT(cut, select.size() / 2) << "SELECT was not cut off";
    EXPECT_TRUE(std::equal(played.begin(), played.begin() + long(cut), select.begin()))
        << "SELECT did not start";
    // SELECT goes on beneath CHANGE's beginning from where the device was, fading out.
    const CueSamples after(played.begin() + long(cut), played.end());
    bool faded = false;
    for (std::size_t at = cut + 1; at-- > 0 && !faded;) {
        faded = after == CrossFade(select, at, change);
    }
    EXPECT_TRUE(faded) << "CHANGE is not whole, or SELECT does not fade out beneath it";
}

// Two soft tones: cut off anywhere, even at its loudest, the old one makes no step beyond what
// the two tones make sounding together (a cut without a fade steps by the tone's whole height),
// the new one is there whole from its first sample, and the old one is gone after 5 ms.
TEST(CrossFade, AnywhereWithoutAStepAndTheNewCueWhole) {
    const auto tone = [](double hertz, std::size_t length) {
        CueSamples samples(length);
        for (std::size_t i = 0; i < length; ++i) {
            samples[i] = std::int16_t(12000 * std::sin(2 * M_PI * hertz * double(i) / CueRate));
        }
        return samples;
    };
    const CueSamples old = tone(440, 4000);
    const CueSamples next = tone(700, 3000);
    const int together = LargestStep(old) + LargestStep(next);
    const std::size_t fade = CueRate * 5 / 1000;
    for (const std::size_t cut : {0, 1, 12, 13, 25, 1000, 2500, 3880}) {
        CueSamples heard(old.begin(), old.begin() + long(std::min(cut, old.size())));
        const CueSamples after = CrossFade(old, cut, next);
        ASSERT_EQ(after.size(), next.size()) << "cut at " << cut;
        EXPECT_TRUE(std::equal(after.begin() + long(fade), after.end(), next.begin() + long(fade)))
            << "cut at " << cut;
        heard.insert(heard.end(), after.begin(), after.end());
        EXPECT_LE(LargestStep(heard), together) << "cut at " << cut;
    }
}

// What AlsaOutput tells of the cues it starts, and nothing else.
class StartedCues : public CueOutput {
public:
    void Play(int) override {}
    const char* Backend() const override { return ""; }
};

// A cue whose click lies further back than the limit (the output's thread was held up) is dropped;
// one just clicked plays.
TEST_F(SoundPlayerTest, AlsaDropsACueClickedTooLongAgo) {
    const SoundWithoutServer noServer(kFileDevice);
    const CueList cues{Decoded(QStringLiteral("SELECT.wav"))};
    {
        StartedCues owner;
        std::atomic<bool> open{false};
        const std::unique_ptr<AlsaOutput> alsa = AlsaOutput::Start(cues, owner, open);
        ASSERT_NE(alsa, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return open.load(); }, 5000));
        const auto limit = std::chrono::nanoseconds(CueLateLimit).count();
        alsa->Post({0, CueClockNow() - limit - 50'000'000});
        QTest::qWait(300);
        EXPECT_EQ(owner.Sounding(), -1) << "a late cue started";
        alsa->Post({0, CueClockNow()});
        EXPECT_TRUE(QTest::qWaitFor([&] { return owner.Sounding() == 0; }, 2000));
        QTest::qWait(800);
    }
    EXPECT_EQ(noServer.Played(), cues.front());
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
    const SoundWithoutServer noServer(kFileDevice);
    SoundPlayer player(folder_.path());
    player.Load();
    ASSERT_TRUE(WaitForBackend(player, "ALSA"));
    for (const QString& cue : row.cues) {
        player.Play(cue);
    }
    // The output's thread takes the cues when the machine lets it; a busy one may take a while.
    if (row.soundingAfter.isEmpty()) {
        QTest::qWait(100);
    } else {
        static_cast<void>(
            QTest::qWaitFor([&] { return player.Sounding() == row.soundingAfter; }, 2000));
    }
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
    const SoundWithoutServer noServer(kFileDevice);
    SoundPlayer player(folder_.path());
    player.Load();
    ASSERT_TRUE(WaitForBackend(player, "ALSA"));
    player.Play(QStringLiteral("CHANGE"));
    QTest::qWait(300);
    EXPECT_EQ(player.Sounding(), QStringLiteral("change")) << "half a second long";
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.Sounding().isEmpty(); }, 1000));
}

// The game's own sounds, embedded in the program, each decoded.
TEST(EmbeddedSoundsTest, AllSevenDecodeFromTheResources) {
    SoundPlayer player(QStringLiteral(":/sounds"));
    player.Load();
    EXPECT_EQ(player.Sounds(),
              (QStringList{"change", "invalid", "loose", "select", "sieg", "turn", "undo"}));
}

} // namespace
