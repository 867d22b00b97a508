// The message box: titles and symbols by kind, the buttons and how each way of answering counts,
// the wrapping of long lines at half the screen's width and the centring on the screen.
#include "platform/qt/message_box.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <gtest/gtest.h>

#include <functional>

#include "platform/qt/screen.h"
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
    OnNextModal(GetParam().answer);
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
                   false}),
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
};

class Wrapping : public testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, LinesBreakAtLineFeedsAndHalfTheScreenWidth) {
    QRect label;
    int lineHeight = 0;
    OnNextModal([&](QWidget* box) {
        QLabel* text = textLabel(box);
        ASSERT_NE(text, nullptr);
        label = text->geometry();
        lineHeight = text->fontMetrics().lineSpacing();
        PressKey(box, Qt::Key_Return);
    });
    MessageBox::showMessage(MessageKind::Information, GetParam().text);
    ASSERT_GT(lineHeight, 0);
    EXPECT_LE(label.width(), ScreenSize().width() / 2);
    const int lines = (label.height() + lineHeight / 2) / lineHeight;
    EXPECT_GE(lines, GetParam().minLines);
    EXPECT_LE(lines, GetParam().maxLines);
}

INSTANTIATE_TEST_SUITE_P(
    MessageBox, Wrapping,
    testing::Values(WrapCase{"ShortLine", QStringLiteral("Programm beenden?"), 1, 1},
                    WrapCase{"LineFeed", QStringLiteral("Erste Zeile\nZweite Zeile"), 2, 2},
                    WrapCase{"LongLineWraps", QStringLiteral("Wort ").repeated(60), 3, 8}),
    [](const auto& info) { return info.param.name; });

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
