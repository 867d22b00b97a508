// The game's windows as a player meets them on X11 desktops, each test with a desktop and a game
// of its own: under openbox, xfwm4 and metacity the program information and the main window are
// centred by their whole frame, name the installed desktop entry, and a click on the main window
// while the box is open leaves the box in front with the focus; where the window manager announces
// no frame in advance (as KWin), both still end centred by their whole frame; a fullscreen forced
// on the main window under openbox and xfwm4 ends with the window back in its centred place and
// out of the fullscreen state; on a desktop without a window manager, where nothing guards the
// size hints, a size forced on the main window is turned back.
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "tests/desktop/desktop.h"
#include "tests/desktop/desktop_entry.h"
#include "tests/support/temp_working_dir.h"

namespace {

using WindowManager = XDesktop::WindowManager;

const QString MainWindowName = QStringLiteral("Rondara V1\\.0");
const QString InformationName = QStringLiteral("Programminfo");

struct ManagerCase {
    const char* name;
    WindowManager windowManager;
};

void PrintTo(const ManagerCase& row, std::ostream* out) {
    *out << row.name;
}

// Asks the window manager of `display`, as a pager would, to put window `id` into `state`
// (_NET_WM_STATE_FULLSCREEN, say).
void AddWindowState(const QString& display, unsigned long id, const char* state) {
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(connection) == 0) {
        auto atom = [connection](const char* name) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
                connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
            const xcb_atom_t value = reply == nullptr ? xcb_atom_t{XCB_ATOM_NONE} : reply->atom;
            std::free(reply);
            return value;
        };
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = static_cast<xcb_window_t>(id);
        message.type = atom("_NET_WM_STATE");
        message.data.data32[0] = 1; // add
        message.data.data32[1] = atom(state);
        message.data.data32[3] = 2; // from a pager, on the player's behalf
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
    }
    xcb_disconnect(connection);
}

// Takes the frame-extents request out of what the window manager of `desktop` says it supports,
// so that the game finds its windows' frames only once they are mapped, as under KWin.
void HideFrameExtentsRequest(const XDesktop& desktop) {
    const QString supported = desktop.Run(
        QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTED")});
    QStringList atoms = supported.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    for (QString& atom : atoms) {
        atom = atom.trimmed();
    }
    atoms.removeAll(QStringLiteral("_NET_REQUEST_FRAME_EXTENTS"));
    desktop.Run(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("-f"), QStringLiteral("_NET_SUPPORTED"),
                 QStringLiteral("32a"), QStringLiteral("-set"), QStringLiteral("_NET_SUPPORTED"),
                 atoms.join(QLatin1Char(','))});
}

// The game started on its own desktop, up to its program information; `prepare` runs on the
// desktop before the game starts.
class GameOnDesktop {
public:
    explicit GameOnDesktop(WindowManager windowManager,
                           const std::function<void(const XDesktop&)>& prepare = {})
        : desktop_(windowManager) {
        if (prepare) {
            prepare(desktop_);
        }
        game_.setProcessEnvironment(desktop_.Environment());
        game_.setProcessChannelMode(QProcess::MergedChannels);
        game_.start(QStringLiteral(RONDARA_PROGRAM), {});
    }
    ~GameOnDesktop() {
        game_.kill();
        game_.waitForFinished(5000);
    }

    // The window called `name` once it is on the screen (managed, where there is a window
    // manager); 0 when none appears.
    unsigned long Window(const QString& name, bool managed) const {
        unsigned long id = 0;
        XDesktop::WaitUntil(
            [&] {
                const QList<unsigned long> ids = desktop_.WindowsNamed(name);
                id = ids.isEmpty() ? 0 : ids.first();
                return id != 0 &&
                       (managed ? desktop_.WindowState(id) == "Normal"
                                : desktop_.Run(QStringLiteral("xwininfo"),
                                               {QStringLiteral("-id"), QString::number(id)})
                                      .contains(QStringLiteral("IsViewable")));
            },
            20000);
        return id;
    }

    QRect Frame(unsigned long id) const { return desktop_.Frame(id); }

    QString Said() { return QString::fromUtf8(game_.readAll()); }

    const XDesktop& desktop() const { return desktop_; }

private:
    const TempWorkingDir folder_;
    XDesktop desktop_;
    QProcess game_;
};

// Whether the whole frame of window `id` on `desktop` is centred on the 1024 x 768 screen within
// a pixel, waiting for it; otherwise the frame it last had, for the failure's message.
testing::AssertionResult EndsCentred(const XDesktop& desktop, unsigned long id) {
    QRect frame;
    if (desktop.AwaitCentredFrame(id, 10000, &frame)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "frame at " << frame.x() << "," << frame.y() << " "
                                       << frame.width() << " x " << frame.height();
}

class ManagedWindows : public testing::TestWithParam<ManagerCase> {};

TEST_P(ManagedWindows, CentredByTheWholeFrameAndTheBoxKeptInFront) {
    GameOnDesktop game(GetParam().windowManager);
    const XDesktop& desktop = game.desktop();
    const unsigned long main = game.Window(MainWindowName, true);
    const unsigned long information = game.Window(InformationName, true);
    ASSERT_NE(main, 0UL) << game.Said().toStdString();
    ASSERT_NE(information, 0UL) << game.Said().toStdString();

    // The screen is 1024 x 768: twice the centre of each frame is 1024 and 768, give or take the
    // one pixel an odd size leaves over.
    for (const unsigned long id : {information, main}) {
        QRect frame;
        ASSERT_TRUE(XDesktop::WaitUntil(
            [&] {
                frame = game.Frame(id);
                return frame.isValid();
            },
            5000))
            << "no frame extents";
        EXPECT_NEAR(2 * frame.x() + frame.width(), 1024, 2) << frame.x() << "+" << frame.width();
        EXPECT_NEAR(2 * frame.y() + frame.height(), 768, 2) << frame.y() << "+" << frame.height();
    }

    // A click on the board, clear of the box.
    const QRect mainClient = desktop.Geometry(main);
    const QRect box = game.Frame(information);
    const QPoint click(mainClient.left() + 30, mainClient.bottom() - 30);
    ASSERT_FALSE(box.contains(click));
    desktop.Run(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QString::number(click.x()),
                 QString::number(click.y()), QStringLiteral("click"), QStringLiteral("1")});
    const QString informationId = QStringLiteral("0x%1").arg(information, 0, 16);
    const QString mainId = QStringLiteral("0x%1").arg(main, 0, 16);
    bool inFront = false;
    XDesktop::WaitUntil(
        [&] {
            const QString stacking =
                desktop.Run(QStringLiteral("xprop"),
                            {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
            const QString focus = desktop.Run(QStringLiteral("xdotool"),
                                              {QStringLiteral("getwindowfocus")})
                                      .trimmed();
            inFront = stacking.indexOf(informationId) > stacking.indexOf(mainId) &&
                      focus == QString::number(information);
            return inFront;
        },
        5000);
    EXPECT_TRUE(inFront) << "the program information is behind the main window or unfocused";

    // Docks and window lists find the installed entry through the class of WM_CLASS, or through
    // the entry's name where they look for that.
    for (const unsigned long id : {information, main}) {
        EXPECT_EQ(desktop.Property(id, QStringLiteral("WM_CLASS")).section(QStringLiteral(", "), 1),
                  QLatin1Char('"') + DesktopEntryValue(QStringLiteral("StartupWMClass")) +
                      QLatin1Char('"'));
        EXPECT_EQ(desktop.Property(id, QStringLiteral("_KDE_NET_WM_DESKTOP_FILE")),
                  QLatin1Char('"') + DesktopEntryName() + QLatin1Char('"'));
    }
}

INSTANTIATE_TEST_SUITE_P(Desktop, ManagedWindows,
                         testing::Values(ManagerCase{"Openbox", WindowManager::Openbox},
                                         ManagerCase{"Xfwm4", WindowManager::Xfwm4},
                                         ManagerCase{"Metacity", WindowManager::Metacity}),
                         [](const auto& info) { return std::string(info.param.name); });

class UnannouncedFrames : public testing::TestWithParam<ManagerCase> {};

TEST_P(UnannouncedFrames, WindowsEndCentredByTheirWholeFrame) {
    GameOnDesktop game(GetParam().windowManager, HideFrameExtentsRequest);
    const XDesktop& desktop = game.desktop();
    const QString supported = desktop.Run(
        QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTED")});
    ASSERT_TRUE(supported.contains(QStringLiteral("_NET_CLIENT_LIST")) &&
                !supported.contains(QStringLiteral("_NET_REQUEST_FRAME_EXTENTS")))
        << supported.toStdString();
    const unsigned long main = game.Window(MainWindowName, true);
    const unsigned long information = game.Window(InformationName, true);
    ASSERT_NE(main, 0UL) << game.Said().toStdString();
    ASSERT_NE(information, 0UL) << game.Said().toStdString();
    EXPECT_TRUE(EndsCentred(desktop, main)) << "main window";
    EXPECT_TRUE(EndsCentred(desktop, information)) << "program information";
}

INSTANTIATE_TEST_SUITE_P(Desktop, UnannouncedFrames,
                         testing::Values(ManagerCase{"Openbox", WindowManager::Openbox},
                                         ManagerCase{"Metacity", WindowManager::Metacity}),
                         [](const auto& info) { return std::string(info.param.name); });

class ForcedFullscreen : public testing::TestWithParam<ManagerCase> {};

TEST_P(ForcedFullscreen, EndsCentredAndNotFullscreen) {
    GameOnDesktop game(GetParam().windowManager);
    const XDesktop& desktop = game.desktop();
    const unsigned long main = game.Window(MainWindowName, true);
    ASSERT_NE(main, 0UL) << game.Said().toStdString();
    ASSERT_TRUE(EndsCentred(desktop, main));
    const QSize fixed = desktop.Geometry(main).size();

    // The game turns the state back within milliseconds, so the window's state is followed as
    // the window manager changes it; a request that comes while the window manager is still busy
    // with the window is passed over, so it is repeated until the state was seen, but no more
    // often than the game takes a forced state as a tiling layout's (three within two seconds).
    QProcess spy;
    spy.setProcessEnvironment(desktop.Environment());
    spy.start(QStringLiteral("xprop"), {QStringLiteral("-spy"), QStringLiteral("-id"),
                                        QString::number(main), QStringLiteral("_NET_WM_STATE")});
    ASSERT_TRUE(spy.waitForStarted(10000));
    QString states;
    const bool forced = XDesktop::WaitUntil(
        [&] {
            AddWindowState(desktop.Display(), main, "_NET_WM_STATE_FULLSCREEN");
            return XDesktop::WaitUntil(
                [&] {
                    states += QString::fromLatin1(spy.readAllStandardOutput());
                    // xprop reads the state when told of a change, which on a busy machine
                    // may be after the game has turned it back: a change is then seen as such.
                    return states.contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN")) ||
                           states.count(QLatin1Char('\n')) > 1;
                },
                3000);
        },
        40000);
    spy.kill();
    spy.waitForFinished(5000);
    ASSERT_TRUE(forced) << "the window manager never made the main window fullscreen";

    EXPECT_TRUE(XDesktop::WaitUntil(
        [&] {
            return !desktop.Property(main, QStringLiteral("_NET_WM_STATE"))
                        .contains(QStringLiteral("FULLSCREEN"));
        },
        10000))
        << "still fullscreen";
    EXPECT_TRUE(EndsCentred(desktop, main));
    EXPECT_EQ(desktop.Geometry(main).size(), fixed);
}

INSTANTIATE_TEST_SUITE_P(Desktop, ForcedFullscreen,
                         testing::Values(ManagerCase{"Openbox", WindowManager::Openbox},
                                         ManagerCase{"Xfwm4", WindowManager::Xfwm4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnmanagedWindows, ForcedSizeOfTheMainWindowIsTurnedBack) {
    GameOnDesktop game(WindowManager::None);
    const XDesktop& desktop = game.desktop();
    const unsigned long main = game.Window(MainWindowName, false);
    ASSERT_NE(main, 0UL) << game.Said().toStdString();
    const QSize fixed = desktop.Geometry(main).size();

    desktop.Run(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), QString::number(main),
                                            QStringLiteral("900"), QStringLiteral("700")});
    // Without a window manager the X server applies the size at once; the game then answers.
    EXPECT_TRUE(
        XDesktop::WaitUntil([&] { return desktop.Geometry(main).size() == fixed; }, 5000))
        << "the main window keeps the forced size";
}

} // namespace
