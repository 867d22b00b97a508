// The sound effects as a player hears them: the real sound module plays into a private sound
// server whose output is recorded, and every cue is looked for in the recording. A cue counts as
// heard when the recording holds the whole sound where it was played; a cue cut off by the next one
// starts but does not end, and ends without a click. Beside the quiet machine they play beside two
// busy processes, across a restart of the server, with a server that comes after the game or
// stalls, and after the server let its sink sleep. The last test starts the sound tests over and
// over as programs of their own, since a sound library's threads are most likely to crash or hang
// at exit.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "sound/sound_module.h"
#include "tests/listening/cue_finder.h"
#include "tests/listening/private_sound_server.h"
#include "tests/support/temp_working_dir.h"
#include "tests/ui/main_window_driver.h"
#include "ui/rondaramain.h"

namespace {

using Clock = std::chrono::steady_clock;

// A whole sound correlates with its recording at almost exactly 1, over all of it and over its
// end; the end of one cut off early correlates with silence or another sound, near 0.
constexpr double kWhole = 0.9;

bool HeardWhole(const CueMatch& match) {
    return match.whole >= kWhole && match.ending >= kWhole;
}

std::vector<float> EmbeddedSound(const QString& name) {
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    return ReadWaveSamples(std::vector<char>(bytes.begin(), bytes.end()));
}

struct Cue {
    QString name;
    Clock::time_point played;
};

// Everything played meanwhile, ready to be searched.
class Listening {
public:
    explicit Listening(const PrivateSoundServer& server) : recorder_(server) {
        // The recorder's stream starts a moment after parec does, and the game's stream, just
        // opened, settles in the server within a second. In the game a player cannot click a
        // ball that soon: the module is loaded while the program information is still open.
        QTest::qWait(1000);
    }

    void Play(SoundSink& sounds, const QString& name) {
        cues_.push_back({name, Clock::now()});
        sounds.Play(name);
    }
    void Note(const QString& name) { cues_.push_back({name, Clock::now()}); }

    // Stops recording once the last cue had time to end.
    void Finish() {
        QTest::qWait(2600);
        const Recording recording = recorder_.Stop();
        origin_ = recording.origin;
        samples_ = recording.samples;
        finder_ = std::make_unique<CueFinder>(recording.samples, PrivateSoundServer::Rate);
    }

    // Where cue `index` of those played is found, searched from 50 ms before its click to
    // 500 ms after.
    // The best match of the cue starting from just before its click to `within` seconds after.
    CueMatch Match(std::size_t index, double within = 0.5) {
        const Cue& cue = cues_.at(index);
        auto& sound = sounds_[cue.name];
        if (sound.empty()) {
            sound = EmbeddedSound(cue.name);
        }
        const double at = Seconds(cue.played);
        return finder_->Find(sound, at - 0.05, at + within);
    }
    double Seconds(Clock::time_point moment) const {
        return std::chrono::duration<double>(moment - origin_).count();
    }
    double SecondsOf(std::size_t index) const { return Seconds(cues_.at(index).played); }
    double Loudness(double from, double to) const { return finder_->Loudness(from, to); }
    // The largest step from one sample to the next between two moments.
    double LargestStep(double from, double to) const {
        const auto sample = [&](double seconds) {
            return std::clamp<long>(long(seconds * PrivateSoundServer::Rate), 0,
                                    long(samples_.size()));
        };
        double largest = 0;
        for (long i = sample(from) + 1; i < sample(to); ++i) {
            largest = std::max(
                largest, double(std::abs(samples_[std::size_t(i)] - samples_[std::size_t(i - 1)])));
        }
        return largest;
    }
    const std::vector<Cue>& Cues() const { return cues_; }

private:
    MonitorRecorder recorder_;
    std::vector<Cue> cues_;
    Clock::time_point origin_;
    std::unique_ptr<CueFinder> finder_;
    std::vector<float> samples_;
    std::map<QString, std::vector<float>> sounds_;
};

class ListeningTest : public testing::Test {
protected:
    // The sink plays the cues' own format; the sound bench asks for another through
    // RONDARA_SINK_RATE and RONDARA_SINK_CHANNELS, as a desktop's server would have it.
    static void SetUpTestSuite() {
        const int rate = qEnvironmentVariableIntValue("RONDARA_SINK_RATE");
        const int channels = qEnvironmentVariableIntValue("RONDARA_SINK_CHANNELS");
        server_ = std::make_unique<PrivateSoundServer>(rate > 0 ? rate : PrivateSoundServer::Rate,
                                                       channels > 0 ? channels : 1);
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        // Never skipped: the README's test command installs the server.
        ASSERT_TRUE(server_->Ready()) << server_->Problem();
    }

    // The module as the game loads it, opened on the private server.
    static std::unique_ptr<SoundModule> LoadedModule() {
        auto module = std::make_unique<SoundModule>(
            QStringLiteral(":/sounds"), QStringList{QCoreApplication::applicationDirPath()});
        module->Load();
        return module;
    }

    static std::unique_ptr<PrivateSoundServer> server_;
};

std::unique_ptr<PrivateSoundServer> ListeningTest::server_;

std::string Describe(const CueMatch& match) {
    std::ostringstream text;
    text << "whole " << match.whole << ", beginning " << match.beginning << ", ending "
         << match.ending << " at " << match.onset << " s";
    return text.str();
}

// The player the module made, known only as a QObject: the module carries its own copy of the
// player's class.
QObject* PlayerOf(const SoundModule& module) {
    for (QObject* child : module.children()) {
        if (QLatin1StringView(child->metaObject()->className()) ==
            QLatin1StringView("SoundPlayer")) {
            return child;
        }
    }
    return nullptr;
}

// Whether the module's player reaches the server, which it does in the background within
// milliseconds on a quiet machine.
bool OnServer(const SoundModule& module) {
    return QTest::qWaitFor(
        [&] { return PlayerOf(module)->property("backend").toString() == "PulseAudio"; }, 10000);
}

// Two processes at normal priority that keep both cores of the machine busy for as long as they
// live, as a build or a video beside the game would.
class BusyLoops {
public:
    BusyLoops() {
        for (pid_t& child : children_) {
            child = fork();
            if (child == 0) {
                [[maybe_unused]] volatile int spin = 0;
                for (;;) {
                    spin = 1;
                }
            }
        }
    }
    ~BusyLoops() {
        for (const pid_t child : children_) {
            if (child > 0) {
                kill(child, SIGKILL);
                waitpid(child, nullptr, 0);
            }
        }
    }
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

private:
    pid_t children_[2] = {-1, -1};
};

// The four short sounds in turn, forty of them, each followed by a pause of 0.5 to 1 s that is
// longer than itself; every one must be heard whole and in order.
void PlayFortyAndHearThemAll(SoundModule& module, Listening& listening) {
    const std::vector<std::pair<QString, int>> sounds{
        {"SELECT", 550}, {"CHANGE", 500}, {"UNDO", 850}, {"TURN", 950}};
    for (int i = 0; i < 40; ++i) {
        const auto& [name, shortest] = sounds[std::size_t(i) % sounds.size()];
        listening.Play(module, name);
        QTest::qWait(std::max(shortest, 500 + (i * 37) % 500));
    }
    listening.Finish();

    int heard = 0;
    double previousOnset = 0;
    std::vector<double> delays;
    for (std::size_t i = 0; i < listening.Cues().size(); ++i) {
        const CueMatch match = listening.Match(i);
        const bool whole = HeardWhole(match);
        heard += whole;
        EXPECT_TRUE(whole) << "cue " << i << " " << listening.Cues()[i].name.toStdString() << ": "
                           << Describe(match);
        EXPECT_GT(match.onset, previousOnset) << "cue " << i << " out of order";
        previousOnset = match.onset;
        delays.push_back(match.onset - listening.SecondsOf(i));
    }
    std::sort(delays.begin(), delays.end());
    std::cout << "heard " << heard << " of " << listening.Cues().size()
              << "; click to sound, median " << delays[delays.size() / 2] * 1000 << " ms, slowest "
              << delays.back() * 1000 << " ms\n";
}

TEST_F(ListeningTest, FortyCuesHalfASecondToASecondApartAreAllHeardWholeAndInOrder) {
    const std::unique_ptr<SoundModule> module = LoadedModule();
    ASSERT_TRUE(module->Loaded());
    EXPECT_TRUE(OnServer(*module));
    Listening listening(*server_);
    PlayFortyAndHearThemAll(*module, listening);
}

// Each cue lies whole in the server's buffer before it plays, so no busy core can starve it.
TEST_F(ListeningTest, FortyCuesBesideTwoBusyProcessesAreAllHeardWhole) {
    const std::unique_ptr<SoundModule> module = LoadedModule();
    const BusyLoops busy;
    Listening listening(*server_);
    PlayFortyAndHearThemAll(*module, listening);
}

// The server goes away for a moment or for seconds and comes back: a cue asked for meanwhile is
// dropped, not played late once the game has found the server again, and a cue 2 s after the
// server is back is heard.
TEST_F(ListeningTest, AfterTheServerRestartsTheNextCueIsHeardAndNoneLate) {
    const std::unique_ptr<SoundModule> module = LoadedModule();
    ASSERT_TRUE(OnServer(*module));
    for (const int outage : {300, 5000}) {
        server_->StopServer();
        module->Play(QStringLiteral("LOOSE"));
        QTest::qWait(outage);
        server_->Start();
        ASSERT_TRUE(server_->Ready()) << server_->Problem();
        Listening listening(*server_);
        const auto twoSecondsOn = server_->Answered() + std::chrono::seconds(2);
        QTest::qWait(int(std::max<std::int64_t>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(twoSecondsOn - Clock::now())
                   .count())));
        listening.Play(*module, QStringLiteral("SELECT"));
        listening.Finish();
        const CueMatch match = listening.Match(0);
        EXPECT_TRUE(HeardWhole(match)) << "after " << outage << " ms: SELECT: " << Describe(match);
        EXPECT_LT(listening.Loudness(0.1, listening.SecondsOf(0) - 0.05), 0.001)
            << "after " << outage << " ms: the cue of the time without a server played late";
    }
}

// Lets a paused server go on whatever happens to the test.
class PausedServer {
public:
    explicit PausedServer(PrivateSoundServer& server) : server_(server) { server_.Pause(true); }
    ~PausedServer() { Resume(); }
    PausedServer(const PausedServer&) = delete;
    PausedServer& operator=(const PausedServer&) = delete;
    void Resume() { server_.Pause(false); }

private:
    PrivateSoundServer& server_;
};

// The server stalls for 1.5 s: a cue clicked meanwhile never comes out (it would be 1.5 s late),
// and once the server goes on, the next cue is heard.
TEST_F(ListeningTest, ACueClickedWhileTheServerStallsIsNeverHeardLate) {
    const std::unique_ptr<SoundModule> module = LoadedModule();
    ASSERT_TRUE(OnServer(*module));
    Listening listening(*server_);
    {
        PausedServer paused(*server_);
        QTest::qWait(100);
        listening.Play(*module, QStringLiteral("UNDO"));
        QTest::qWait(1500);
    }
    QTest::qWait(1000);
    listening.Play(*module, QStringLiteral("SELECT"));
    listening.Finish();
    // A server that goes on catches up on the time it missed, so the late cue is looked for
    // anywhere from its click to the next.
    const CueMatch late = listening.Match(0, listening.SecondsOf(1) - listening.SecondsOf(0));
    EXPECT_LT(late.beginning, 0.5) << "UNDO played late: " << Describe(late);
    const CueMatch next = listening.Match(1);
    EXPECT_TRUE(HeardWhole(next)) << "SELECT: " << Describe(next);
}

// No server when the game starts (a game autostarted before the desktop's sound): the cues go to
// ALSA's default device, here a file; 3 s later the server comes, the game moves to it, lets go
// of the ALSA device, and the next cue is heard from the server's sink.
TEST_F(ListeningTest, AServerThatComesAfterTheGameIsUsedFromThenOn) {
    server_->StopServer();
    QTemporaryDir alsaFolder;
    ASSERT_TRUE(alsaFolder.isValid());
    QFile config(alsaFolder.filePath(QStringLiteral("asound.conf")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("pcm.!default { type file slave.pcm \"nowhere\" file \"%1\" "
                                "format \"raw\" }\npcm.nowhere { type null }\n")
                     .arg(alsaFolder.filePath(QStringLiteral("played.raw")))
                     .toUtf8());
    config.close();
    qputenv("ALSA_CONFIG_PATH", config.fileName().toUtf8());
    const std::unique_ptr<SoundModule> module = LoadedModule();
    QObject* player = PlayerOf(*module);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return player->property("backend").toString() == "ALSA"; }, 10000))
        << "backend " << player->property("backend").toString().toStdString();
    qunsetenv("ALSA_CONFIG_PATH");
    QTest::qWait(3000);
    server_->Start();
    ASSERT_TRUE(server_->Ready()) << server_->Problem();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return player->property("backend").toString() == "PulseAudio"; }, 10000))
        << "backend " << player->property("backend").toString().toStdString();
    Listening listening(*server_);
    listening.Play(*module, QStringLiteral("SELECT"));
    listening.Finish();
    const CueMatch match = listening.Match(0);
    EXPECT_TRUE(HeardWhole(match)) << "SELECT: " << Describe(match);
}

// After the quiet time the game's stream is corked and the server lets the sink sleep; the next
// cue wakes the stream and is heard whole.
TEST_F(ListeningTest, AfterTheQuietTimeTheSinkSleepsAndTheNextCueIsHeardWhole) {
    const std::unique_ptr<SoundModule> module = LoadedModule();
    QObject* player = PlayerOf(*module);
    ASSERT_NE(player, nullptr);
    player->setProperty("quietMilliseconds", 1000);
    module->Play(QStringLiteral("UNDO"));
    QTest::qWait(500);
    // The server's own recorder would keep the sink awake.
    server_->KeepSinkAwake(false);
    EXPECT_TRUE(QTest::qWaitFor([] { return server_->SinkState() == "SUSPENDED"; }, 10000))
        << "the sink is " << server_->SinkState();
    server_->KeepSinkAwake(true);
    Listening listening(*server_);
    listening.Play(*module, QStringLiteral("CHANGE"));
    listening.Finish();
    const CueMatch match = listening.Match(0);
    EXPECT_TRUE(HeardWhole(match)) << "CHANGE: " << Describe(match);
}

TEST_F(ListeningTest, TheLongSoundsToo) {
    const std::unique_ptr<SoundModule> module = LoadedModule();
    Listening listening(*server_);
    for (const char* name : {"INVALID", "SIEG", "LOOSE"}) {
        listening.Play(*module, QString::fromLatin1(name));
        QTest::qWait(2700);
    }
    listening.Finish();
    for (std::size_t i = 0; i < listening.Cues().size(); ++i) {
        const CueMatch match = listening.Match(i);
        EXPECT_TRUE(HeardWhole(match))
            << listening.Cues()[i].name.toStdString() << ": " << Describe(match);
    }
}

// Twenty cut-offs at different points of SELECT: none steps further from one sample to the next
// than the two sounds do themselves (their beginning from silence included), so none clicks.
TEST_F(ListeningTest, ACutOffStepsNoFurtherThanTheCuesThemselves) {
    const std::unique_ptr<SoundModule> module = LoadedModule();
    ASSERT_TRUE(OnServer(*module));
    Listening listening(*server_);
    for (int i = 0; i < 20; ++i) {
        listening.Play(*module, QStringLiteral("SELECT"));
        QTest::qWait(60 + i * 16);
        listening.Play(*module, QStringLiteral("UNDO"));
        QTest::qWait(1000);
    }
    listening.Finish();
    double own = 0;
    for (const char* name : {"SELECT", "UNDO"}) {
        std::vector<float> sound = EmbeddedSound(QString::fromLatin1(name));
        sound.insert(sound.begin(), 0.0f);
        sound.push_back(0.0f);
        for (std::size_t i = 1; i < sound.size(); ++i) {
            own = std::max(own, double(std::abs(sound[i] - sound[i - 1])));
        }
    }
    double largest = 0;
    std::vector<double> delays;
    for (std::size_t i = 0; i < listening.Cues().size(); i += 2) {
        const CueMatch cut = listening.Match(i);
        const CueMatch next = listening.Match(i + 1);
        EXPECT_LT(cut.ending, 0.5) << "cut-off " << i / 2 << " did not cut: " << Describe(cut);
        EXPECT_TRUE(HeardWhole(next)) << "cut-off " << i / 2 << ": UNDO " << Describe(next);
        // From the last of SELECT alone to the end of the fade beneath UNDO.
        const double step = listening.LargestStep(next.onset - 0.003, next.onset + 0.008);
        delays.push_back((next.onset - listening.SecondsOf(i + 1)) * 1000);
        EXPECT_LE(step, own) << "cut-off " << i / 2 << " at " << next.onset << " s";
        largest = std::max(largest, step);
    }
    std::sort(delays.begin(), delays.end());
    std::cout << "largest step at a cut-off " << largest << ", in the cues " << own
              << "; click to sound of the cutting cue, median " << delays[delays.size() / 2]
              << " ms, slowest " << delays.back() << " ms\n";
}

// Of three cues 50 ms apart only the last plays to its end; the two before it start and are cut.
TEST_F(ListeningTest, AQuickBurstIsCutSoThatOnlyTheLastPlaysToItsEnd) {
    const std::unique_ptr<SoundModule> module = LoadedModule();
    Listening listening(*server_);
    for (const char* name : {"SELECT", "UNDO", "CHANGE"}) {
        listening.Play(*module, QString::fromLatin1(name));
        QTest::qWait(50);
    }
    listening.Finish();
    for (std::size_t i = 0; i < 2; ++i) {
        const CueMatch match = listening.Match(i);
        const std::string name = listening.Cues()[i].name.toStdString();
        EXPECT_GE(match.beginning, 0.8) << name << " never started: " << Describe(match);
        EXPECT_LT(match.ending, 0.5) << name << " was not cut off: " << Describe(match);
    }
    const CueMatch last = listening.Match(2);
    EXPECT_TRUE(HeardWhole(last)) << "CHANGE: " << Describe(last);
}

// The server takes connections but answers nothing from before the start (stopped, or a
// socket-activated one still starting): the program information still answers its OK at once,
// though the module is loaded meanwhile, with Debian's ALSA plugin for PulseAudio installed,
// which would wait on that server. Once the server goes on, the game finds it.
TEST_F(ListeningTest, AServerThatDoesNotAnswerAtTheStartHoldsNothingUp) {
    // Debian's libasound2-plugins: ALSA's default device is the plugin while a server runs.
    ASSERT_TRUE(QFile::exists(QStringLiteral("/usr/share/alsa/alsa.conf.d/pulse.conf")))
        << "./test.sh installs libasound2-plugins";
    const TempWorkingDir workingDir;
    PausedServer paused(*server_);
    TForm1 form;
    const auto* sounds = form.findChild<SoundModule*>();
    ASSERT_NE(sounds, nullptr);
    qint64 answeredAfter = -1;
    ModalScript modals;
    modals.Then([&](QWidget* modal) {
        QElapsedTimer clock;
        clock.start();
        // As a player who clicks once the program information is there: by then the module has
        // been loaded from its event loop.
        QTest::qWaitFor([sounds] { return sounds->Loaded(); }, 5000);
        Press(QStringLiteral("OK"))(modal);
        answeredAfter = clock.elapsed();
    });
    form.show();
    ASSERT_TRUE(modals.WaitFor(1, 10000));
    EXPECT_TRUE(sounds->Loaded());
    EXPECT_GE(answeredAfter, 0);
    EXPECT_LT(answeredAfter, 500) << "the program information answered after " << answeredAfter
                                  << " ms";
    paused.Resume();
    QObject* player = nullptr;
    for (QObject* child : sounds->children()) {
        player = child;
    }
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return player->property("backend").toString() == "PulseAudio"; }, 10000))
        << "backend " << player->property("backend").toString().toStdString();
}

// The main window with its own sound module, past the program information, a game started.
class WindowListeningTest : public ListeningTest {
protected:
    void SetUp() override {
        ListeningTest::SetUp();
        modals_.Then(Press(QStringLiteral("OK")));
        form_.show();
        ASSERT_TRUE(modals_.WaitFor(1));
        form_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
        ChooseMenu(form_, {"Spiel1", "Neu1"});
        QTest::qWait(200);
    }

    // Clicks the ball i11, which selects it or drops the selection again, and notes the cue.
    void Click(Listening& listening, const char* cue, int pause) {
        listening.Note(QString::fromLatin1(cue));
        ClickPart(form_, "i11");
        QTest::qWait(pause);
    }

    const TempWorkingDir workingDir_;
    ModalScript modals_;
    TForm1 form_;
};

// The switch in the menu: off lets the sounding cue end and silences the next ones; on again lets
// the next one sound.
TEST_F(WindowListeningTest, TheSoundSwitchOffThenOn) {
    Listening listening(*server_);
    const auto toggle = [&] { ChooseMenu(form_, {"Optionen1", "Soundeffekte1"}); };
    Click(listening, "SELECT", 800);
    Click(listening, "UNDO", 0);
    toggle(); // off, while UNDO sounds
    QTest::qWait(1000);
    Click(listening, "SELECT", 700);
    Click(listening, "UNDO", 900);
    toggle(); // on
    Click(listening, "SELECT", 800);
    listening.Finish();

    for (const std::size_t i : {0, 1, 4}) {
        const CueMatch match = listening.Match(i);
        EXPECT_TRUE(HeardWhole(match))
            << "cue " << i << " " << listening.Cues()[i].name.toStdString() << ": "
            << Describe(match);
    }
    const double quiet = listening.Loudness(listening.SecondsOf(2), listening.SecondsOf(4) - 0.1);
    EXPECT_LT(quiet, 0.001) << "a cue sounded while the switch was off";
}

// Not a test but the measurement behind bench/sound.sh, which runs it on purpose: RONDARA_CUES
// clicks (default 100), SELECT and UNDO in turn, each pause longer than the cue, beside two busy
// processes when RONDARA_BUSY is set. With RONDARA_IDLE set it then lets the game sit idle with
// the quiet time it has in play (30 s): how long until the server suspends the sink, the
// processor time of the next 60 s, and the first cue after that.
TEST_F(WindowListeningTest, DISABLED_ClickToCueBench) {
    const int cues = qEnvironmentVariableIntValue("RONDARA_CUES") > 0
                         ? qEnvironmentVariableIntValue("RONDARA_CUES")
                         : 100;
    std::unique_ptr<BusyLoops> busy;
    if (qEnvironmentVariableIsSet("RONDARA_BUSY")) {
        busy = std::make_unique<BusyLoops>();
    }
    Listening listening(*server_);
    for (int i = 0; i < cues; ++i) {
        Click(listening, i % 2 == 0 ? "SELECT" : "UNDO", i % 2 == 0 ? 600 : 900);
    }
    listening.Finish();
    int heard = 0;
    std::vector<double> delays;
    for (std::size_t i = 0; i < listening.Cues().size(); ++i) {
        const CueMatch match = listening.Match(i);
        if (HeardWhole(match)) {
            ++heard;
            delays.push_back((match.onset - listening.SecondsOf(i)) * 1000);
        }
    }
    ASSERT_FALSE(delays.empty());
    std::sort(delays.begin(), delays.end());
    const SoundModule* module = form_.findChild<SoundModule*>();
    std::cout << "cues heard: " << heard << " of " << cues << " (dropped as late or stalled: "
              << (module != nullptr ? PlayerOf(*module)->property("droppedCues").toInt() : -1)
              << ")\nclick to sound: median " << delays[delays.size() / 2]
              << " ms, 95th percentile "
              << delays[std::min(delays.size() - 1, delays.size() * 95 / 100)] << " ms, slowest "
              << delays.back() << " ms\n";
    if (!qEnvironmentVariableIsSet("RONDARA_IDLE")) {
        return;
    }
    const Clock::time_point lastCue = listening.Cues().back().played;
    server_->KeepSinkAwake(false);
    ASSERT_TRUE(QTest::qWaitFor([] { return server_->SinkState() == "SUSPENDED"; }, 60000));
    const double suspendedAfter = std::chrono::duration<double>(Clock::now() - lastCue).count();
    // The processor time of the sound module's thread (libpulse's main loop, "threaded-ml"), in
    // ms: the test's own helpers poll for modal boxes and would hide it in the process's time.
    const auto soundThread = [] {
        double milliseconds = 0;
        for (const QString& task :
             QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
            QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(task));
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "threaded-ml" &&
                stat.open(QIODevice::ReadOnly)) {
                const QByteArray line = stat.readAll();
                const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
                milliseconds += (fields.at(11).toDouble() + fields.at(12).toDouble()) * 1000 /
                                double(sysconf(_SC_CLK_TCK));
            }
        }
        return milliseconds;
    };
    // An event loop that sleeps until its timer, as the game's does; QTest::qWait would poll.
    const double before = soundThread();
    QEventLoop idleLoop;
    QTimer::singleShot(60000, &idleLoop, &QEventLoop::quit);
    idleLoop.exec();
    const double idle = soundThread() - before;
    std::cout << "sink suspended " << suspendedAfter << " s after the last cue\n"
              << "processor time of the sound thread over the next 60 s: " << idle << " ms\n";
    // The recorder wakes the sink before the cue; what the first cue then meets is the game's
    // corked stream.
    server_->KeepSinkAwake(true);
    Listening afterSleep(*server_);
    Click(afterSleep, "SELECT", 600);
    afterSleep.Finish();
    const CueMatch match = afterSleep.Match(0);
    std::cout << "first cue after the sink slept: " << (HeardWhole(match) ? "whole" : "NOT whole")
              << ", click to sound " << (match.onset - afterSleep.SecondsOf(0)) * 1000 << " ms\n";
}

// Every run loads the sound module, plays, and ends; none may crash or hang at its exit.
TEST_F(ListeningTest, TwoHundredRunsOfTheSoundTestsEndCleanly) {
    int crashed = 0;
    int hung = 0;
    int failed = 0;
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QElapsedTimer clock;
    clock.start();
    for (int run = 0; run < 200; ++run) {
        QProcess tests;
        tests.setProcessEnvironment(environment);
        tests.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        tests.setStandardOutputFile(QProcess::nullDevice());
        tests.start(QStringLiteral(RONDARA_MEDIA_TESTS),
                    {QStringLiteral("--gtest_filter=SoundModule*")});
        if (!tests.waitForFinished(60000)) {
            ++hung;
            tests.kill();
            tests.waitForFinished();
        } else if (tests.exitStatus() != QProcess::NormalExit) {
            ++crashed;
        } else if (tests.exitCode() != 0) {
            ++failed;
        }
    }
    EXPECT_EQ(crashed, 0);
    EXPECT_EQ(hung, 0);
    EXPECT_EQ(failed, 0);
    std::cout << "200 runs in " << clock.elapsed() / 1000 << " s\n";
}

} // namespace
