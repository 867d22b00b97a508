// A game played by ear: the screen reader Orca listens on the private desktop and D-Bus session,
// speaking through speech-dispatcher, whose generic output module appends every line it would
// say to a file; the test presses keys as a blind player would and, after each, waits for the
// facts it must hear (a colour, the points, the question's word) in what was said since. The game
// is the test build with known deals (accessibility_game_main.cpp). Orca runs with a home and
// runtime folder of its own in the test's folder, so nothing of the machine's settings counts.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

#include "tests/desktop/accessibility_session.h"
#include "tests/desktop/desktop.h"
#include "tests/support/temp_working_dir.h"

namespace {

// Generous: Orca, speech-dispatcher and the game share a busy machine.
constexpr int SpeechLimitMs = 30000;

// Orca with speech-dispatcher set up in `folder`, speaking into `folder`/spoken.txt.
class ListeningOrca {
public:
    ListeningOrca(const QString& folder, QProcessEnvironment environment)
        : spoken_(folder + QStringLiteral("/spoken.txt")) {
        const QString home = folder + QStringLiteral("/home");
        const QString runtime = folder + QStringLiteral("/run");
        QDir().mkpath(home + QStringLiteral("/.config/speech-dispatcher/modules"));
        QDir().mkpath(home + QStringLiteral("/.local/share"));
        QDir().mkpath(runtime);
        QFile(runtime).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // No sound device: the ALSA null device takes what the module would play.
        Write(home + QStringLiteral("/.config/speech-dispatcher/speechd.conf"),
              "AddModule \"capture\" \"sd_generic\" \"capture.conf\"\n"
              "DefaultModule capture\n"
              "AudioOutputMethod \"alsa\"\n"
              "AudioALSADevice \"null\"\n");
        Write(home + QStringLiteral("/.config/speech-dispatcher/modules/capture.conf"),
              "GenericExecuteSynth \"printf '%s\\\\n' \\'$DATA\\' >> " + spoken_.toUtf8() +
                  "\"\n"
                  "AddVoice \"de\" \"MALE1\" \"de\"\n"
                  "AddVoice \"en\" \"MALE1\" \"en\"\n"
                  "GenericLanguage \"de\" \"de\" \"utf-8\"\n"
                  "GenericLanguage \"en\" \"en\" \"utf-8\"\n");
        Write(spoken_, "");
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment_ = environment;
        speechPidFile_ = runtime + QStringLiteral("/speech-dispatcher/pid/speech-dispatcher.pid");
    }

    ~ListeningOrca() {
        Stop();
        // speech-dispatcher, which Orca spawned, ends with its session; here it is ended by the
        // process id it wrote.
        QFile pidFile(speechPidFile_);
        if (pidFile.open(QIODevice::ReadOnly)) {
            const QByteArray pid = pidFile.readAll().trimmed();
            if (!pid.isEmpty() && pid.toLongLong() > 1) {
                QProcess::execute(QStringLiteral("kill"), {QString::fromLatin1(pid)});
            }
        }
    }

    ListeningOrca(const ListeningOrca&) = delete;
    ListeningOrca& operator=(const ListeningOrca&) = delete;

    // Starts Orca and waits until it says it is on; false when it does not.
    bool Start() {
        const qsizetype before = Spoken().size();
        orca_ = std::make_unique<QProcess>();
        orca_->setProcessEnvironment(environment_);
        orca_->setStandardOutputFile(QProcess::nullDevice());
        orca_->setStandardErrorFile(QProcess::nullDevice());
        orca_->start(QStringLiteral("orca"), {QStringLiteral("--replace")});
        return orca_->waitForStarted(10000) &&
               XDesktop::WaitUntil(
                   [&] { return Spoken().mid(before).contains("Screen reader on"); }, 60000);
    }

    void Stop() {
        if (orca_ != nullptr && orca_->state() != QProcess::NotRunning) {
            orca_->terminate();
            if (!orca_->waitForFinished(10000)) {
                orca_->kill();
                orca_->waitForFinished(5000);
            }
        }
    }

    // All that was said, its lines (speech-dispatcher passes on a sentence each) joined by single
    // spaces.
    QString Spoken() const {
        QFile file(spoken_);
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(file.readAll()).simplified();
    }

private:
    static void Write(const QString& path, const QByteArray& text) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(text);
        }
    }

    QString spoken_;
    QString speechPidFile_;
    QProcessEnvironment environment_;
    std::unique_ptr<QProcess> orca_;
};

// One step: the keys (xdotool names, a "+" between modifier and key; "type:" types letters), and
// what must be heard after them, each a fragment of what Orca says.
struct Step {
    const char* keys;
    QStringList heard;
};

class SpokenPlay : public testing::Test {
protected:
    void SetUp() override {
        environment_ = AccessibleEnvironment(Desktop().Environment(), bus_);
        environment_.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        environment_.remove(QStringLiteral("LC_ALL"));
        environment_.remove(QStringLiteral("LC_MESSAGES"));
        orca_ = std::make_unique<ListeningOrca>(QString::fromStdString(folder_.Path().string()),
                                                environment_);
    }

    void TearDown() override {
        if (game_.state() != QProcess::NotRunning) {
            game_.kill();
            game_.waitForFinished(5000);
        }
        orca_.reset();
    }

    // Starts the test game in `language` ("" for the locale's) once Orca listens.
    void StartGame(const QString& language) {
        ASSERT_TRUE(orca_->Start()) << "Orca does not speak:\n" << orca_->Spoken().toStdString();
        QProcessEnvironment environment = environment_;
        if (!language.isEmpty()) {
            environment.insert(QStringLiteral("LANGUAGE"), language);
        }
        game_.setProcessEnvironment(environment);
        game_.setStandardErrorFile(QProcess::nullDevice());
        game_.start(QStringLiteral(RONDARA_ACCESSIBILITY_GAME), {});
        ASSERT_TRUE(game_.waitForStarted(10000));
    }

    // Presses `step`'s keys and waits for all it must hear in what is said from the first key on.
    void Play(const Step& step) {
        const qsizetype before = orca_->Spoken().size();
        const QString keys = QString::fromLatin1(step.keys);
        if (keys.startsWith(QStringLiteral("type:"))) {
            // A letter at a time, at a typist's pace (see Press).
            for (const QChar letter : keys.mid(5)) {
                Press(QString(letter));
            }
        } else {
            for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                Press(key);
            }
        }
        const auto heardAll = [&] {
            const QString said = orca_->Spoken().mid(before);
            for (const QString& fact : step.heard) {
                if (!said.contains(fact)) {
                    return false;
                }
            }
            return true;
        };
        EXPECT_TRUE(XDesktop::WaitUntil(heardAll, SpeechLimitMs))
            << "after " << step.keys << " Orca said: " << orca_->Spoken().mid(before).toStdString();
    }

    void PlayAll(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            Play(step);
            if (HasFailure()) {
                return;
            }
        }
    }

    // A key as a player presses it: down, a moment, up, and a moment before the next. Orca reads
    // each key before Qt's bridge lets the game have it; keys sent in one burst reach a menu out
    // of order.
    static void Press(const QString& key) {
        const QStringList parts = key.split(QLatin1Char('+'));
        QStringList down = parts.mid(0, parts.size() - 1);
        for (const QString& modifier : down) {
            Desktop().Run(QStringLiteral("xdotool"), {QStringLiteral("keydown"), modifier});
            Settle(300);
        }
        Desktop().Run(QStringLiteral("xdotool"), {QStringLiteral("key"), parts.last()});
        for (const QString& modifier : down) {
            Settle(300);
            Desktop().Run(QStringLiteral("xdotool"), {QStringLiteral("keyup"), modifier});
        }
        Settle(400);
    }

    static void Settle(int ms) {
        XDesktop::WaitUntil([] { return false; }, ms);
    }

    const TempWorkingDir folder_;
    const SessionBus bus_;
    QProcessEnvironment environment_;
    std::unique_ptr<ListeningOrca> orca_;
    QProcess game_;
};

TEST_F(SpokenPlay, WholeGameByEarInGerman) {
    StartGame(QString());
    ASSERT_FALSE(HasFatalFailure());
    PlayAll({
        // The program information is read whole; closing it tells where the cursor stands.
        {"", {"Programminfo", "V1.0", "Rondara Spielestudio"}},
        {"Return", {"Gabelspitze links, oberer Arm"}},
        {"alt+s", {"Neu"}},
        {"Return", {"neues Rätsel", "Züge: 30", "Gabelspitze links, oberer Arm: blau"}},
        // Tab to the top arm's ring ball, select it, drop it, select it again.
        {"Tab Tab Tab Tab Tab Tab Tab", {"Ring, oberer Arm: gelb"}},
        {"space", {"gewählt"}},
        {"space", {"Auswahl aufgehoben"}},
        {"space", {"gewählt"}},
        // Swapped with the inner ball: both new colours and the moves left.
        {"shift+Tab shift+Tab shift+Tab shift+Tab", {"Inneres Feld, oberer Arm: grün"}},
        {"space",
         {"getauscht", "Inneres Feld, oberer Arm: gelb", "Ring, oberer Arm: grün", "Züge: 29"}},
        // A turn to the right and back.
        {"Tab", {"Nach rechts drehen"}},
        {"Return", {"gedreht", "Züge: 28"}},
        {"shift+Tab shift+Tab", {"Nach links drehen"}},
        {"Return", {"gedreht", "Züge: 27"}},
        // The second swap solves the puzzle: its points, the total, the next deal.
        {"Tab Tab Tab Tab Tab Tab Tab Tab", {"Ring, rechter Arm"}},
        {"space", {"gewählt"}},
        {"Tab space", {"getauscht", "gelöst, 1000 Punkte", "Punkte: 1000", "neues Rätsel"}},
        // I asks about the place and the counters.
        {"i", {"Inneres Feld, rechter Arm", "Punkte: 1000", "Züge: 30", "Leben: 5"}},
        {"shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab",
         {"Nach rechts drehen"}},
        {"i", {"Die Kugeln der inneren Felder wandern"}},
    });
    ASSERT_FALSE(HasFailure());

    // The game spends all but five moves of its last lives unheard (Orca would take a minute over
    // the names of 145 boards), then Orca listens again.
    orca_->Stop();
    game_.write("turn 145\n");
    ASSERT_TRUE(XDesktop::WaitUntil([&] { return game_.readAll().contains("turned"); }, 60000));
    ASSERT_TRUE(orca_->Start());
    PlayAll({
        {"", {"Nach rechts drehen"}},
        {"Return", {"gedreht", "Züge: 4"}},
        {"Return Return Return", {"Züge: 1"}},
        // The last move loses the last life: the name box, its field named by its prompt.
        {"Return", {"Highscoreeintrag", "Bitte Name angeben"}},
        {"type:Tastatur", {}},
        {"Return", {"\"Tastatur\" übernehmen"}},
        {"Return", {"verloren", "1000 Punkte"}},
        {"Return", {"Nach rechts drehen"}},
        // The highscore list, read when it opens.
        {"alt+s Down", {"Highscore anzeigen"}},
        {"Return", {"Highscore", "1. Tastatur, 1000 Punkte", "2. leer, 0 Punkte"}},
        {"Return", {"Nach rechts drehen"}},
    });
}

TEST_F(SpokenPlay, ResultsInEnglish) {
    StartGame(QStringLiteral("en"));
    ASSERT_FALSE(HasFatalFailure());
    PlayAll({
        {"", {"V1.0"}},
        {"Return", {"upper arm"}},
        {"alt+g", {"New"}},
        {"Return", {"new puzzle", "Moves: 30"}},
        {"Tab Tab Tab Tab Tab Tab Tab", {"Ring, upper arm: yellow"}},
        {"space", {"selected"}},
        {"shift+Tab shift+Tab shift+Tab shift+Tab space",
         {"swapped", "Ring, upper arm: green", "Moves: 29"}},
    });
}

} // namespace
