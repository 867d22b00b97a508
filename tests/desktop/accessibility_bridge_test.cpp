// The game as a screen reader meets it: the real program on the private desktop, with a private
// D-Bus session whose accessibility bus and AT-SPI registry start when first asked for, and Qt's
// AT-SPI bridge switched on. A reader in another process (accessible_board.py, on Debian's
// python3-pyatspi) reads the board's names, states and counter values there, and hears the focus,
// selection and name changes of a keyboard step and of a swap made through the balls' actions.
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include "tests/desktop/accessibility_session.h"
#include "tests/desktop/desktop.h"
#include "tests/support/temp_working_dir.h"

namespace {

struct Part {
    QString role;
    QString states;
};

TEST(AccessibilityBridge, ReaderFindsTheBoardsNamesCountersAndChanges) {
    const TempWorkingDir folder;
    const XDesktop& desktop = Desktop();
    const SessionBus bus;
    const QProcessEnvironment environment = AccessibleEnvironment(desktop.Environment(), bus);

    QProcess game;
    game.setProcessEnvironment(environment);
    game.setProcessChannelMode(QProcess::MergedChannels);
    game.start(QStringLiteral(RONDARA_PROGRAM), {});
    ASSERT_TRUE(game.waitForStarted(10000));
    const auto shown = [&desktop](const char* title) {
        return !desktop.WindowsNamed(QString::fromLatin1(title)).isEmpty();
    };
    ASSERT_TRUE(XDesktop::WaitUntil([&] { return shown("Programminfo"); }, 20000))
        << game.readAll().toStdString();

    // The game's menu is open while one of its windows is a drop-down menu on the screen.
    const auto menuOpen = [&desktop] {
        const QString ids = desktop.Run(QStringLiteral("xdotool"),
                                        {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--class"), QStringLiteral("^Rondara$")});
        for (const QString& id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (desktop.Property(id.toULong(), QStringLiteral("_NET_WM_WINDOW_TYPE"))
                    .contains(QStringLiteral("DROPDOWN_MENU"))) {
                return true;
            }
        }
        return false;
    };

    // From the keyboard alone: Enter closes the program information, Alt+S and Enter on its first
    // item start a game.
    desktop.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(XDesktop::WaitUntil([&] { return !shown("Programminfo"); }, 20000));
    desktop.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+s")});
    ASSERT_TRUE(XDesktop::WaitUntil(menuOpen, 20000)) << "Alt+S opens no menu";
    desktop.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(XDesktop::WaitUntil([&] { return !menuOpen(); }, 20000))
        << "Enter leaves the menu open";

    const QString read =
        RunIn(environment, QStringLiteral("/usr/bin/python3"),
              {QStringLiteral(RONDARA_ACCESSIBLE_BOARD), QStringLiteral("--play")}, 120000);
    game.kill();
    game.waitForFinished(5000);

    QMap<QString, Part> parts;
    QStringList events;
    for (const QString& line : read.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields[0] == QLatin1String("part") && fields.size() == 4) {
            parts[fields[2]] = {fields[1], fields[3]};
        } else if (fields[0] == QLatin1String("event") && fields.size() == 3) {
            events << fields[1] + QLatin1Char(' ') + fields[2];
        }
    }
    ASSERT_FALSE(parts.isEmpty()) << "the reader found no board:\n" << read.toStdString();

    // Sixteen balls, four of each colour, the two arrows, the targets and markers, the counters.
    const QRegularExpression ball(QStringLiteral(
        "^(Ring|Inneres Feld|Gabelspitze (links|rechts|oben|unten)), (oberer|rechter|unterer|"
        "linker) Arm: (gelb|grün|rot|blau)$"));
    QMap<QString, int> colours;
    int images = 0;
    for (auto part = parts.begin(); part != parts.end(); ++part) {
        const QRegularExpressionMatch match = ball.match(part.key());
        if (match.hasMatch()) {
            EXPECT_EQ(part->role, QStringLiteral("push button")) << part.key().toStdString();
            ++colours[match.captured(4)];
        }
        images += part->role == QLatin1String("image");
    }
    EXPECT_EQ(colours.value(QStringLiteral("gelb")), 4);
    EXPECT_EQ(colours.value(QStringLiteral("grün")), 4);
    EXPECT_EQ(colours.value(QStringLiteral("rot")), 4);
    EXPECT_EQ(colours.value(QStringLiteral("blau")), 4);
    EXPECT_EQ(images, 8);
    for (const char* name : {"Nach rechts drehen", "Nach links drehen"}) {
        EXPECT_EQ(parts.value(QString::fromUtf8(name)).role, QStringLiteral("push button"));
    }
    // The swap cost one move of the fifty.
    for (const char* counter : {"Punkte: 0", "Züge: 49", "Leben: 5"}) {
        EXPECT_EQ(parts.value(QString::fromUtf8(counter)).role, QStringLiteral("label"))
            << counter << " in\n"
            << read.toStdString();
    }
    // The announcer's lines, which carry what was said last, are the only fillers.
    int lines = 0;
    for (const Part& part : parts) {
        lines += part.role == QLatin1String("filler");
    }
    EXPECT_LE(lines, 2);
    EXPECT_EQ(parts.size() - lines, 16 + 2 + 8 + 3) << "only the board's named parts";

    // The cursor, shown on the first place once the box closed, went on to the second with Tab;
    // the ring ball was selected and then swapped.
    const auto heard = [&events](const QString& pattern) {
        return !events.filter(QRegularExpression(pattern)).isEmpty();
    };
    EXPECT_TRUE(heard(QStringLiteral("^object:state-changed:focused Gabelspitze rechts, oberer")))
        << events.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(heard(QStringLiteral("^object:state-changed:checked Ring, oberer Arm")));
    EXPECT_TRUE(heard(QStringLiteral("^object:property-change:accessible-name Züge: 49$")));
}

} // namespace
