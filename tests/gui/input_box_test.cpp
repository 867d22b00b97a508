// The input box: what each way of closing returns, the preset and selected default text, the
// 255-character limit, the characters it refuses, the texts shown and the centring on the screen.
#include "highscore/code_page.h"
#include "widgets/input_box.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

#include <functional>

#include "tests/gui/modal_driver.h"
#include "tests/gui/qt_printers.h"

namespace {

// The search goes through all levels of children and returns the first edit field found.
QLineEdit* field(QWidget* box) {
    return box->findChild<QLineEdit*>();
}

void typeText(QWidget* box, const QString& text) {
    QTest::keyClicks(field(box), text);
}

// One key event per character carrying it, as a keyboard layout sends it; QTest::keyClicks sends
// Latin-1 only, so "Ł" would arrive as nothing and pass for refused.
void typeCharacters(QWidget* box, const QString& text) {
    // The loop steps through UTF-16 units, so a character made of two of them would arrive as two
    // separate events; the tests paste such characters instead. The key code is left unknown
    // because the field takes the character from the event's text. sendEvent() delivers at once,
    // so events on the stack are enough.
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(field(box), &press);
        QApplication::sendEvent(field(box), &release);
    }
}

// Going through the clipboard and Ctrl+V hands the field the whole text in one insertion, unlike
// typing, so a text can be refused as a whole. The clipboard's earlier content is replaced.
void paste(QWidget* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field(box), Qt::Key_V, Qt::ControlModifier);
}

// Edits the field, then confirms it.
std::function<void(QWidget*)> editThenOk(std::function<void(QWidget*)> edit) {
    // The edit is captured by value because the returned function is stored in a test parameter
    // and runs long after this call has ended.
    return [edit](QWidget* box) {
        edit(box);
        PressKey(box, Qt::Key_Return);
    };
}

struct ReturnCase {
    const char* name;
    // What the user does in the open box. It has to end by closing the box, or ask() would not
    // return.
    std::function<void(QWidget*)> answer;
    QString result;
};

class InputBoxReturns : public testing::TestWithParam<ReturnCase> {};

TEST_P(InputBoxReturns, TextOrDefault) {
    // The answer must be registered first, since ask() blocks until the box is closed.
    OnNextModal(GetParam().answer);
    EXPECT_EQ(InputBox::ask(QStringLiteral("Highscore"), QStringLiteral("Ihr Name:"),
                            QStringLiteral("Spieler"), Windows1252CanStore),
              GetParam().result);
}

// Confirming returns what the field holds, while Escape, "Abbrechen" and closing the window return
// the default. Those three cases type a name first, so that a box returning the typed text after
// all would be caught.
INSTANTIATE_TEST_SUITE_P(
    InputBox, InputBoxReturns,
    testing::Values(ReturnCase{"EnterKeepsDefault",
                               [](QWidget* box) { PressKey(box, Qt::Key_Return); },
                               QStringLiteral("Spieler")},
                    ReturnCase{"TypingReplacesSelectedDefault",
                               [](QWidget* box) {
                                   // The default is selected when the box opens, so the first
                                   // letter replaces it; without the selection the result would
                                   // contain "Spieler" as well.
                                   typeText(box, QStringLiteral("Anna"));
                                   PressKey(box, Qt::Key_Return);
                               },
                               QStringLiteral("Anna")},
                    ReturnCase{"OkButton",
                               [](QWidget* box) {
                                   typeText(box, QStringLiteral("Bert"));
                                   ClickButton(box, QStringLiteral("OK"));
                               },
                               QStringLiteral("Bert")},
                    ReturnCase{"EscapeReturnsDefault",
                               [](QWidget* box) {
                                   typeText(box, QStringLiteral("Carl"));
                                   PressKey(box, Qt::Key_Escape);
                               },
                               QStringLiteral("Spieler")},
                    ReturnCase{"CancelReturnsDefault",
                               [](QWidget* box) {
                                   typeText(box, QStringLiteral("Dora"));
                                   ClickButton(box, QStringLiteral("Abbrechen"));
                               },
                               QStringLiteral("Spieler")},
                    ReturnCase{"ClosingReturnsDefault",
                               [](QWidget* box) {
                                   typeText(box, QStringLiteral("Emil"));
                                   box->close();
                               },
                               QStringLiteral("Spieler")},
                    ReturnCase{"EmptiedFieldGivesEmptyText",
                               [](QWidget* box) {
                                   // Delete removes the selected default in one stroke. Confirming
                                   // the empty field must give an empty text and not fall back to
                                   // the default. QString compares null and empty as equal, so the
                                   // case does not tell these two apart.
                                   PressKey(box, Qt::Key_Delete);
                                   PressKey(box, Qt::Key_Return);
                               },
                               QString()},
                    ReturnCase{"AtMost255Characters",
                               [](QWidget* box) {
                                   // Of the 300 characters typed the first 255 stay and the other
                                   // 45 are dropped, without blocking the confirmation.
                                   typeText(box, QString(300, QLatin1Char('x')));
                                   PressKey(box, Qt::Key_Return);
                               },
                               QString(255, QLatin1Char('x'))}),
    [](const auto& info) { return info.param.name; });

// Only what a Windows-1252 file can store gets in, so the name shown for confirmation is the name
// that will be kept.
INSTANTIATE_TEST_SUITE_P(
    CodePage, InputBoxReturns,
    testing::Values(
        ReturnCase{"TypedCharactersOutsideTheCodePageAreRefused", editThenOk([](QWidget* box) {
                       // "Ł" and "Ω" are dropped one by one while the characters around them are
                       // kept, which leaves "ukasz" and the space typed before "Ω". The default is
                       // gone as well, replaced by the accepted letters.
                       typeCharacters(box, QStringLiteral("Łukasz Ω"));
                   }),
                   QStringLiteral("ukasz ")},
        ReturnCase{"CodePageLettersBeyondLatin1AreTaken", editThenOk([](QWidget* box) {
                       // The euro sign, the low and high quotation marks, "Š" and "œ" are in
                       // Windows-1252 but not in Latin-1, so a Latin-1 check would wrongly refuse
                       // them. "ć" is in neither and is the one character missing from the result.
                       typeCharacters(box, QStringLiteral("Zoë € „Šarić“ œ"));
                   }),
                   QStringLiteral("Zoë € „Šari“ œ")},
        ReturnCase{"PasteWithACharacterOutsideTheCodePageIsRefusedWhole",
                   editThenOk([](QWidget* box) {
                       // The typed "Anna " stays through both refused pastes. The second paste
                       // loses its storable "a" and "b" too, because a paste is taken whole or not
                       // at all; the last one is storable and is appended.
                       typeCharacters(box, QStringLiteral("Anna "));
                       paste(box, QStringLiteral("Łukasz"));
                       paste(box, QStringLiteral("a😀b"));
                       paste(box, QStringLiteral("Jürgen"));
                   }),
                   QStringLiteral("Anna Jürgen")},
        ReturnCase{"CombiningAccentJoinsItsLetterOrIsRefused", editThenOk([](QWidget* box) {
                       // The accent typed after "e" merges with it into "é", which the code page
                       // has. There is no single character for "q" with an accent, so that accent
                       // is refused and the plain "q" stays. The paste composes "e" and its
                       // diaeresis to "ë" in the same way.
                       typeCharacters(box, QStringLiteral("Rene\u0301 q\u0301"));
                       paste(box, QStringLiteral(" Zoe\u0308"));
                   }),
                   QStringLiteral("René q Zoë")},
        ReturnCase{"LimitCountsCharactersNotBytes",
                   editThenOk([](QWidget* box) { paste(box, QString(300, QChar(0x20AC))); }),
                   QString(255, QChar(0x20AC))}),
    [](const auto& info) { return info.param.name; });

TEST(InputBox, ShowsCaptionPromptSelectedDefaultAndButtons) {
    QString caption;
    QStringList labels;
    QString selected;
    QStringList buttons;
    bool okIsDefault = false;
    QRect frame;
    OnNextModal([&](QWidget* box) {
        caption = box->windowTitle();
        // The whole list is compared later, so the test also shows that the prompt is the one
        // label in a freshly opened box.
        for (QLabel* label : box->findChildren<QLabel*>()) {
            labels << label->text();
        }
        selected = field(box)->selectedText();
        // Children are found in the order they were added to their parent, so the expected list
        // fixes the order of the buttons as well as their texts.
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
            buttons << button->text();
        }
        // The cast gives null for a button of another class, and the check below then reports
        // false instead of reading through a null pointer.
        const auto* ok = qobject_cast<QPushButton*>(FindButton(box, QStringLiteral("OK")));
        okIsDefault = ok != nullptr && ok->isDefault();
        frame = box->frameGeometry();
        // The box has to be closed for ask() to return; what it returns does not matter in this
        // test.
        PressKey(box, Qt::Key_Escape);
    });
    InputBox::ask(QStringLiteral("Highscore"), QStringLiteral("Ihr Name:"),
                  QStringLiteral("Spieler"), Windows1252CanStore);
    EXPECT_EQ(caption, QStringLiteral("Highscore"));
    EXPECT_EQ(labels, QStringList{QStringLiteral("Ihr Name:")});
    EXPECT_EQ(selected, QStringLiteral("Spieler"));
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Abbrechen")}));
    EXPECT_TRUE(okIsDefault);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    EXPECT_LE((frame.center() - screenCentre).manhattanLength(), 2);
}

// A refused character is named below the field, in full even where it is no single UTF-16 unit;
// the note stays until the next refusal names another, and the box grows to show it whole. Before
// any refusal the box holds no note at all.
TEST(InputBox, SaysWhichCharacterItRefuses) {
    QStringList notes;
    bool noteBefore = true;
    bool noteInside = false;
    OnNextModal([&](QWidget* box) {
        // The label is looked up afresh on each call because it does not exist until the first
        // refusal; a pointer fetched once at the start would stay null.
        const auto note = [box] { return box->findChild<QLabel*>(QStringLiteral("refusal")); };
        noteBefore = note() != nullptr;
        // The refusal comes with the first character, and the five accepted letters after it must
        // not clear the note.
        typeCharacters(box, QStringLiteral("Łukasz"));
        notes << note()->text();
        // The emoji takes two UTF-16 units. Pasting keeps them together, and the note must show
        // the pair as one character, not half of it.
        paste(box, QStringLiteral("a😀b"));
        notes << note()->text();
        // The field holds "ukasz", so 250 of these 300 characters fit and the rest are cut off.
        // Going over the limit is not a refused character, so the note must still name the emoji.
        typeCharacters(box, QString(300, QLatin1Char('x')));
        notes << note()->text();
        // Layout changes are carried out through posted events, so these are processed before
        // measuring whether the box has grown enough to hold the note.
        QApplication::processEvents();
        noteInside = note()->isVisible() && box->rect().contains(note()->geometry());
        PressKey(box, Qt::Key_Return);
    });
    // The default is empty here, so the result consists of nothing but what the handler entered: 5
    // letters and 250 times "x".
    EXPECT_EQ(InputBox::ask(QStringLiteral("Highscoreeintrag"),
                            QStringLiteral("Bitte Name angeben"), QString(), Windows1252CanStore),
              QStringLiteral("ukasz") + QString(255 - 5, QLatin1Char('x')));
    EXPECT_FALSE(noteBefore);
    EXPECT_EQ(notes, (QStringList{"Das Zeichen „Ł“ kann nicht gespeichert werden.",
                                  "Das Zeichen „😀“ kann nicht gespeichert werden.",
                                  "Das Zeichen „😀“ kann nicht gespeichert werden."}));
    EXPECT_TRUE(noteInside);
}

} // namespace
