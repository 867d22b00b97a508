// The message box: titles and symbols by kind, the buttons and how each way of answering counts
// (access letters alone and with Alt among them), the wrapping of long lines at half the screen's
// width, long words included, and the centring on the screen.
#include "widgets/message_box.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "desktop/screen.h"
#include "tests/gui/modal_driver.h"
#include "tests/gui/qt_printers.h"

namespace {

TEST(Screen, SizeComesFromTheConfiguredScreen) {
    EXPECT_EQ(ScreenSize(), QSize(1024, 768));
}

struct KindCase {
    const char* name;
    MessageKind kind;
    const char* title;
};

class MessageKinds : public testing::TestWithParam<KindCase> {};

TEST_P(MessageKinds, TitleAndYesNoButtons) {
    QString title;
    QStringList buttons;
    bool symbol = false;
    OnNextModal([&](QWidget* box) {
        title = box->windowTitle();
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
            buttons << button->text();
        }
        for (QLabel* label : box->findChildren<QLabel*>()) {
            symbol = symbol || !label->pixmap().isNull();
        }
        ClickButton(box, QStringLiteral("&Nein"));
    });
    MessageBox::askYesNo(GetParam().kind, QStringLiteral("Weiter?"));
    EXPECT_EQ(title, QString::fromUtf8(GetParam().title));
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
    EXPECT_TRUE(symbol);
}

TEST_P(MessageKinds, TitleAndSingleOkButton) {
    QString title;
    QStringList buttons;
    OnNextModal([&](QWidget* box) {
        title = box->windowTitle();
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
            buttons << button->text();
        }
        ClickButton(box, QStringLiteral("OK"));
    });
    MessageBox::showMessage(GetParam().kind, QStringLiteral("Gut gemacht"));
    EXPECT_EQ(title, QString::fromUtf8(GetParam().title));
    EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")});
}

INSTANTIATE_TEST_SUITE_P(
    MessageBox, MessageKinds,
    testing::Values(KindCase{"Error", MessageKind::Error, "Fehler"},
                    KindCase{"Warning", MessageKind::Warning, "Warnung"},
                    KindCase{"Information", MessageKind::Information, "Information"},
                    KindCase{"Confirmation", MessageKind::Confirmation, "Best\u00e4tigung"}),
    [](const auto& info) { return info.param.name; });

struct AnswerCase {
    const char* name;
    std::function<void(QWidget*)> answer;
    bool yes;
};

class Answers : public testing::TestWithParam<AnswerCase> {};

TEST_P(Answers, OnlyYesGivesTrue) {
    OnNextModal([](QWidget* box) {
        GetParam().answer(box);
        // An access key with Alt clicks its button after a short animation. A box still open ten
        // seconds later, time enough on a busy machine, did not take the answer; closing it ends
        // the test instead of hanging it.
        QTimer::singleShot(10000, box, [box] {
            ADD_FAILURE() << "the box is still open";
            box->close();
        });
    });
    EXPECT_EQ(MessageBox::askYesNo(MessageKind::Confirmation, QStringLiteral("Programm beenden?")),
              GetParam().yes);
}

INSTANTIATE_TEST_SUITE_P(
    MessageBox, Answers,
    testing::Values(
        AnswerCase{"EnterChoosesYes", [](QWidget* box) { PressKey(box, Qt::Key_Return); }, true},
        AnswerCase{"EscapeChoosesNo", [](QWidget* box) { PressKey(box, Qt::Key_Escape); }, false},
        AnswerCase{"ClosingCountsAsNo", [](QWidget* box) { box->close(); }, false},
        AnswerCase{"ClickYes", [](QWidget* box) { ClickButton(box, QStringLiteral("&Ja")); }, true},
        AnswerCase{"ClickNo", [](QWidget* box) { ClickButton(box, QStringLiteral("&Nein")); },
                   false},
        AnswerCase{"LetterJChoosesYes", [](QWidget* box) { PressKey(box, Qt::Key_J); }, true},
        AnswerCase{"CapitalJChoosesYes",
                   [](QWidget* box) { PressKey(box, Qt::Key_J, Qt::ShiftModifier); }, true},
        AnswerCase{"AltJChoosesYes",
                   [](QWidget* box) { PressKey(box, Qt::Key_J, Qt::AltModifier); }, true},
        AnswerCase{"LetterNChoosesNo",
                   [](QWidget* box) {
                       // With the focus on "&Ja", so that N is not simply pressing the focused
                       // button.
                       PressKey(box, Qt::Key_N);
                   },
                   false},
        AnswerCase{"AltNChoosesNo", [](QWidget* box) { PressKey(box, Qt::Key_N, Qt::AltModifier); },
                   false},
        AnswerCase{"ControlJIsNoAnswer",
                   [](QWidget* box) {
                       PressKey(box, Qt::Key_J, Qt::ControlModifier);
                       EXPECT_TRUE(box->isVisible()) << "Ctrl+J answered the box";
                       PressKey(box, Qt::Key_Escape);
                   },
                   false},
        AnswerCase{"OtherLetterIsNoAnswer",
                   [](QWidget* box) {
                       PressKey(box, Qt::Key_X);
                       EXPECT_TRUE(box->isVisible()) << "X answered the box";
                       PressKey(box, Qt::Key_Return);
                   },
                   true}),
    [](const auto& info) { return info.param.name; });

// The text label of an open box: the one label without a picture.
QLabel* textLabel(QWidget* box) {
    for (QLabel* label : box->findChildren<QLabel*>()) {
        if (label->pixmap().isNull()) {
            return label;
        }
    }
    return nullptr;
}

struct WrapCase {
    const char* name;
    QString text;
    int minLines;
    int maxLines;
    const char* joinedBy; // what the shown lines, joined by it, must give: the text
};

class Wrapping : public testing::TestWithParam<WrapCase> {};

// A name of 255 characters without a space, as the highscore table allows.
const QString LongName = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").repeated(10).left(255);

// The box breaks the lines itself, so its label holds them one per line of its text.
TEST_P(Wrapping, LinesBreakAtLineFeedsAndHalfTheScreenWidth) {
    QRect label;
    QStringList lines;
    QFontMetrics metrics{QFont()};
    OnNextModal([&](QWidget* box) {
        QLabel* text = textLabel(box);
        ASSERT_NE(text, nullptr);
        label = text->geometry();
        lines = text->text().split(QLatin1Char('\n'));
        metrics = text->fontMetrics();
        PressKey(box, Qt::Key_Return);
    });
    MessageBox::showMessage(MessageKind::Information, GetParam().text);
    const int halfScreen = ScreenSize().width() / 2;
    EXPECT_LE(label.width(), halfScreen);
    EXPECT_GE(label.height(), lines.size() * metrics.height()) << "lines cut off";
    for (const QString& line : lines) {
        EXPECT_LE(metrics.horizontalAdvance(line), halfScreen) << line.toStdString();
    }
    EXPECT_GE(lines.size(), GetParam().minLines);
    EXPECT_LE(lines.size(), GetParam().maxLines);
    // Nothing lost or added: only the spaces the lines break at are dropped.
    EXPECT_EQ(lines.join(QString::fromUtf8(GetParam().joinedBy)), GetParam().text.trimmed());
}

INSTANTIATE_TEST_SUITE_P(
    MessageBox, Wrapping,
    testing::Values(WrapCase{"ShortLine", QStringLiteral("Programm beenden?"), 1, 1, ""},
                    WrapCase{"LineFeed", QStringLiteral("Erste Zeile\nZweite Zeile"), 2, 2, "\n"},
                    // Breaks between the words only: joined by spaces they give the text back.
                    WrapCase{"LongLineWrapsBetweenWords", QStringLiteral("Wort ").repeated(60), 3,
                             8, " "},
                    WrapCase{"WordLongerThanALineBreaksInside", LongName, 3, 8, ""}),
    [](const auto& info) { return info.param.name; });

// The confirmation box that asks about a long name stays on the screen, centred, with every
// character of the name shown.
TEST(MessageBox, LongNameKeepsTheBoxCentredWithinTheScreen) {
    const QString question = QStringLiteral("Soll der Name ") + LongName +
                             QStringLiteral(" in die Highscoreliste eingetragen werden?");
    QRect frame;
    QRect label;
    QString shown;
    OnNextModal([&](QWidget* box) {
        frame = box->frameGeometry();
        QLabel* text = textLabel(box);
        ASSERT_NE(text, nullptr);
        label = text->geometry();
        shown = text->text();
        PressKey(box, Qt::Key_Escape);
    });
    EXPECT_FALSE(MessageBox::askYesNo(MessageKind::Confirmation, question));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_LE(label.width(), screen.width() / 2);
    // Within half the screen plus the symbol, the margins and the window frame.
    EXPECT_LE(frame.width() - label.width(), 150) << frame.width();
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width();
    EXPECT_LE((frame.center() - screen.center()).manhattanLength(), 2);
    EXPECT_TRUE(shown.remove(QLatin1Char('\n')).contains(LongName));
}

TEST(MessageBox, OpensCentredOnTheScreen) {
    QRect frame;
    OnNextModal([&](QWidget* box) {
        frame = box->frameGeometry();
        PressKey(box, Qt::Key_Return);
    });
    MessageBox::showMessage(MessageKind::Information, QStringLiteral("Mitte"));
    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    EXPECT_LE((frame.center() - screenCentre).manhattanLength(), 2)
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
}

} // namespace
