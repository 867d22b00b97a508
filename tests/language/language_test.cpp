// The game's texts in the player's language, as a player meets them: the whole game played under
// a German, the C and an English locale, every text read off the real windows and boxes, the
// boxes answered by their access letters, and the highscore file read back byte by byte; then the
// language rule itself, one text under many settings of the locale and LANGUAGE. The locales come
// from a private folder of the build (LOCPATH, made by make_locales.cmake before the tests run),
// so the tests need no root and change nothing on the system.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/einouterror.h"
#include "platform/qt/language.h"
#include "platform/qt/text_label.h"
#include "tests/gui/modal_driver.h"
#include "tests/gui/qt_printers.h"
#include "tests/support/scripted_random.h"
#include "tests/support/temp_working_dir.h"
#include "tests/ui/main_window_driver.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/rondaramain.h"

namespace {

// Points the C library at the private locales; a row whose locale is missing would quietly run
// under "C", so their absence is a failure.
class PrivateLocales : public testing::Environment {
public:
    void SetUp() override {
        for (const char* name : {"de_DE", "en_US", "fr_FR"}) {
            const std::filesystem::path locale =
                std::filesystem::path(RONDARA_TEST_LOCALES) / (std::string(name) + ".UTF-8");
            ASSERT_TRUE(std::filesystem::exists(locale / "LC_CTYPE"))
                << locale << " is missing: run the test language.MakeLocales first";
        }
        ::setenv("LOCPATH", RONDARA_TEST_LOCALES, 1);
    }
};

const auto* const locales = testing::AddGlobalTestEnvironment(new PrivateLocales);

// Sets the locale variables as a player's session would and chooses the language as the game
// does at start-up, with the build's catalogues.
void StartIn(const char* lcAll, const char* language, const char* lang = nullptr,
             const char* lcMessages = nullptr) {
    for (const char* variable : {"LC_ALL", "LANG", "LC_MESSAGES", "LANGUAGE"}) {
        ::unsetenv(variable);
    }
    const std::pair<const char*, const char*> settings[] = {
        {"LC_ALL", lcAll}, {"LANG", lang}, {"LC_MESSAGES", lcMessages}, {"LANGUAGE", language}};
    for (const auto& [variable, value] : settings) {
        if (value != nullptr) {
            ::setenv(variable, value, 1);
        }
    }
    SelectLanguage(RONDARA_LOCALE_DIR);
}

// "<title>|<text>|<buttons>" of a message or input box; the text as given, or the labels.
QString DescribeBox(QWidget* box) {
    QStringList buttons;
    for (const QPushButton* button : box->findChildren<QPushButton*>()) {
        buttons << button->text();
    }
    return DescribeModal(box) + QLatin1Char('|') + buttons.join(QLatin1Char('/'));
}

// Answers a box by typing its access letter alone, as the boxes allow.
ModalScript::Answer Key(QStringList& seen, Qt::Key key) {
    return [&seen, key](QWidget* box) {
        seen << DescribeBox(box);
        PressKey(box, key);
    };
}

// Each menu of the menu bar with its items, "&Spiel: &Neu, ..., &Beenden", submenus in brackets.
QString MenuText(const QMenu& menu) {
    QStringList items;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            continue;
        }
        items << (action->menu() != nullptr ? MenuText(*action->menu()) : action->text());
    }
    return menu.title() + QStringLiteral(": [") + items.join(QStringLiteral(", ")) + "]";
}

// The help window's caption and its first two headings.
QString HelpShown() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* browser = window->findChild<QTextBrowser*>(QString(), Qt::FindDirectChildrenOnly);
        if (browser == nullptr || !window->isVisible()) {
            continue;
        }
        QStringList headings;
        for (QTextBlock block = browser->document()->begin(); block.isValid();
             block = block.next()) {
            if (block.blockFormat().headingLevel() > 0 && headings.size() < 2) {
                headings << block.text();
            }
        }
        return window->windowTitle() + QLatin1Char('|') + headings.join(QLatin1Char('/'));
    }
    return QStringLiteral("no help window");
}

struct LanguageRow {
    const char* name;
    const char* locale;
    Qt::Key yes;
    Qt::Key no;
    QStringList expected;
};

const QStringList German = {
    "caption=Rondara V1.0",
    "menu=&Spiel: [&Neu, &Highscore anzeigen, &Beenden]",
    "menu=&Optionen: [&Soundeffekte, &Schwierigkeitsgrad: [&Leicht (50 Züge verfügbar), &Mittel "
    "(40 Züge verfügbar), &Schwer (30 Züge verfügbar)]]",
    "menu=&Hilfe: [&Hilfe, &Spielregeln, &Programminfo]",
    "labels=Das Denkspiel um Ring und Gabel/Punkte:/Züge:/Leben:",
    "information=Programminfo|© 2026 Rondara Spielestudio/V1.0|:/title.bmp",
    "new game=Bestätigung|Soll das aktuelle Spiel wirklich abgebrochen werden?|&Ja/&Nein",
    "difficulty=Warnung|Wenn Sie während eines laufenden Spieles den Schwierigkeitsgrad ändern "
    "möchten, wird das aktuelle Spiel abgebrochen und ein neues begonnen.\nFortfahren?|&Ja/&Nein",
    "name=Highscoreeintrag|Bitte Name angeben|OK/Abbrechen",
    "question=Bestätigung|\"Zoë\" übernehmen?|&Ja/&Nein",
    "lost=Information|Leider haben Sie dieses Spiel verloren. Sie haben insgesamt 1000 Punkte "
    "erspielt.|OK",
    "highscores=Highscore|Zoë 1000/leer 0",
    "help=Rondara-Hilfe|Rondara/Was ist Rondara?",
    "quit=Bestätigung|Programm beenden?|&Ja/&Nein",
    "file errors=Datei nicht gefunden/E/A-Fehler 5",
};

const LanguageRow Rows[] = {
    {"German", "de_DE.UTF-8", Qt::Key_J, Qt::Key_N, German},
    {"C", "C", Qt::Key_J, Qt::Key_N, German},
    {"English",
     "en_US.UTF-8",
     Qt::Key_Y,
     Qt::Key_N,
     {
         "caption=Rondara V1.0",
         "menu=&Game: [&New, &Show highscores, E&xit]",
         "menu=&Options: [&Sound effects, &Difficulty: [&Easy (50 moves available), &Medium (40 "
         "moves available), &Hard (30 moves available)]]",
         "menu=&Help: [&Help, &Rules of the game, &About Rondara]",
         "labels=The puzzle of ring and fork/Points:/Moves:/Lives:",
         "information=About Rondara|© 2026 Rondara Spielestudio/V1.0|:/title_en.bmp",
         "new game=Confirmation|Do you really want to abandon the current game?|&Yes/&No",
         "difficulty=Warning|If you change the difficulty while a game is running, the current "
         "game is abandoned and a new one is started.\nContinue?|&Yes/&No",
         "name=Highscore entry|Please enter your name|OK/Cancel",
         "question=Confirmation|Accept \"Zoë\"?|&Yes/&No",
         "lost=Information|Sorry, you have lost this game. You scored 1000 points in all.|OK",
         "highscores=Highscores|Zoë 1000/empty 0",
         "help=Rondara Help|Rondara/What is Rondara?",
         "quit=Confirmation|Exit the program?|&Yes/&No",
         "file errors=File not found/I/O error 5",
     }},
};

class Language : public testing::TestWithParam<LanguageRow> {};

TEST_P(Language, AWholeGameShowsEveryTextInTheLanguageAndStoresTheNameInWindows1252) {
    const LanguageRow& row = GetParam();
    StartIn(row.locale, nullptr);
    const TempWorkingDir workingDir;
    for (const char* help : {"Rondara.hlp", "Rondara.en.hlp"}) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(RONDARA_RESOURCES_DIR "/") + help, help));
    }
    QStringList texts;
    QStringList boxes;
    ModalScript modals;
    RecordingSink sounds;
    auto random = std::make_unique<ScriptedRandom>();
    ScriptedRandom& deals = *random;
    TForm1 form(std::move(random), &sounds);
    ASSERT_FALSE(form.Terminated());
    QString information;
    modals.Then([&information](QWidget* dialog) {
        QStringList labels;
        for (const TextLabel* label : dialog->findChildren<TextLabel*>()) {
            labels << label->text();
        }
        information =
            dialog->windowTitle() + QLatin1Char('|') + labels.join(QLatin1Char('/')) +
            QLatin1Char('|') +
            dialog->findChild<PictureControl*>(QStringLiteral("Image1"))->pictureResource();
        Press(QStringLiteral("OK"))(dialog);
    });
    form.show();
    ASSERT_TRUE(modals.WaitFor(1));
    texts << "caption=" + form.windowTitle();
    for (const QAction* menu : form.findChild<QMenuBar*>()->actions()) {
        texts << "menu=" + MenuText(*menu->menu());
    }
    QStringList labels;
    for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
        labels << PartOf<TextLabel>(form, name)->text();
    }
    texts << "labels=" + labels.join(QLatin1Char('/'));
    texts << "information=" + information;

    // Both questions answered by their access letters: no new game, then a harder one.
    deals.Append(DrawsDealing(TwoSwapsFromSolved()));
    ChooseMenu(form, {"Spiel1", "Neu1"});
    modals.Then(Key(boxes, row.no));
    ChooseMenu(form, {"Spiel1", "Neu1"});
    modals.Then(Key(boxes, row.yes));
    deals.Append(DrawsDealing(TwoSwapsFromSolved()));
    ChooseMenu(form, {"Optionen1", "Schwierigkeitsgrad1", "Schwer1"});
    ASSERT_TRUE(modals.WaitFor(3)) << modals.seen.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(boxes.size(), 2);
    texts << "new game=" + boxes[0] << "difficulty=" + boxes[1];

    // 350 + 26 * 25 points for the solved board, then five lives lost, a name entered.
    for (int i = 0; i < 5; ++i) {
        deals.Append(DrawsDealing(ProofAgainstTurns()));
    }
    for (const char* part : {"s1", "i11", "ArrowButton1", "ArrowButton2", "s2", "i21"}) {
        ClickPart(form, part);
    }
    modals
        .Then([&boxes](QWidget* box) {
            boxes << DescribeBox(box);
            Type(QStringLiteral("Zoë"))(box);
        })
        .Then(Key(boxes, row.yes))
        .Then([&boxes](QWidget* box) {
            boxes << DescribeBox(box);
            PressKey(box, Qt::Key_Return);
        });
    for (int i = 0; i < 5 * 30; ++i) {
        ClickPart(form, "ArrowButton1");
    }
    ASSERT_TRUE(modals.WaitFor(6));
    ASSERT_EQ(boxes.size(), 5);
    texts << "name=" + boxes[2] << "question=" + boxes[3] << "lost=" + boxes[4];

    QString highscores;
    modals.Then([&highscores](QWidget* dialog) {
        highscores = dialog->windowTitle() + "|";
        for (const char* place : {"1", "2"}) {
            highscores += dialog->findChild<TextLabel*>(QStringLiteral("n") + place)->text() + " " +
                          dialog->findChild<TextLabel*>(QStringLiteral("p") + place)->text() +
                          (place[0] == '1' ? "/" : "");
        }
        Press(QStringLiteral("OK"))(dialog);
    });
    ChooseMenu(form, {"Spiel1", "Highscoreanzeigen1"});
    ASSERT_TRUE(modals.WaitFor(7));
    texts << "highscores=" + highscores;

    ChooseMenu(form, {"Hilfe1", "Hilfe2"});
    texts << "help=" + HelpShown();

    modals.Then(Key(boxes, row.no));
    form.close();
    ASSERT_TRUE(modals.WaitFor(8));
    EXPECT_TRUE(form.isVisible()) << "the quit question's No closed the window";
    texts << "quit=" + boxes.back();

    texts << "file errors=" + QString::fromUtf8(EInOutError(EInOutError::FileNotFound).what()) +
                 "/" + QString::fromUtf8(EInOutError::FromErrno(EIO).what());

    EXPECT_EQ(texts, row.expected);

    // The file keeps the name in Windows-1252 whatever the language: "Zo", 0xEB.
    QFile file(QStringLiteral("Highscore.rdz"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 5 * 260);
    EXPECT_EQ(bytes.left(4), QByteArray("\x03Zo\xEB", 4));
}

INSTANTIATE_TEST_SUITE_P(Locales, Language, testing::ValuesIn(Rows),
                         [](const testing::TestParamInfo<LanguageRow>& info) {
                             return std::string(info.param.name);
                         });

struct RuleRow {
    const char* name;
    const char* lcAll;
    const char* language;
    const char* lang;
    const char* lcMessages;
    const char* expected;
};

// The language rule: German under "C", "POSIX" and German locales, English under any other
// locale without a catalogue of its own, and LANGUAGE as gettext reads it.
const RuleRow RuleRows[] = {
    {"C", "C", nullptr, nullptr, nullptr, "&Spiel"},
    {"CIgnoresLanguage", "C", "en", nullptr, nullptr, "&Spiel"},
    {"PosixIgnoresLanguage", "POSIX", "en", nullptr, nullptr, "&Spiel"},
    {"NoLocaleAtAll", nullptr, "en", nullptr, nullptr, "&Spiel"},
    {"CUtf8", "C.UTF-8", nullptr, nullptr, nullptr, "&Spiel"},
    {"CUtf8WithLanguageEnglish", "C.UTF-8", "en", nullptr, nullptr, "&Game"},
    {"German", "de_DE.UTF-8", nullptr, nullptr, nullptr, "&Spiel"},
    {"GermanWithLanguageEnglish", "de_DE.UTF-8", "en", nullptr, nullptr, "&Game"},
    {"GermanWithLanguageFrench", "de_DE.UTF-8", "fr", nullptr, nullptr, "&Game"},
    {"English", "en_US.UTF-8", nullptr, nullptr, nullptr, "&Game"},
    {"EnglishWithLanguageGerman", "en_US.UTF-8", "de", nullptr, nullptr, "&Spiel"},
    {"EnglishWithLanguageFrenchThenAustrian", "en_US.UTF-8", "fr:de_AT", nullptr, nullptr,
     "&Spiel"},
    {"FrenchWithoutCatalogue", "fr_FR.UTF-8", nullptr, nullptr, nullptr, "&Game"},
    {"LangEnglishMessagesGerman", nullptr, nullptr, "en_US.UTF-8", "de_DE.UTF-8", "&Spiel"},
    {"LangGermanMessagesEnglish", nullptr, nullptr, "de_DE.UTF-8", "en_US.UTF-8", "&Game"},
};

class LanguageRule : public testing::TestWithParam<RuleRow> {};

TEST_P(LanguageRule, PicksTheCatalogue) {
    const RuleRow& row = GetParam();
    StartIn(row.lcAll, row.language, row.lang, row.lcMessages);
    EXPECT_EQ(QTr("&Spiel"), QString::fromUtf8(row.expected));
    // The core looks up through the same choice.
    EXPECT_EQ(QString::fromUtf8(Tr("&Spiel")), QString::fromUtf8(row.expected));
}

INSTANTIATE_TEST_SUITE_P(Settings, LanguageRule, testing::ValuesIn(RuleRows),
                         [](const testing::TestParamInfo<RuleRow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
