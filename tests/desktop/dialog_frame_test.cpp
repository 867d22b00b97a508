// The frames of the modal windows as the window manager sees them: the Motif hints ask for a title
// and a border only (and a close button on the boxes that count closing as an answer), the window
// manager offers neither maximising nor resizing, and a window minimised anyway is back at once.
#include <QEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

#include "highscore/code_page.h"
#include "highscore/highscore_file.h"
#include "highscore/rondarascore.h"
#include "tests/desktop/desktop.h"
#include "tests/gui/modal_driver.h"
#include "tests/gui/qt_printers.h"
#include "tests/support/temp_working_dir.h"
#include "ui/duplinag.h"
#include "widgets/dialog_window.h"
#include "widgets/input_box.h"
#include "widgets/message_box.h"

namespace {

struct FrameCase {
    const char* name;
    std::function<void()> open; // opens the window modally and returns once it has closed
    QString motifHints;         // as xprop shows them
};

void PrintTo(const FrameCase& row, std::ostream* out) {
    *out << row.name;
}

// Tells whether the watched window was ever minimised.
class MinimiseWatch : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange &&
            static_cast<QWidget*>(watched)->isMinimized()) {
            seen = true;
        }
        return false;
    }
};

class DialogFrames : public testing::TestWithParam<FrameCase> {};

// What the window manager makes of `window`, which is open and modal.
void CheckFrame(QWidget* window, const QString& motifHints) {
    const XDesktop& desktop = Desktop();
    const unsigned long id = window->winId();
    ASSERT_TRUE(XDesktop::WaitUntil([&] { return desktop.WindowState(id) == "Normal"; }, 10000))
        << "the window manager did not take the window";

    EXPECT_EQ(desktop.Property(id, QStringLiteral("_MOTIF_WM_HINTS")), motifHints);
    const QString actions = desktop.Property(id, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
    EXPECT_FALSE(actions.contains(QStringLiteral("MAXIMIZE"))) << actions.toStdString();
    EXPECT_FALSE(actions.contains(QStringLiteral("RESIZE"))) << actions.toStdString();
    EXPECT_TRUE(desktop.Property(id, QStringLiteral("_NET_WM_STATE"))
                    .contains(QStringLiteral("_NET_WM_STATE_MODAL")));

    // openbox draws a minimise button whatever the hints say; using it must not leave the
    // window minimised.
    MinimiseWatch watch;
    window->installEventFilter(&watch);
    // openbox passes over a request that comes while it is still placing a window it has just
    // taken, so the request is repeated until the window has been minimised once.
    EXPECT_TRUE(XDesktop::WaitUntil(
        [&] {
            desktop.Run(QStringLiteral("xdotool"),
                        {QStringLiteral("windowminimize"), QString::number(id)});
            return XDesktop::WaitUntil([&] { return watch.seen; }, 500);
        },
        5000))
        << "the window was never minimised";
    EXPECT_TRUE(XDesktop::WaitUntil(
        [&] { return watch.seen && !window->isMinimized() && desktop.WindowState(id) == "Normal"; },
        10000))
        << "minimised: " << watch.seen << ", window state now "
        << desktop.WindowState(id).toStdString();
    window->removeEventFilter(&watch);
}

TEST_P(DialogFrames, TitleAndBorderOnlyAndNeverStayMinimised) {
    const TempWorkingDir folder;
    OnNextModal([](QWidget* window) {
        CheckFrame(window, GetParam().motifHints);
        if (auto* dialog = qobject_cast<DialogWindow*>(window)) {
            dialog->closeDialog();
        } else {
            window->close();
        }
    });
    GetParam().open();
}

const QString WithoutClose = QStringLiteral("0x3, 0x4, 0xa, 0x0, 0x0");
const QString WithClose = QStringLiteral("0x3, 0x24, 0xa, 0x0, 0x0");

INSTANTIATE_TEST_SUITE_P(
    Desktop, DialogFrames,
    testing::Values(FrameCase{"Programminfo", [] { DialogWindow::runModal<TForm2>(nullptr); },
                              WithoutClose},
                    FrameCase{"Highscore",
                              [] {
                                  HighscoreTable table;
                                  EnsureHighscoreFile(table);
                                  TForm5::Execute(table, nullptr);
                              },
                              WithoutClose},
                    FrameCase{"MessageBox",
                              [] {
                                  MessageBox::askYesNo(MessageKind::Confirmation,
                                                       QStringLiteral("Programm beenden?"));
                              },
                              WithClose},
                    FrameCase{"InputBox",
                              [] {
                                  InputBox::ask(QStringLiteral("Rondara"),
                                                QStringLiteral("Ihr Name:"), QStringLiteral("leer"),
                                                Windows1252CanStore);
                              },
                              WithClose}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
