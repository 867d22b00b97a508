// The game on a Wayland desktop, a headless sway: natively on Wayland the windows name the
// installed desktop entry as their app_id and the box names the main window as its parent, and
// where the compositor leaves the frame to the program and Qt draws it, the windows appear and
// are painted whole under their frame; through sway's XWayland the windows' class is the entry's
// StartupWMClass, and as sway does not keep a modal box above its owner, a click on the main
// window while the program information is open leaves the box in front with the focus.
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "tests/desktop/desktop_entry.h"
#include "tests/support/sway_desktop.h"
#include "tests/support/temp_working_dir.h"

namespace {

const QString MainWindowName = QStringLiteral("Rondara V1.0");
const QString InformationName = QStringLiteral("Programminfo");

class WaylandDesktop : public testing::Test {
protected:
    // Starts the game on `desktop` with the Qt platform `platform`, with Wayland's protocol log
    // on its standard error when `protocolLog`; false when its main window and program
    // information do not both appear.
    bool StartGame(const SwayDesktop& desktop, const QString& platform, bool protocolLog = false) {
        QProcessEnvironment environment = desktop.Environment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        if (protocolLog) {
            environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
        }
        game_.setProcessEnvironment(environment);
        game_.setProcessChannelMode(QProcess::MergedChannels);
        game_.start(QStringLiteral(RONDARA_PROGRAM), {});
        return game_.waitForStarted(10000) &&
               XDesktop::WaitUntil(
                   [&] {
                       return !desktop.ViewNamed(MainWindowName).name.isEmpty() &&
                              desktop.ViewNamed(InformationName).focused;
                   },
                   20000);
    }

    void TearDown() override {
        game_.kill();
        game_.waitForFinished(5000);
    }

    const TempWorkingDir folder_;
    QProcess game_;
};

// How many pixels of `area` in `image` satisfy `test`.
template <typename Test> int CountPixels(const QImage& image, const QRect& area, Test test) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += test(image.pixelColor(x, y)) ? 1 : 0;
        }
    }
    return count;
}

TEST_F(WaylandDesktop, NativeWindowsNameTheDesktopEntryAndTheBoxItsOwner) {
    const SwayDesktop desktop;
    ASSERT_TRUE(StartGame(desktop, QStringLiteral("wayland"), true))
        << "no main window and program information; the game said:\n"
        << game_.readAll().toStdString();
    // Docks and task switchers find the entry's name and icon through the app_id.
    for (const QString& name : {MainWindowName, InformationName}) {
        EXPECT_EQ(desktop.ViewNamed(name).appId, DesktopEntryName()) << name.toStdString();
    }
    // GNOME and KWin attach a box to its parent and centre it there; the protocol log tells each
    // toplevel's title and parent.
    QString log;
    XDesktop::WaitUntil(
        [&] {
            log += QString::fromUtf8(game_.readAll());
            return log.contains(QStringLiteral(".set_title(\"%1\")").arg(InformationName));
        },
        10000);
    QMap<QString, QString> titles;
    QMap<QString, QString> parents;
    const QRegularExpression request(
        QStringLiteral("-> (xdg_toplevel@\\d+)\\.(set_title|set_parent)\\(\"?([^\")]*)\"?\\)"));
    for (auto match = request.globalMatch(log); match.hasNext();) {
        const QRegularExpressionMatch call = match.next();
        (call.captured(2) == QLatin1String("set_title") ? titles : parents)[call.captured(1)] =
            call.captured(3);
    }
    const QString box = titles.key(InformationName);
    ASSERT_FALSE(box.isEmpty()) << "no toplevel titled " << InformationName.toStdString()
                                << " in the protocol log:\n"
                                << log.left(2000).toStdString();
    EXPECT_EQ(titles.value(parents.value(box)), MainWindowName)
        << "the program information's parent is " << parents.value(box).toStdString();
}

TEST_F(WaylandDesktop, NativeWindowsAppearPaintedWholeUnderQtsFrame) {
    // The compositor leaves the frame to the program, as Weston and GNOME do.
    const SwayDesktop desktop(
        QStringLiteral("for_window [app_id=\"%1\"] border csd").arg(DesktopEntryName()));
    ASSERT_TRUE(StartGame(desktop, QStringLiteral("wayland")))
        << "no main window and program information; the game said:\n"
        << game_.readAll().toStdString();
    // The dialog's 446 x 310 pixels under a frame that Qt draws: a title bar above, a border
    // around.
    SwayDesktop::View information;
    EXPECT_TRUE(XDesktop::WaitUntil(
        [&] {
            information = desktop.ViewNamed(InformationName);
            return information.rect.height() > 310 + 20 && information.rect.width() > 446;
        },
        10000))
        << "no frame around the program information: " << information.rect.width() << " x "
        << information.rect.height();
    EXPECT_EQ(information.shell, QStringLiteral("xdg_shell"));

    // The frame arrives after the first exposure; what was painted before must not be lost: the
    // black button strip with its green "OK" at the bottom of the dialog, and the counters' red
    // zeros on their white panels in the main window beside it.
    QImage screen;
    const QRect strip(information.rect.left() + 10, information.rect.bottom() - 45,
                      information.rect.width() - 20, 40);
    ASSERT_TRUE(XDesktop::WaitUntil(
        [&] {
            screen = desktop.Grab();
            return !screen.isNull() &&
                   CountPixels(screen, strip, [](const QColor& c) {
                       return c.green() > 200 && c.red() < 80 && c.blue() < 80;
                   }) > 30;
        },
        10000))
        << "no green OK on the program information's strip";
    EXPECT_GT(CountPixels(screen, strip, [](const QColor& c) { return c.lightness() < 40; }),
              strip.width() * strip.height() / 2)
        << "the strip is not black";
    const SwayDesktop::View main = desktop.ViewNamed(MainWindowName);
    const QRect counters(main.rect.right() - 110, main.rect.top() + 60, 100, 150);
    EXPECT_GT(CountPixels(screen, counters,
                          [](const QColor& c) { return c.red() > 200 && c.green() < 60; }),
              20)
        << "no red digits on the counters";
}

TEST_F(WaylandDesktop, ClickOnTheMainWindowThroughXWaylandLeavesTheBoxInFront) {
    const SwayDesktop desktop;
    ASSERT_TRUE(StartGame(desktop, QStringLiteral("xcb")))
        << "no main window and program information; the game said:\n"
        << game_.readAll().toStdString();
    const SwayDesktop::View main = desktop.ViewNamed(MainWindowName);
    const SwayDesktop::View information = desktop.ViewNamed(InformationName);
    ASSERT_EQ(information.shell, QStringLiteral("xwayland"));
    for (const SwayDesktop::View& view : {main, information}) {
        EXPECT_EQ(view.windowClass, DesktopEntryValue(QStringLiteral("StartupWMClass")))
            << view.name.toStdString();
    }
    // The lower left corner of the board, clear of the box.
    const QPoint click(main.rect.left() + 30, main.rect.bottom() - 30);
    ASSERT_FALSE(information.rect.contains(click));

    // sway gives the main window the focus and raises it over the box; the game must take the
    // box back to the front.
    desktop.Click(click.x(), click.y());
    EXPECT_TRUE(XDesktop::WaitUntil(
        [&] {
            const SwayDesktop::View box = desktop.ViewNamed(InformationName);
            return box.focused && box.stacking > desktop.ViewNamed(MainWindowName).stacking;
        },
        5000))
        << "the program information stays behind the main window or without the focus";
}

} // namespace
