// Installs the build with cmake --install into temporary prefixes and checks what lands where: the
// game and its sound module where the game looks for it, the launcher, the help file where the
// help viewer looks, the desktop entry and metainfo pointing at the installed launcher and icons,
// and icons of the size their folder names. The launcher is run with the game replaced by a stub
// that prints its working folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <ostream>
#include <string>

namespace {

const QString BinDir = QStringLiteral(RONDARA_INSTALL_BINDIR);
const QString DataDir = QStringLiteral(RONDARA_INSTALL_DATADIR);
const QString DesktopFileName = QStringLiteral(RONDARA_DESKTOP_FILE_NAME);
const QString MetainfoFileName = QStringLiteral(RONDARA_METAINFO_FILE_NAME);
const QString SoundModuleDir = QStringLiteral(RONDARA_SOUND_MODULE_INSTALL_DIR);
const QString SoundModuleFile = QStringLiteral(RONDARA_SOUND_MODULE_FILE);

struct ProcessResult {
    int exitCode = -1;
    QString output; // standard output and error together
};

ProcessResult RunProgram(const QString& program, const QStringList& arguments,
                         const QProcessEnvironment& environment,
                         const QString& workingDir = QString()) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProcessEnvironment(environment);
    if (!workingDir.isEmpty()) {
        process.setWorkingDirectory(workingDir);
    }
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        return {-1, QStringLiteral("did not finish: ") + process.errorString()};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

// cmake --install of the whole build.
::testing::AssertionResult Install(const QString& prefix) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DESTDIR"));
    const ProcessResult result =
        RunProgram(QStringLiteral(RONDARA_CMAKE_COMMAND),
                   {QStringLiteral("--install"), QStringLiteral(RONDARA_BUILD_DIR),
                    QStringLiteral("--prefix"), prefix},
                   environment);
    if (result.exitCode != 0) {
        return ::testing::AssertionFailure() << "cmake --install failed:\n"
                                             << result.output.toStdString();
    }
    return ::testing::AssertionSuccess();
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Width and height from a PNG's header chunk, or nothing when the file is no PNG.
std::optional<std::pair<int, int>> PngSize(const QString& path) {
    const QByteArray data = ReadAll(path);
    if (data.size() < 24 || !data.startsWith("\x89PNG\r\n\x1a\n") || data.mid(12, 4) != "IHDR") {
        return std::nullopt;
    }
    const auto bigEndian = [&data](int at) {
        int value = 0;
        for (int i = 0; i < 4; ++i) {
            value = value * 256 + static_cast<unsigned char>(data[at + i]);
        }
        return value;
    };
    return std::pair{bigEndian(16), bigEndian(20)};
}

// The value of `key` in the [Desktop Entry] group of a desktop entry's text.
QString DesktopValue(const QString& text, const QString& key) {
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    return line.match(text).captured(1);
}

class InstallTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix_ = new QTemporaryDir();
        installed_ = Install(prefix_->path());
    }
    static void TearDownTestSuite() {
        delete prefix_;
        prefix_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(installed_); }

    static QString Installed(const QString& relativePath) {
        return QDir(prefix_->path()).filePath(relativePath);
    }

private:
    static inline QTemporaryDir* prefix_ = nullptr;
    static inline ::testing::AssertionResult installed_ = ::testing::AssertionSuccess();
};

// --- What lands where ------------------------------------------------------------------------

struct InstalledFile {
    std::string name;
    QString relativePath;
    bool executable;
    QString sameAs; // a file the installed one must equal byte for byte; empty: none
    int squareSize; // a PNG icon's width and height; 0: not an icon
};

void PrintTo(const InstalledFile& file, std::ostream* out) {
    *out << file.relativePath.toStdString();
}

class InstalledFiles : public InstallTree, public ::testing::WithParamInterface<InstalledFile> {};

TEST_P(InstalledFiles, LandsInPlace) {
    const InstalledFile& expected = GetParam();
    const QFileInfo info(Installed(expected.relativePath));
    ASSERT_TRUE(info.isFile()) << expected.relativePath.toStdString() << " is not installed";
    EXPECT_EQ(info.isExecutable(), expected.executable);
    if (!expected.sameAs.isEmpty()) {
        EXPECT_TRUE(ReadAll(info.filePath()) == ReadAll(expected.sameAs))
            << "differs from " << expected.sameAs.toStdString();
    }
    if (expected.squareSize != 0) {
        const auto size = PngSize(info.filePath());
        ASSERT_TRUE(size.has_value()) << "not a PNG";
        EXPECT_EQ(size->first, expected.squareSize);
        EXPECT_EQ(size->second, expected.squareSize);
    }
}

std::vector<InstalledFile> ExpectedFiles() {
    const QString resources = QStringLiteral(RONDARA_RESOURCES_DIR);
    const QString icons = DataDir + QStringLiteral("/icons/hicolor/");
    const QString applications = DataDir + QStringLiteral("/applications/");
    std::vector<InstalledFile> files = {
        {"Launcher", BinDir + QStringLiteral("/rondara"), true, {}, 0},
        {"HelpFile", DataDir + QStringLiteral("/rondara/Rondara.hlp"), false,
         resources + QStringLiteral("/Rondara.hlp"), 0},
        {"DesktopEntry", applications + DesktopFileName, false, {}, 0},
        {"Metainfo", DataDir + QStringLiteral("/metainfo/") + MetainfoFileName, false, {}, 0},
        {"Icon32", icons + QStringLiteral("32x32/apps/rondara.png"), false, {}, 32},
        {"Icon64", icons + QStringLiteral("64x64/apps/rondara.png"), false,
         resources + QStringLiteral("/rondara-32@2x.png"), 64},
        {"Icon128", icons + QStringLiteral("128x128/apps/rondara.png"), false,
         resources + QStringLiteral("/rondara.png"), 128},
        {"Icon256", icons + QStringLiteral("256x256/apps/rondara.png"), false,
         resources + QStringLiteral("/rondara-256.png"), 256},
    };
    // Each language of po/LINGUAS with its catalogue and its help; German needs no catalogue.
    for (const QString& language :
         QStringLiteral(RONDARA_LANGUAGES).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString help = QStringLiteral("/Rondara.") + language + QStringLiteral(".hlp");
        const QString catalogue =
            QStringLiteral("/locale/") + language + QStringLiteral("/LC_MESSAGES/rondara.mo");
        files.push_back({"HelpFile_" + language.toStdString(), DataDir + "/rondara" + help, false,
                         resources + help, 0});
        files.push_back({"Catalogue_" + language.toStdString(), DataDir + catalogue, false,
                         QStringLiteral(RONDARA_BUILD_DIR) + catalogue, 0});
    }
    if (RONDARA_HAS_PROGRAM) {
        files.push_back({"Program", BinDir + QStringLiteral("/Rondara"), true, {}, 0});
        // Executable or not as CMake installs libraries on this system (Debian: not).
        const QString soundModule = SoundModuleDir + QLatin1Char('/') + SoundModuleFile;
        files.push_back({"SoundModule", soundModule, RONDARA_LIBRARY_EXECUTABLE, {}, 0});
    }
    return files;
}

INSTANTIATE_TEST_SUITE_P(Install, InstalledFiles, ::testing::ValuesIn(ExpectedFiles()),
                         [](const auto& info) { return info.param.name; });

// The menu lists the game among games, finds the launcher and the icon, and software centres find
// the menu entry.
TEST_F(InstallTree, EntriesNameTheInstalledFiles) {
    const QString desktop = QString::fromUtf8(
        ReadAll(Installed(DataDir + QStringLiteral("/applications/") + DesktopFileName)));
    // Without the main category "Game" menus file the game under "Other"; the validator only hints.
    EXPECT_EQ(DesktopValue(desktop, QStringLiteral("Categories")),
              QStringLiteral("Game;LogicGame;"));
    const QString exec = DesktopValue(desktop, QStringLiteral("Exec"));
    EXPECT_EQ(exec, QStringLiteral("rondara")) << "the menu must start the launcher";
    EXPECT_TRUE(QFileInfo(Installed(BinDir + QLatin1Char('/') + exec)).isExecutable());

    const QString icon = DesktopValue(desktop, QStringLiteral("Icon"));
    for (const char* size : {"32x32", "64x64", "128x128", "256x256"}) {
        EXPECT_TRUE(QFileInfo::exists(Installed(DataDir + QStringLiteral("/icons/hicolor/") +
                                                QLatin1String(size) + QStringLiteral("/apps/") +
                                                icon + QStringLiteral(".png"))))
            << "no " << size << " icon named " << icon.toStdString();
    }

    const QString metainfo = QString::fromUtf8(
        ReadAll(Installed(DataDir + QStringLiteral("/metainfo/") + MetainfoFileName)));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<launchable type=\"desktop-id\">") +
                                  DesktopFileName + QStringLiteral("</launchable>")));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<release version=\"1.0.0.0\"")));
}

// The game finds its installed sound module by a path relative to its own folder, so the module
// must lie there whatever the prefix.
TEST_F(InstallTree, ProgramFindsTheSoundModule) {
    if (!RONDARA_HAS_PROGRAM) {
        GTEST_SKIP() << "no program built";
    }
    const QString fromProgram = QDir::cleanPath(Installed(BinDir) + QLatin1Char('/') +
                                                QStringLiteral(RONDARA_SOUND_MODULE_FROM_BINDIR) +
                                                QLatin1Char('/') + SoundModuleFile);
    EXPECT_TRUE(QFileInfo(fromProgram).isFile()) << fromProgram.toStdString();
}

// --- The launcher ----------------------------------------------------------------------------

// Environment rows use "{tmp}" for a fresh temporary folder; nullopt leaves the variable unset.
struct LauncherCase {
    const char* name;
    std::optional<QString> dataHome; // XDG_DATA_HOME
    std::optional<QString> home;     // HOME
    QString expectedFolder;          // where the game runs; empty: the launcher must refuse
};

void PrintTo(const LauncherCase& row, std::ostream* out) {
    *out << row.name;
}

class Launcher : public InstallTree, public ::testing::WithParamInterface<LauncherCase> {
protected:
    void SetUp() override {
        InstallTree::SetUp();
        // The game stands in as a stub that tells where it was started.
        QFile stub(Installed(BinDir + QStringLiteral("/Rondara")));
        ASSERT_TRUE(stub.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stub.write("#!/bin/sh\necho \"game runs in $(pwd -P)\"\n");
        stub.close();
        ASSERT_TRUE(stub.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner));
    }
};

TEST_P(Launcher, StartsTheGameInItsDataFolder) {
    const LauncherCase& row = GetParam();
    const QTemporaryDir scratch;
    const auto expand = [&scratch](QString text) {
        return text.replace(QStringLiteral("{tmp}"), scratch.path());
    };
    const QString caller = scratch.filePath(QStringLiteral("caller"));
    ASSERT_TRUE(QDir().mkpath(caller));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    environment.remove(QStringLiteral("HOME"));
    if (row.dataHome) {
        environment.insert(QStringLiteral("XDG_DATA_HOME"), expand(*row.dataHome));
    }
    if (row.home) {
        environment.insert(QStringLiteral("HOME"), expand(*row.home));
    }
    const ProcessResult result =
        RunProgram(Installed(BinDir + QStringLiteral("/rondara")), {}, environment, caller);

    if (row.expectedFolder.isEmpty()) {
        EXPECT_NE(result.exitCode, 0);
        EXPECT_FALSE(result.output.contains(QStringLiteral("game runs"))) << "the game started";
    } else {
        const QString folder = expand(row.expectedFolder);
        ASSERT_EQ(result.exitCode, 0) << result.output.toStdString();
        ASSERT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString() << " was not made";
        EXPECT_EQ(result.output.trimmed(),
                  QStringLiteral("game runs in ") + QFileInfo(folder).canonicalFilePath());
    }
    EXPECT_TRUE(QDir(caller).isEmpty()) << "the launcher left something in the caller's folder";
}

INSTANTIATE_TEST_SUITE_P(
    Install, Launcher,
    ::testing::Values(LauncherCase{"DataHomeSet", QStringLiteral("{tmp}/data"),
                                   QStringLiteral("{tmp}/home"),
                                   QStringLiteral("{tmp}/data/rondara")},
                      LauncherCase{"DataHomeWithSpaces", QStringLiteral("{tmp}/meine Daten"),
                                   QStringLiteral("{tmp}/home"),
                                   QStringLiteral("{tmp}/meine Daten/rondara")},
                      LauncherCase{"DataHomeUnset", std::nullopt, QStringLiteral("{tmp}/home"),
                                   QStringLiteral("{tmp}/home/.local/share/rondara")},
                      LauncherCase{"DataHomeEmpty", QString(), QStringLiteral("{tmp}/home"),
                                   QStringLiteral("{tmp}/home/.local/share/rondara")},
                      LauncherCase{"DataHomeRelativeIsPassedOver", QStringLiteral("data"),
                                   QStringLiteral("{tmp}/home"),
                                   QStringLiteral("{tmp}/home/.local/share/rondara")},
                      LauncherCase{"NoHomeAndNoDataHome", std::nullopt, std::nullopt, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
