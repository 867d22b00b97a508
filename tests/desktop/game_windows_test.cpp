// The game's windows as a player meets them on X11 desktops, each test with a desktop and a game
// of its own: under openbox, xfwm4 and metacity the program information and the main window are
// centred by their whole frame, and a click on the main window while the box is open leaves the
// box in front with the focus; on a desktop without a window manager, where nothing guards the
// size hints, a size forced on the main window is turned back.
#include <QProcess>
#include <QRect>
#include <gtest/gtest.h>

#include "tests/desktop/desktop.h"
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

// The game started on its own desktop, up to its program information.
class GameOnDesktop {
public:
    explicit GameOnDesktop(WindowManager windowManager) : desktop_(windowManager) {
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

    // The whole frame of window `id`: its client area grown by the frame extents.
    QRect Frame(unsigned long id) const {
        const QStringList extents =
            desktop_.Property(id, QStringLiteral("_NET_FRAME_EXTENTS")).split(QStringLiteral(", "));
        const QRect client = desktop_.Geometry(id);
        if (extents.size() != 4) {
            return {};
        }
        return client.adjusted(-extents[0].toInt(), -extents[2].toInt(), extents[1].toInt(),
                               extents[3].toInt());
    }

    QString Said() { return QString::fromUtf8(game_.readAll()); }

    const XDesktop& desktop() const { return desktop_; }

private:
    const TempWorkingDir folder_;
    XDesktop desktop_;
    QProcess game_;
};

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
}

INSTANTIATE_TEST_SUITE_P(Desktop, ManagedWindows,
                         testing::Values(ManagerCase{"Openbox", WindowManager::Openbox},
                                         ManagerCase{"Xfwm4", WindowManager::Xfwm4},
                                         ManagerCase{"Metacity", WindowManager::Metacity}),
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
