// The main window's start-up on a screen of the size CTest configured for this run: below
// 800 x 600 the error box, then the end of the start-up, with no window shown and no highscore
// file; from 800 x 600 on the usual start. CTest runs this program once per screen size and says
// which outcome it expects in RONDARA_EXPECTED_START ("refused" or "started").
#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

#include "highscore/highscore_file.h"
#include "tests/gui/qt_printers.h"
#include "tests/support/temp_working_dir.h"
#include "tests/ui/main_window_driver.h"
#include "ui/rondaramain.h"

namespace {

QStringList VisibleWindows() {
    QStringList windows;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            windows << QString::fromLatin1(window->metaObject()->className());
        }
    }
    return windows;
}

TEST(StartupScreen, RefusedBelow800x600AndStartedFromThere) {
    const QByteArray expected = qgetenv("RONDARA_EXPECTED_START");
    ASSERT_TRUE(expected == "refused" || expected == "started") << "run this through CTest";
    TempWorkingDir workingDir;
    ModalScript modals;
    QStringList windowsWithTheBox;
    if (expected == "refused") {
        modals.Then([&windowsWithTheBox](QWidget* box) {
            windowsWithTheBox = VisibleWindows();
            Press(QStringLiteral("OK"))(box);
        });
    }
    RecordingSink sounds;
    const TForm1 form(nullptr, &sounds);

    if (expected == "refused") {
        EXPECT_EQ(modals.Take(), QStringList{"Fehler|" + TForm1::ScreenTooSmallText});
        EXPECT_EQ(windowsWithTheBox, QStringList{QStringLiteral("MessageBox")});
        EXPECT_TRUE(form.Terminated());
        EXPECT_FALSE(QFile::exists(QString::fromLatin1(HighscoreFileName)));
    } else {
        EXPECT_EQ(modals.Take(), QStringList{});
        EXPECT_FALSE(form.Terminated());
        EXPECT_TRUE(QFile::exists(QString::fromLatin1(HighscoreFileName)));
    }
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(VisibleWindows(), QStringList{});
}

} // namespace
