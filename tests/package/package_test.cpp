// The Debian package as apt would get it: built once by cpack for the whole suite, named
// rondara_<version>_<architecture>.deb, with Depends on the libraries the game and its sound
// module link (Qt 6 Widgets, libpulse; no SDL) and the font the forms are laid out for, libasound
// (loaded only without a sound server) and Qt's Wayland platform recommended, nothing of the
// build, every file the game needs in its place, no lintian error or warning, the hardening Debian
// asks of a binary, and a game that starts from the package's launcher.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

#include "tests/support/x_desktop.h"

namespace {

struct ProcessResult {
    int exitCode = -1;
    QString output; // standard output and error together
};

ProcessResult RunProgram(const QString& program, const QStringList& arguments,
                         const QString& workingDir = QString(), int timeoutMs = 300000) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingDir.isEmpty()) {
        process.setWorkingDirectory(workingDir);
    }
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        return {-1, QStringLiteral("did not finish: ") + process.errorString()};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

QString Architecture() {
    return RunProgram(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")})
        .output.trimmed();
}

class Package : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<QTemporaryDir>();
        const ProcessResult cpack = RunProgram(
            QStringLiteral(RONDARA_CPACK_COMMAND),
            {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), folder_->path()},
            QStringLiteral(RONDARA_BUILD_DIR));
        cpackOutput_ = cpack.output;
        path_ =
            folder_->filePath(QStringLiteral("rondara_") + QStringLiteral(RONDARA_PACKAGE_VERSION) +
                              QLatin1Char('_') + Architecture() + QStringLiteral(".deb"));
    }
    static void TearDownTestSuite() { folder_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(QFileInfo::exists(path_))
            << path_.toStdString() << " was not made; cpack said:\n"
            << cpackOutput_.toStdString();
    }

    static QString Field(const QString& name) {
        return RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), path_, name})
            .output.trimmed();
    }

    static inline std::unique_ptr<QTemporaryDir> folder_;
    static inline QString cpackOutput_;
    static inline QString path_;
};

TEST_F(Package, ControlFields) {
    EXPECT_EQ(Field(QStringLiteral("Package")), QStringLiteral("rondara"));
    EXPECT_EQ(Field(QStringLiteral("Version")), QStringLiteral(RONDARA_PACKAGE_VERSION));
    EXPECT_EQ(Field(QStringLiteral("Architecture")), Architecture());
    EXPECT_EQ(Field(QStringLiteral("Section")), QStringLiteral("games"));
}

// Depends as dpkg-shlibdeps found it: the run-time libraries with their versions, never a
// development package nor the Qt Multimedia or SDL the sounds no longer use. libasound, loaded
// only where no sound server answers, is recommended.
TEST_F(Package, DependsOnTheLinkedLibrariesOnly) {
    const QString depends = Field(QStringLiteral("Depends"));
    for (const char* library :
         {"libqt6widgets6", "libqt6gui6", "libqt6core6", "libpulse0", "libstdc++6", "libc6"}) {
        EXPECT_TRUE(
            QRegularExpression(
                QStringLiteral("(^|, )%1 \\(>= [^)]+\\)").arg(QRegularExpression::escape(library)))
                .match(depends)
                .hasMatch())
            << library << " missing or without a version in: " << depends.toStdString();
    }
    // Without it every text falls back to a wider face.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("(^|, )fonts-liberation2(,|$)"))
                    .match(depends)
                    .hasMatch())
        << depends.toStdString();
    EXPECT_FALSE(depends.contains(QStringLiteral("-dev"))) << depends.toStdString();
    EXPECT_FALSE(depends.contains(QStringLiteral("multimedia"))) << depends.toStdString();
    EXPECT_FALSE(depends.contains(QStringLiteral("sdl"))) << depends.toStdString();
    EXPECT_FALSE(depends.contains(QStringLiteral("libasound2"))) << depends.toStdString();
    EXPECT_EQ(Field(QStringLiteral("Recommends")), QStringLiteral("libasound2, qt6-wayland"));
}

// Qt's Wayland platform, for a native window on a Wayland desktop, comes along where apt installs
// recommended packages, as it does by default.
TEST_F(Package, RecommendsQtsWaylandPlatform) {
    EXPECT_TRUE(QRegularExpression(QStringLiteral("(^|, )qt6-wayland(,|$)"))
                    .match(Field(QStringLiteral("Recommends")))
                    .hasMatch())
        << "Recommends: " << Field(QStringLiteral("Recommends")).toStdString();
    EXPECT_FALSE(Field(QStringLiteral("Depends")).contains(QStringLiteral("qt6-wayland")));
}

TEST_F(Package, HoldsEveryFileOfTheGame) {
    const QString listing =
        RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), path_}).output;
    const QString bin = QStringLiteral("./usr/") + QStringLiteral(RONDARA_INSTALL_BINDIR);
    const QString data = QStringLiteral("./usr/") + QStringLiteral(RONDARA_INSTALL_DATADIR);
    QStringList expected = {
        bin + QStringLiteral("/Rondara"),
        bin + QStringLiteral("/rondara"),
        QStringLiteral("./usr/") + QStringLiteral(RONDARA_SOUND_MODULE),
        data + QStringLiteral("/rondara/Rondara.hlp"),
        data + QStringLiteral("/applications/de.rondara.Rondara.desktop"),
        data + QStringLiteral("/metainfo/de.rondara.Rondara.metainfo.xml"),
        data + QStringLiteral("/icons/hicolor/32x32/apps/rondara.png"),
        data + QStringLiteral("/icons/hicolor/128x128/apps/rondara.png"),
        data + QStringLiteral("/doc/rondara/copyright"),
        data + QStringLiteral("/doc/rondara/changelog.gz"),
        data + QStringLiteral("/man/man6/rondara.6.gz"),
        data + QStringLiteral("/man/man6/Rondara.6.gz -> rondara.6.gz"),
    };
    // Each language of po/LINGUAS with its help and its catalogue; German needs no catalogue.
    for (const QString& language :
         QStringLiteral(RONDARA_LANGUAGES).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        expected << data + QStringLiteral("/rondara/Rondara.") + language + QStringLiteral(".hlp")
                 << data + QStringLiteral("/locale/") + language +
                        QStringLiteral("/LC_MESSAGES/rondara.mo");
    }
    for (const QString& file : expected) {
        EXPECT_TRUE(QRegularExpression(QRegularExpression::escape(file) + QLatin1Char('$'),
                                       QRegularExpression::MultilineOption)
                        .match(listing)
                        .hasMatch())
            << file.toStdString() << " is not in the package:\n"
            << listing.toStdString();
    }
    // Everything under /usr and owned by root, as a package built by a user must be too.
    for (const QString& line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        EXPECT_TRUE(line.contains(QStringLiteral(" root/root "))) << line.toStdString();
        EXPECT_TRUE(line.contains(QStringLiteral(" ./usr/")) ||
                    line.endsWith(QStringLiteral(" ./")))
            << line.toStdString();
    }
}

// Nothing at the warning level, and of the informational tags none on hardening (stack
// protector, relro, bindnow) or on sections left in the binaries. hardening-no-fortify-functions
// is left out: lintian gives it to a binary built with _FORTIFY_SOURCE whenever no call has a
// buffer size known at compile time, as with the game's, which all copy through the standard
// library's containers.
TEST_F(Package, LintianFindsNoWarningAndTheBinariesAreHardened) {
    const ProcessResult lintian =
        RunProgram(QStringLiteral("lintian"),
                   {QStringLiteral("--allow-root"), QStringLiteral("--display-info"),
                    QStringLiteral("--tag-display-limit"), QStringLiteral("0"), path_});
    ASSERT_GE(lintian.exitCode, 0) << lintian.output.toStdString();
    const QRegularExpression complaint(
        QStringLiteral("^([EW]: .*|I: .*(hardening-no-(?!fortify)|unneeded-section).*)$"),
        QRegularExpression::MultilineOption);
    QStringList complaints;
    for (auto match = complaint.globalMatch(lintian.output); match.hasNext();) {
        complaints << match.next().captured(1);
    }
    EXPECT_TRUE(complaints.isEmpty()) << complaints.join(QLatin1Char('\n')).toStdString();
}

// Unpacked into a throw-away root, the launcher starts the game there, in the player's data
// folder, far enough to show the main window on a desktop.
TEST_F(Package, LauncherStartsTheUnpackedGame) {
    const QTemporaryDir root;
    const ProcessResult unpack =
        RunProgram(QStringLiteral("dpkg"), {QStringLiteral("-x"), path_, root.path()});
    ASSERT_EQ(unpack.exitCode, 0) << unpack.output.toStdString();

    const XDesktop desktop;
    const QTemporaryDir home;
    QProcessEnvironment environment = desktop.Environment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    QProcess game;
    game.setProcessEnvironment(environment);
    game.setProcessChannelMode(QProcess::MergedChannels);
    game.start(root.filePath(QStringLiteral("usr/") + QStringLiteral(RONDARA_INSTALL_BINDIR) +
                             QStringLiteral("/rondara")),
               {});
    ASSERT_TRUE(game.waitForStarted(10000));

    EXPECT_TRUE(XDesktop::WaitUntil(
        [&] { return !desktop.WindowsNamed(QStringLiteral("Rondara V1\\.0")).isEmpty(); }, 20000))
        << "no main window; the game said:\n"
        << game.readAll().toStdString();
    EXPECT_TRUE(
        QFileInfo::exists(home.filePath(QStringLiteral(".local/share/rondara/Highscore.rdz"))))
        << "the game did not run in the player's data folder";
    game.kill();
    game.waitForFinished(5000);
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
