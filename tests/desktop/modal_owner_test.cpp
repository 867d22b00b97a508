// The boxes at the end of a game on a real desktop: the name question, its confirmation and the
// closing "Information" are owned by the main window, for Qt and for the window manager
// (WM_TRANSIENT_FOR), and carry the game's icon; and openbox's own close button on a question
// answers "&Nein".
#include <QWidget>
#include <gtest/gtest.h>

#include "tests/desktop/desktop.h"
#include "tests/gui/modal_driver.h"
#include "tests/ui/main_window_fixture.h"
#include "widgets/message_box.h"

namespace {

// What the window manager is told of `box`'s owner and icon, checked against `owner`.
void CheckOwnerAndIcon(QWidget* box, const QWidget& owner) {
    const XDesktop& desktop = Desktop();
    const unsigned long id = box->winId();
    ASSERT_TRUE(XDesktop::WaitUntil([&] { return desktop.WindowState(id) == "Normal"; }, 10000))
        << box->windowTitle().toStdString() << " is not on the screen";
    EXPECT_EQ(box->parentWidget(), &owner) << box->windowTitle().toStdString();
    // xprop shows a window property without an equals sign.
    EXPECT_EQ(
        desktop
            .Run(QStringLiteral("xprop"),
                 {QStringLiteral("-id"), QString::number(id), QStringLiteral("WM_TRANSIENT_FOR")})
            .trimmed(),
        QStringLiteral("WM_TRANSIENT_FOR(WINDOW): window id # 0x%1").arg(owner.winId(), 0, 16))
        << box->windowTitle().toStdString();
    const QString icon = desktop.Property(id, QStringLiteral("_NET_WM_ICON"));
    EXPECT_FALSE(icon.isEmpty()) << box->windowTitle().toStdString() << " has no icon";
    EXPECT_EQ(icon, desktop.Property(owner.winId(), QStringLiteral("_NET_WM_ICON")))
        << box->windowTitle().toStdString() << " has another icon than the main window";
}

// Checks the box, then answers it through the X server's keyboard, as a player would: `text` is
// typed where the window manager has put the focus, then Return.
ModalScript::Answer CheckedThenTyped(const QWidget& owner, const QString& text = QString()) {
    return [&owner, text](QWidget* box) {
        CheckOwnerAndIcon(box, owner);
        const XDesktop& desktop = Desktop();
        if (!text.isEmpty()) {
            desktop.Run(QStringLiteral("xdotool"), {QStringLiteral("type"), text});
        }
        desktop.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    };
}

TEST_F(MainWindowTest, GameOverBoxesAreOwnedByTheMainWindowAndCarryItsIcon) {
    // One solved puzzle at 30 moves (points enough for the list), then five lost ones.
    ChooseMenu(*form_, {"Optionen1", "Schwierigkeitsgrad1", "Schwer1"});
    Deal(TwoSwapsFromSolved());
    Deal(ProofAgainstTurns(), 5);
    ChooseMenu(*form_, {"Spiel1", "Neu1"});
    for (const char* part : {"s1", "i11", "s2", "i21"}) {
        ClickPart(*form_, part);
    }
    ASSERT_TRUE(Counters().endsWith(QStringLiteral("/30/5")) && !Counters().startsWith('0'))
        << Counters().toStdString();

    // The name, "&Ja" to take it, "OK" to the closing message: each the box's default button.
    modals_.Then(CheckedThenTyped(*form_, QStringLiteral("Spieler")))
        .Then(CheckedThenTyped(*form_))
        .Then(CheckedThenTyped(*form_));
    ClickTimes("ArrowButton1", 5 * 30);
    ASSERT_TRUE(modals_.WaitFor(3, 20000));
    const QStringList seen = modals_.Take();
    ASSERT_EQ(seen.size(), 3);
    EXPECT_TRUE(seen[2].startsWith(QStringLiteral("Information|"))) << seen[2].toStdString();
}

TEST(OpenboxFrame, CloseButtonOnAQuestionAnswersNo) {
    bool clicked = false;
    OnNextModal([&clicked](QWidget* box) {
        const XDesktop& desktop = Desktop();
        const unsigned long id = box->winId();
        ASSERT_TRUE(
            XDesktop::WaitUntil([&] { return desktop.WindowState(id) == "Normal"; }, 10000));
        const QStringList extents =
            desktop.Property(id, QStringLiteral("_NET_FRAME_EXTENTS")).split(QStringLiteral(", "));
        ASSERT_EQ(extents.size(), 4);
        // openbox puts its close button last in the title bar, at the right.
        const QRect client = desktop.Geometry(id);
        const QPoint close(client.right() + extents[1].toInt() - 10,
                           client.top() - extents[2].toInt() / 2);
        desktop.Run(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QString::number(close.x()),
                     QString::number(close.y()), QStringLiteral("click"), QStringLiteral("1")});
        clicked = true;
        // Should the click miss, "&Ja" ends the box and the test fails; openbox on a busy machine
        // gets the time it needs before that.
        QTimer::singleShot(20000, box, [box] { ClickButton(box, QStringLiteral("&Ja")); });
    });
    EXPECT_FALSE(
        MessageBox::askYesNo(MessageKind::Confirmation, QStringLiteral("Programm beenden?")));
    EXPECT_TRUE(clicked);
}

} // namespace
