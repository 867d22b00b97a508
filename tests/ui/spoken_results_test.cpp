// What a screen reader is told, tested without one: what the main window hands the announcer
// while one listens and nothing while none does, and that Space and Enter click once per press
// however the window system flags a held key.
#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "tests/ui/main_window_fixture.h"
#include "ui/announcer.h"
#include "ui/keyboard_cursor.h"

namespace {

// The window as a screen reader would hear it: the announcer's lines take the messages, and the
// one that took the focus last carries what was said.
class SpokenResultsTest : public MainWindowTest {
protected:
    void SetUp() override {
        listener_ = Listener::Test;
        MainWindowTest::SetUp();
    }

    // What was said since the last call, once the event loop ran its pending calls: the message
    // of the line that holds the focus, when it changed.
    QString TakeSaid() {
        QCoreApplication::processEvents();
        QString said;
        for (const SpokenLine* line : form_->findChildren<SpokenLine*>()) {
            if (line->Focused()) {
                said = line->accessibleName();
            }
        }
        if (said == lastSaid_ && !said.isEmpty()) {
            return QString();
        }
        lastSaid_ = said;
        return said;
    }

    QString lastSaid_;
};

TEST_F(SpokenResultsTest, EachActionIsToldOnceAndIOnAnArrowExplainsIt) {
    Deal(TwoSwapsFromSolved());
    Deal(ProofAgainstTurns());
    ChooseMenu(*form_, {"Spiel1", "Neu1"});
    EXPECT_EQ(TakeSaid(),
              QStringLiteral("neues Rätsel. Züge: 50. Gabelspitze links, oberer Arm: blau"));
    ClickPart(*form_, "s1");
    EXPECT_EQ(TakeSaid(), QStringLiteral("gewählt"));
    ClickPart(*form_, "i12");
    EXPECT_EQ(TakeSaid(), QStringLiteral("kein Nachbar"));
    ClickPart(*form_, "i11");
    EXPECT_EQ(TakeSaid(), QStringLiteral("getauscht. Inneres Feld, oberer Arm: gelb. Ring, oberer "
                                         "Arm: grün. Züge: 49"));
    EXPECT_EQ(TakeSaid(), QString()) << "told twice";

    // The arrows say what they do only when asked: I, with the counters.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(PartOf<QWidget>(*form_, "ArrowButton1"))
                    ->text(QAccessible::Description)
                    .isEmpty());
    auto& cursor = *form_->findChild<KeyboardCursor*>();
    QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
    TakeSaid();
    for (std::size_t tabs = 0; cursor.Current()->objectName() != QLatin1String("ArrowButton1");
         ++tabs) {
        ASSERT_LT(tabs, cursor.Places().size()) << "Tab never reaches ArrowButton1";
        QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
    }
    QTest::keyClick(form_->windowHandle(), Qt::Key_I);
    const QString explained = TakeSaid();
    EXPECT_TRUE(explained.startsWith(QStringLiteral("Nach rechts drehen. Die Kugeln")))
        << explained.toStdString();
    EXPECT_TRUE(explained.endsWith(QStringLiteral("Punkte: 0. Züge: 49. Leben: 5")));
}

TEST_F(MainWindowTest, NothingIsToldAndIIsNoKeyWithoutAScreenReader) {
    ASSERT_FALSE(QAccessible::isActive());
    Deal(TwoSwapsFromSolved());
    ChooseMenu(*form_, {"Spiel1", "Neu1"});
    ClickPart(*form_, "s1");
    for (const SpokenLine* line : form_->findChildren<SpokenLine*>()) {
        EXPECT_TRUE(line->accessibleName().isEmpty());
        EXPECT_TRUE(line->isHidden());
    }
    QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
    QKeyEvent i(QEvent::KeyPress, Qt::Key_I, Qt::NoModifier, QStringLiteral("i"));
    QApplication::sendEvent(form_.get(), &i);
    EXPECT_FALSE(i.isAccepted()) << "the board took I";
}

// Key events as window systems deliver a held key: P a press, R a release, "~" flagging either
// as repeated.
struct Held {
    const char* events;
    const char* movesLeft;
};

const Held kHeldKeys[] = {
    {"P R P R P R", "47"},     // three presses
    {"P P P P R", "49"},       // X11 with detectable repeat, unflagged (as Qt 6.4 often gives it)
    {"P P~ P~ P~ R", "49"},    // the same, flagged
    {"P R~ P~ R~ P~ R", "49"}, // Wayland: flagged pairs between press and release
    {"P~ R P R", "49"},        // a repeat of a press that went elsewhere, then a press
};

TEST_F(MainWindowTest, HeldSpaceOrEnterClicksOncePerPress) {
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        for (const Held& held : kHeldKeys) {
            SCOPED_TRACE(std::string(held.events) + " key " + std::to_string(key));
            Deal(ProofAgainstTurns());
            if (form_->Game().Running()) {
                modals_.Then(Press(QStringLiteral("&Ja")));
            }
            ChooseMenu(*form_, {"Spiel1", "Neu1"});
            modals_.Take();
            auto& cursor = *form_->findChild<KeyboardCursor*>();
            // One more than the places: the first Tab only shows the cursor.
            for (std::size_t tabs = 0;
                 cursor.Current()->objectName() != QLatin1String("ArrowButton1") || !cursor.Shown();
                 ++tabs) {
                ASSERT_LE(tabs, cursor.Places().size()) << "Tab never reaches ArrowButton1";
                QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
            }
            for (const QString& event : QString::fromLatin1(held.events).split(QLatin1Char(' '))) {
                QKeyEvent sent(event.startsWith(QLatin1Char('P')) ? QEvent::KeyPress
                                                                  : QEvent::KeyRelease,
                               key, Qt::NoModifier, QString(), event.endsWith(QLatin1Char('~')));
                QApplication::sendEvent(form_.get(), &sent);
            }
            EXPECT_EQ(Counters().section(QLatin1Char('/'), 1, 1),
                      QString::fromLatin1(held.movesLeft));
        }
    }
}

} // namespace
