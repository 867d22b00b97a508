// The program's version record: the game carries it as an ELF note that readelf shows, with the
// entries the record must hold, and the CMake project, the desktop entry and the AppStream
// metainfo give the same version.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <ostream>

namespace {

// A file that cannot be opened gives a null string, which callers cannot tell from an empty file;
// the searches in it then simply fail.
QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The packaging note of the built game, as readelf decodes it; empty when there is none.
QJsonObject ProgramNote() {
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"),
                  {QStringLiteral("--notes"), QStringLiteral(RONDARA_PROGRAM)});
    // False also when readelf could not be started or is still running after 30 seconds, so the
    // exit code is read only once the process has finished.
    if (!readelf.waitForFinished(30000) || readelf.exitCode() != 0) {
        return {};
    }
    const QString notes = QString::fromUtf8(readelf.readAllStandardOutput());
    // The dot does not match a line break, so the greedy pattern runs to the last closing brace on
    // the same line and keeps nested objects whole. Without a match the capture is empty, and
    // parsing it gives the empty object.
    const QString json = QRegularExpression(QStringLiteral("Packaging Metadata: (\\{.*\\})"))
                             .match(notes)
                             .captured(1);
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// The key also becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct RecordEntry {
    const char* key;
    QString value;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside RecordEntry;
// without it a failure would show the struct's raw bytes.
void PrintTo(const RecordEntry& entry, std::ostream* out) {
    *out << entry.key;
}

class VersionRecord : public testing::TestWithParam<RecordEntry> {};

TEST_P(VersionRecord, ProgramCarriesTheEntry) {
    const QJsonObject note = ProgramNote();
    ASSERT_FALSE(note.isEmpty()) << "no packaging note in " << RONDARA_PROGRAM;
    const QJsonValue value = note.value(QLatin1String(GetParam().key));
    // toString() gives nothing for a JSON number, so 1252 written as a number is turned into
    // "1252" here. "0407" can only match as a string, since a number loses its leading zero.
    const QString text = value.isDouble() ? QString::number(value.toInt()) : value.toString();
    EXPECT_EQ(text.toStdString(), GetParam().value.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Install, VersionRecord,
    testing::Values(RecordEntry{"FileVersion", QStringLiteral("1.0.0.0")},
                    RecordEntry{"ProductVersion", QStringLiteral("1.0.0.0")},
                    RecordEntry{"LanguageId", QStringLiteral("0407")},
                    RecordEntry{"Language", QStringLiteral("Deutsch (Deutschland)")},
                    RecordEntry{"CodePage", QStringLiteral("1252")},
                    RecordEntry{"FileDescription", QStringLiteral("Denkspiel für Windows 98")},
                    RecordEntry{"ProductName", QStringLiteral("Rondara")},
                    RecordEntry{"InternalName", QStringLiteral("Rondara")},
                    RecordEntry{"OriginalFilename", QStringLiteral("Rondara.exe")},
                    RecordEntry{"CompanyName", QStringLiteral("Rondara Spielestudio")},
                    RecordEntry{"LegalCopyright", QStringLiteral("© 2026 Rondara Spielestudio")},
                    // The fields that name the package the program comes from.
                    RecordEntry{"type", QStringLiteral("deb")},
                    RecordEntry{"name", QStringLiteral("rondara")},
                    RecordEntry{"version", QStringLiteral("1.0.0")}),
    [](const auto& info) { return std::string(info.param.key); });

TEST(VersionRecord, ProjectDesktopEntryAndMetainfoShareTheVersion) {
    const QString version = ProgramNote().value(QStringLiteral("FileVersion")).toString();
    // With an empty version the searches below would accept an entry without a value.
    ASSERT_FALSE(version.isEmpty());
    EXPECT_EQ(QStringLiteral(RONDARA_PROJECT_VERSION), version);
    EXPECT_TRUE(
        ReadText(QStringLiteral(RONDARA_DESKTOP_ENTRY))
            .contains(QStringLiteral("\nX-Rondara-Version=") + version + QLatin1Char('\n')));
    // The closing quote ends the version here. Any release in the list will do, not just the
    // newest, but version has to be the element's first attribute.
    EXPECT_TRUE(ReadText(QStringLiteral(RONDARA_METAINFO))
                    .contains(QStringLiteral("<release version=\"") + version + QLatin1Char('"')));
}

} // namespace
