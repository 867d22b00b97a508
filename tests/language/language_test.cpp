// The game's texts in the player's language, as a player meets them: the whole game played in
// every language (under German, C, and locales both installed and not), every text read off the
// real windows and boxes, the boxes answered by their access letters, every menu's access letters
// apart, and the highscore file read back byte by byte; then the rows of the language rule's table
// (language_rule_rows.h) that choose among the build's catalogues, one text under many settings
// of the locale and LANGUAGE, and the plural forms. The installed locales come
// from a private folder of the build (LOCPATH, made by make_locales.cmake before the tests run),
// so the tests need no root and change nothing on the system; es_ES, it_IT, nl_NL and pl_PL are
// never made, as on a system where the player's locale is not installed.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "highscore/einouterror.h"
#include "language/qt_language.h"
#include "tests/gui/modal_driver.h"
#include "tests/gui/qt_printers.h"
#include "tests/language/language_rule_rows.h"
#include "tests/support/scripted_random.h"
#include "tests/support/temp_working_dir.h"
#include "tests/ui/main_window_driver.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/rondaramain.h"
#include "widgets/text_label.h"

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so callers that need
// the content must check the size themselves, as the highscore check at the end of the game test
// does.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Points the C library at the private locales; a row whose locale is missing would quietly run
// under "C", so their absence is a failure.
class PrivateLocales : public testing::Environment {
public:
    // Runs once before the tests. A fatal failure here makes googletest skip all of them, and
    // LOCPATH is set only after each of the three locales has been found.
    void SetUp() override {
        for (const char* name : {"de_DE", "en_US", "fr_FR"}) {
            // setlocale() looks in a folder under LOCPATH named after the locale, so for "de_DE"
            // the path tested is RONDARA_TEST_LOCALES/de_DE.UTF-8/LC_CTYPE.
            const std::filesystem::path locale =
                std::filesystem::path(RONDARA_TEST_LOCALES) / (std::string(name) + ".UTF-8");
            ASSERT_TRUE(std::filesystem::exists(locale / "LC_CTYPE"))
                << locale << " is missing: run the test language.MakeLocales first";
        }
        ::setenv("LOCPATH", RONDARA_TEST_LOCALES, 1);
    }
};

// The initialiser of this variable is what registers the environment, before main() begins.
// googletest takes ownership of the object and deletes it, so the pointer must not be deleted
// here.
const auto* const locales = testing::AddGlobalTestEnvironment(new PrivateLocales);

// Sets the locale variables as a player's session would and chooses the language as the game
// does at start-up, with the build's catalogues.
void StartIn(const char* lcAll, const char* language, const char* lang = nullptr,
             const char* lcMessages = nullptr) {
    // All four go first, so that neither the machine's own settings nor those of an earlier test
    // in the same process leak into this one.
    for (const char* variable : {"LC_ALL", "LANG", "LC_MESSAGES", "LANGUAGE"}) {
        ::unsetenv(variable);
    }
    const std::pair<const char*, const char*> settings[] = {
        {"LC_ALL", lcAll}, {"LANG", lang}, {"LC_MESSAGES", lcMessages}, {"LANGUAGE", language}};
    // A null value leaves the variable unset, while "" sets it to an empty string. The rows may
    // need either, so the two are not folded into one.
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
    // The search goes through all levels of children, and the labels come in the order of the
    // object tree, so the expected texts list the buttons in that order, "&Ja/&Nein".
    for (const QPushButton* button : box->findChildren<QPushButton*>()) {
        buttons << button->text();
    }
    return DescribeModal(box) + QLatin1Char('|') + buttons.join(QLatin1Char('/'));
}

// Answers a box by typing its access letter alone, as the boxes allow.
ModalScript::Answer Key(QStringList& seen, Qt::Key key) {
    // The answer runs later, when the box opens, so `seen` is held by reference and must outlive
    // the script. The key is copied.
    return [&seen, key](QWidget* box) {
        // Described before the key is pressed, because the key is meant to close the box.
        seen << DescribeBox(box);
        PressKey(box, key);
    };
}

// The access letters that come twice among `texts` ("&Neu", "&Beenden": none), as "n in A, B".
QStringList Clashes(const QStringList& texts) {
    // QMap keeps its keys sorted, so the clashes come out in the order of the letters and can be
    // compared with a fixed list.
    QMap<QChar, QStringList> byLetter;
    for (const QString& text : texts) {
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        // A text without "&" gives -1 and a text ending in "&" has no letter after it; both are
        // passed over. "E&xit" is filed under "x", and lower case makes "&S" and "&s" the same
        // key.
        if (at >= 0 && at + 1 < text.size()) {
            byLetter[text[at + 1].toLower()] << text;
        }
    }
    QStringList clashes;
    for (auto letter = byLetter.cbegin(); letter != byLetter.cend(); ++letter) {
        // One entry per letter, however many texts share it: "&Soundeffekte" and
        // "&Schwierigkeitsgrad" give the single entry "s in &Soundeffekte, &Schwierigkeitsgrad".
        if (letter.value().size() > 1) {
            clashes << QString(letter.key()) + " in " + letter.value().join(QStringLiteral(", "));
        }
    }
    return clashes;
}

// The clashes of `menu` and of each of its submenus.
QStringList MenuClashes(const QMenu& menu) {
    QStringList items;
    QStringList clashes;
    for (const QAction* action : menu.actions()) {
        // The entry that opens a submenu counts among the items of this level, since its letter
        // competes with its neighbours'. The items inside the submenu are compared only with each
        // other, in the recursive call.
        if (!action->isSeparator()) {
            items << action->text();
        }
        if (action->menu() != nullptr) {
            clashes << MenuClashes(*action->menu());
        }
    }
    // This level's clashes come first, followed by those of the submenus in menu order.
    return Clashes(items) + clashes;
}

// Each menu of the menu bar with its items, "&Spiel: &Neu, ..., &Beenden", submenus in brackets.
QString MenuText(const QMenu& menu) {
    QStringList items;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            continue;
        }
        // A submenu calls back into this function and so brings its own title and brackets:
        // "&Optionen: [&Soundeffekte, &Schwierigkeitsgrad: [...]]".
        items << (action->menu() != nullptr ? MenuText(*action->menu()) : action->text());
    }
    return menu.title() + QStringLiteral(": [") + items.join(QStringLiteral(", ")) + "]";
}

// The help window's caption and its first two headings.
QString HelpShown() {
    // The help window is recognised by its build, a visible top-level window with a text browser
    // as a direct child, so the search needs no pointer from the game. A window holding a browser
    // deeper down does not match.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* browser = window->findChild<QTextBrowser*>(QString(), Qt::FindDirectChildrenOnly);
        if (browser == nullptr || !window->isVisible()) {
            continue;
        }
        QStringList headings;
        for (QTextBlock block = browser->document()->begin(); block.isValid();
             block = block.next()) {
            // headingLevel() is 0 for ordinary paragraphs. After two headings the loop still runs
            // to the end of the document but adds nothing more.
            if (block.blockFormat().headingLevel() > 0 && headings.size() < 2) {
                headings << block.text();
            }
        }
        return window->windowTitle() + QLatin1Char('|') + headings.join(QLatin1Char('/'));
    }
    return QStringLiteral("no help window");
}

// One run of the whole game. The test sets only LC_ALL from the row and leaves LANGUAGE, LANG and
// LC_MESSAGES unset, so the locale name alone decides the language.
struct LanguageRow {
    const char* name;
    const char* locale; // LC_ALL
    // The access letters of the two answers in this language, J and N for "&Ja/&Nein". They are
    // typed without Alt, so a wrong letter leaves the question unanswered and the test fails while
    // waiting.
    Qt::Key yes;
    Qt::Key no;
    // The texts in exactly the order in which the test collects them, each with the label the test
    // puts in front. The whole list is compared at once, so a new step in the game needs a new
    // entry at the same place in every row.
    QStringList expected;
};

// What the player types as their name: the first letter is refused, as the highscore file cannot
// keep it; "Zoë" is kept, its "ë" as the one byte 0xEB.
const QString TypedName = QStringLiteral("ŁZoë");

// Used by two rows, and compared with a row's list later on to decide whether the one German clash
// of access letters is allowed. It must stay above Rows, which copies it: objects of one source
// file are initialised from top to bottom.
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
    "refused=Das Zeichen „Ł“ kann nicht gespeichert werden.",
    "question=Bestätigung|\"Zoë\" übernehmen?|&Ja/&Nein",
    "lost=Information|Leider haben Sie dieses Spiel verloren. Sie haben insgesamt 1000 Punkte "
    "erspielt.|OK",
    "highscores=Highscore|Zoë 1000/leer 0",
    "help=Rondara-Hilfe|Rondara/Was ist Rondara?",
    "quit=Bestätigung|Programm beenden?|&Ja/&Nein",
    "file errors=Datei nicht gefunden/E/A-Fehler 5",
    "list without file=Datei nicht gefunden.|leer 0",
};

// The C row expects German, the program's own language, while the rows marked NotInstalled expect
// their own language although the C library has no such locale. Together they hold the choice of
// catalogue apart from whether setlocale() succeeds.
const LanguageRow Rows[] = {
    {"German", "de_DE.UTF-8", Qt::Key_J, Qt::Key_N, German},
    {"C", "C", Qt::Key_J, Qt::Key_N, German},
    {"English",
     "en_US.UTF-8",
     Qt::Key_Y,
     Qt::Key_N,
     {
         "caption=Rondara V1.0",
         "menu=&Game: [&New, &Show high scores, E&xit]",
         "menu=&Options: [&Sound effects, &Difficulty: [&Easy (50 moves available), &Medium "
         "(40 moves available), &Hard (30 moves available)]]",
         "menu=&Help: [&Help, &Rules of the game, &About Rondara]",
         "labels=The puzzle of ring and fork/Points:/Moves:/Lives:",
         "information=About Rondara|© 2026 Rondara Spielestudio/V1.0|:/title_en.bmp",
         "new game=Confirmation|Do you really want to abandon the current game?|&Yes/&No",
         "difficulty=Warning|If you change the difficulty while a game is running, the "
         "current game is abandoned and a new one is started.\nContinue?|&Yes/&No",
         "name=New high score|Please enter your name|OK/Cancel",
         "refused=The character “Ł” cannot be saved.",
         "question=Confirmation|Enter \"Zoë\" in the high score list?|&Yes/&No",
         "lost=Information|Sorry, you have lost this game. You scored a total of 1000 points.|OK",
         "highscores=High scores|Zoë 1000/empty 0",
         "help=Rondara Help|Rondara/What is Rondara?",
         "quit=Confirmation|Exit the program?|&Yes/&No",
         "file errors=File not found/I/O error 5",
         "list without file=File not found.|empty 0",
     }},
    {"French",
     "fr_FR.UTF-8",
     Qt::Key_O,
     Qt::Key_N,
     {
         "caption=Rondara V1.0",
         "menu=&Jeu: [&Nouvelle partie, &Meilleurs scores, &Quitter]",
         "menu=&Options: [&Effets sonores, &Difficulté: [&Facile (50 coups disponibles), "
         "&Moyen (40 coups disponibles), &Difficile (30 coups disponibles)]]",
         "menu=&Aide: [&Aide, &Règles du jeu, À &propos de Rondara]",
         "labels=Casse-tête à anneau et fourche/Points :/Coups :/Vies :",
         "information=À propos de Rondara|© 2026 Rondara Spielestudio/V1.0|:/title_fr.bmp",
         "new game=Confirmation|Voulez-vous vraiment abandonner la partie en cours ?|&Oui/&Non",
         "difficulty=Avertissement|Si vous changez de difficulté pendant une partie, la "
         "partie en cours est abandonnée et une nouvelle commence.\nContinuer ?|&Oui/&Non",
         "name=Nouveau meilleur score|Veuillez saisir votre nom|OK/Annuler",
         "refused=Le caractère « Ł » ne peut pas être enregistré.",
         "question=Confirmation|Inscrire « Zoë » au tableau des meilleurs scores ?|&Oui/&Non",
         "lost=Information|Dommage, vous avez perdu cette partie. Vous avez marqué 1000 "
         "points au total.|OK",
         "highscores=Meilleurs scores|Zoë 1000/vide 0",
         "help=Aide de Rondara|Rondara/Qu'est-ce que Rondara ?",
         "quit=Confirmation|Quitter le programme ?|&Oui/&Non",
         "file errors=Fichier introuvable/Erreur d'E/S 5",
         "list without file=Fichier introuvable.|vide 0",
     }},
    {"SpanishNotInstalled",
     "es_ES.UTF-8",
     Qt::Key_S,
     Qt::Key_N,
     {
         "caption=Rondara V1.0",
         "menu=&Juego: [&Nueva partida, &Mejores puntuaciones, &Salir]",
         "menu=&Opciones: [&Efectos de sonido, &Dificultad: [&Fácil (50 jugadas disponibles), "
         "&Media (40 jugadas disponibles), &Difícil (30 jugadas disponibles)]]",
         "menu=&Ayuda: [&Ayuda, &Reglas del juego, A&cerca de Rondara]",
         "labels=El puzle del anillo y la horquilla/Puntos:/Jugadas:/Vidas:",
         "information=Acerca de Rondara|© 2026 Rondara Spielestudio/V1.0|:/title_es.bmp",
         "new game=Confirmación|¿Seguro que quieres abandonar la partida actual?|&Sí/&No",
         "difficulty=Advertencia|Si cambias la dificultad durante una partida, la partida "
         "actual se abandona y empieza una nueva.\n¿Continuar?|&Sí/&No",
         "name=Nueva mejor puntuación|Escribe tu nombre|OK/Cancelar",
         "refused=El carácter «Ł» no se puede guardar.",
         "question=Confirmación|¿Guardar «Zoë» en la lista de mejores puntuaciones?|&Sí/&No",
         "lost=Información|Lo siento, has perdido esta partida. Has conseguido 1000 puntos en "
         "total.|OK",
         "highscores=Mejores puntuaciones|Zoë 1000/vacío 0",
         "help=Ayuda de Rondara|Rondara/¿Qué es Rondara?",
         "quit=Confirmación|¿Salir del programa?|&Sí/&No",
         "file errors=Archivo no encontrado/Error de E/S 5",
         "list without file=Archivo no encontrado.|vacío 0",
     }},
    {"ItalianNotInstalled",
     "it_IT.UTF-8",
     Qt::Key_S,
     Qt::Key_N,
     {
         "caption=Rondara V1.0",
         "menu=&Partita: [&Nuova partita, &Migliori punteggi, &Esci]",
         "menu=&Opzioni: [&Effetti sonori, &Difficoltà: [&Facile (50 mosse disponibili), "
         "&Media (40 mosse disponibili), &Difficile (30 mosse disponibili)]]",
         "menu=&Guida: [&Guida, &Regole del gioco, &Informazioni su Rondara]",
         "labels=Rompicapo di anello e forcella/Punti:/Mosse:/Vite:",
         "information=Informazioni su Rondara|© 2026 Rondara Spielestudio/V1.0|:/title_it.bmp",
         "new game=Conferma|Vuoi davvero abbandonare la partita in corso?|&Sì/&No",
         "difficulty=Avviso|Se cambi la difficoltà durante una partita, la partita in corso "
         "viene abbandonata e ne inizia una nuova.\nContinuare?|&Sì/&No",
         "name=Nuovo record|Inserisci il tuo nome|OK/Annulla",
         "refused=Il carattere «Ł» non può essere salvato.",
         "question=Conferma|Inserire «Zoë» nella classifica dei migliori punteggi?|&Sì/&No",
         "lost=Informazioni|Peccato, hai perso questa partita. Hai totalizzato 1000 punti.|OK",
         "highscores=Migliori punteggi|Zoë 1000/vuoto 0",
         "help=Guida di Rondara|Rondara/Che cos'è Rondara?",
         "quit=Conferma|Uscire dal programma?|&Sì/&No",
         "file errors=File non trovato/Errore di I/O 5",
         "list without file=File non trovato.|vuoto 0",
     }},
    {"DutchNotInstalled",
     "nl_NL.UTF-8",
     Qt::Key_J,
     Qt::Key_N,
     {
         "caption=Rondara V1.0",
         "menu=&Spel: [&Nieuw, &Topscores tonen, &Afsluiten]",
         "menu=&Opties: [&Geluidseffecten, &Moeilijkheidsgraad: [&Eenvoudig (50 zetten "
         "beschikbaar), &Gemiddeld (40 zetten beschikbaar), &Moeilijk (30 zetten "
         "beschikbaar)]]",
         "menu=&Help: [&Help, &Spelregels, &Over Rondara]",
         "labels=Het denkspel van ring en vork/Punten:/Zetten:/Levens:",
         "information=Over Rondara|© 2026 Rondara Spielestudio/V1.0|:/title_nl.bmp",
         "new game=Bevestiging|Wil je het huidige spel echt afbreken?|&Ja/&Nee",
         "difficulty=Waarschuwing|Als je tijdens een spel de moeilijkheidsgraad wijzigt, "
         "wordt het huidige spel afgebroken en begint er een nieuw.\nDoorgaan?|&Ja/&Nee",
         "name=Nieuwe topscore|Vul je naam in|OK/Annuleren",
         "refused=Het teken “Ł” kan niet worden opgeslagen.",
         "question=Bevestiging|“Zoë” in de lijst met topscores zetten?|&Ja/&Nee",
         "lost=Informatie|Helaas, je hebt dit spel verloren. Je hebt in totaal 1000 punten "
         "behaald.|OK",
         "highscores=Topscores|Zoë 1000/leeg 0",
         "help=Rondara Help|Rondara/Wat is Rondara?",
         "quit=Bevestiging|Programma afsluiten?|&Ja/&Nee",
         "file errors=Bestand niet gevonden/I/O-fout 5",
         "list without file=Bestand niet gevonden.|leeg 0",
     }},
    {"PolishNotInstalled",
     "pl_PL.UTF-8",
     Qt::Key_T,
     Qt::Key_N,
     {
         "caption=Rondara V1.0",
         "menu=&Gra: [&Nowa gra, Najlepsze &wyniki, &Zakończ]",
         "menu=&Opcje: [&Efekty dźwiękowe, &Poziom trudności: [Ł&atwy (50 dostępnych ruchów), "
         "Ś&redni (40 dostępnych ruchów), &Trudny (30 dostępnych ruchów)]]",
         "menu=&Pomoc: [&Pomoc, &Zasady gry, &O grze Rondara]",
         "labels=Łamigłówka pierścienia i widełek/Punkty:/Ruchy:/Życia:",
         "information=O grze Rondara|© 2026 Rondara Spielestudio/V1.0|:/title_pl.bmp",
         "new game=Potwierdzenie|Czy na pewno przerwać bieżącą grę?|&Tak/&Nie",
         "difficulty=Ostrzeżenie|Zmiana poziomu trudności w trakcie gry przerywa bieżącą grę "
         "i rozpoczyna nową.\nKontynuować?|&Tak/&Nie",
         "name=Nowy rekord|Wpisz swoje imię|OK/Anuluj",
         "refused=Znaku „Ł” nie można zapisać.",
         "question=Potwierdzenie|Wpisać „Zoë” na listę najlepszych wyników?|&Tak/&Nie",
         "lost=Informacja|Niestety, ta gra jest przegrana. Łącznie zdobyto 1000 punktów.|OK",
         "highscores=Najlepsze wyniki|Zoë 1000/puste 0",
         "help=Rondara – pomoc|Rondara/Czym jest Rondara?",
         "quit=Potwierdzenie|Zakończyć program?|&Tak/&Nie",
         "file errors=Nie znaleziono pliku/Błąd wejścia/wyjścia 5",
         "list without file=Nie znaleziono pliku.|puste 0",
     }},
};

// Carries nothing but the row. Each test builds its own window, folder and scripts, so the rows do
// not depend on the order in which they run.
class Language : public testing::TestWithParam<LanguageRow> {};

// Plays one game from start to quit question and gathers every text on the way. Each answer is
// queued in `modals` before the action that opens its box, because a modal box blocks the caller
// until it is answered. The numbers given to WaitFor count all boxes since the start: 1 for the
// information, 3 after the two questions, 6 after the lost game, 7 for the list, 8 for quitting,
// 10 at the end.
TEST_P(Language, AWholeGameShowsEveryTextInTheLanguageAndStoresTheNameInWindows1252) {
    const LanguageRow& row = GetParam();
    // The language has to be chosen before the form exists, because the form is built with its
    // texts.
    StartIn(row.locale, nullptr);
    const TempWorkingDir workingDir;
    const QDir resources(QStringLiteral(RONDARA_RESOURCES_DIR));
    // The copies get the bare file name, so they land in the temporary working folder, where the
    // game's highscore file is written too. Nothing in the source folder is touched.
    for (const QString& help : resources.entryList({QStringLiteral("Rondara*.hlp")})) {
        ASSERT_TRUE(QFile::copy(resources.filePath(help), help));
    }
    QStringList texts;
    QStringList boxes;
    ModalScript modals;
    RecordingSink sounds;
    auto random = std::make_unique<ScriptedRandom>();
    // Taken before the pointer moves into the form. The move hands over ownership but leaves the
    // object where it is, so the reference can go on feeding draws for as long as the form lives.
    ScriptedRandom& deals = *random;
    TForm1 form(std::move(random), &sounds);
    ASSERT_FALSE(form.Terminated());
    QString information;
    // Queued before show(), because the information dialog opens by itself when the window first
    // appears.
    modals.Then([&information](QWidget* dialog) {
        QStringList labels;
        for (const TextLabel* label : dialog->findChildren<TextLabel*>()) {
            labels << label->text();
        }
        // Title, labels and the name of the picture's resource. The last part proves that the
        // title picture changes with the language as well, such as ":/title_en.bmp" for English.
        information =
            dialog->windowTitle() + QLatin1Char('|') + labels.join(QLatin1Char('/')) +
            QLatin1Char('|') +
            dialog->findChild<PictureControl*>(QStringLiteral("Image1"))->pictureResource();
        Press(QStringLiteral("OK"))(dialog);
    });
    form.show();
    ASSERT_TRUE(modals.WaitFor(1));
    texts << "caption=" + form.windowTitle();
    QStringList menuTitles;
    QStringList clashes;
    // The menus are read from the live menu bar, so their order in `texts` is the order on screen.
    for (const QAction* menu : form.findChild<QMenuBar*>()->actions()) {
        texts << "menu=" + MenuText(*menu->menu());
        menuTitles << menu->text();
        clashes << MenuClashes(*menu->menu());
    }
    // The titles on the bar compete with each other just like the items of a menu, but MenuClashes
    // sees only what lies below a title, so they are checked here.
    clashes << Clashes(menuTitles);
    QStringList labels;
    for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
        labels << PartOf<TextLabel>(form, name)->text();
    }
    texts << "labels=" + labels.join(QLatin1Char('/'));
    texts << "information=" + information;

    // Both questions answered by their access letters: no new game, then a harder one.
    deals.Append(DrawsDealing(TwoSwapsFromSolved()));
    // The first "new game" finds no game running and asks nothing. The second one meets the
    // running game and brings up the question, which is why only one answer is queued for the two.
    ChooseMenu(form, {"Spiel1", "Neu1"});
    modals.Then(Key(boxes, row.no));
    ChooseMenu(form, {"Spiel1", "Neu1"});
    // Changing the difficulty asks its own question. After Yes a new game is dealt, so its draws
    // are queued next, before the menu is chosen.
    modals.Then(Key(boxes, row.yes));
    deals.Append(DrawsDealing(TwoSwapsFromSolved()));
    ChooseMenu(form, {"Optionen1", "Schwierigkeitsgrad1", "Schwer1"});
    // Three boxes in all: the information at the start and the two questions. On failure the boxes
    // met so far are printed, which shows where the script and the game parted.
    ASSERT_TRUE(modals.WaitFor(3)) << modals.seen.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(boxes.size(), 2);
    texts << "new game=" + boxes[0] << "difficulty=" + boxes[1];

    // 350 + 26 * 25 points for the solved board, then five lives lost, a name entered.
    for (int i = 0; i < 5; ++i) {
        // Five boards for five lives: one dealt after the solved board and one after each of the
        // first four lost lives. Losing the fifth ends the game.
        deals.Append(DrawsDealing(ProofAgainstTurns()));
    }
    // These clicks undo the two swaps and solve the board. The score is 350 + 650 = 1000, the
    // number found in the "lost" and "highscores" texts of every row.
    for (const char* part : {"s1", "i11", "ArrowButton1", "ArrowButton2", "s2", "i21"}) {
        ClickPart(form, part);
    }
    QString refused;
    // The three boxes at the end of a lost game, in order: the name, the question whether to enter
    // it, and the closing message. All are queued now, since they follow one another inside a
    // single click further down.
    modals
        .Then([&boxes, &refused](QWidget* box) {
            // Recorded before anything is typed, so boxes[2] holds the prompt without the note
            // about the refused letter.
            boxes << DescribeBox(box);
            auto* field = box->findChild<QLineEdit*>();
            // Inside a lambda this leaves only the lambda, not the test. The later checks on the
            // number of boxes then stop the test itself.
            ASSERT_NE(field, nullptr);
            for (const QChar character : TypedName) {
                // Each character goes in as a key event that carries its text, because "Ł" and "ë"
                // have no key code to click. Setting the field's text directly would bypass the
                // handling of typed letters that this step is about.
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character),
                                    Qt::NoModifier);
            }
            // The prompt, then the note on the refused letter.
            const QStringList shown = DescribeModal(box).split(QLatin1Char('/'));
            // Everything after the first "/" is the note, put together again in case it contains a
            // "/" of its own. If no note appeared the text stays empty and the comparison at the
            // end fails.
            refused = shown.size() > 1 ? shown.mid(1).join(QLatin1Char('/')) : QString();
            QTest::keyClick(field, Qt::Key_Return);
        })
        .Then(Key(boxes, row.yes))
        .Then([&boxes](QWidget* box) {
            boxes << DescribeBox(box);
            PressKey(box, Qt::Key_Return);
        });
    // Hard gives 30 moves a life, so five lives take 5 * 30 = 150 presses. The last press is the
    // one that brings up the name box and the two after it.
    for (int i = 0; i < 5 * 30; ++i) {
        ClickPart(form, "ArrowButton1");
    }
    ASSERT_TRUE(modals.WaitFor(6));
    ASSERT_EQ(boxes.size(), 5);
    texts << "name=" + boxes[2] << "refused=" + refused << "question=" + boxes[3]
          << "lost=" + boxes[4];
    // Fields are counted from 0, so section 2 of "title|text|&Ja/&Nein" is the buttons. This
    // checks that the letters for Yes and No differ in each language.
    clashes << Clashes(boxes[3].section(QLatin1Char('|'), 2).split(QLatin1Char('/')));

    QString highscores;
    // Reads the first two places only: the name just entered and a place that is still empty,
    // which shows the language's word for it, as in "Zoë 1000/leer 0".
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

    // The help window is not modal, so no answer is queued and it can be read as soon as the menu
    // call returns.
    ChooseMenu(form, {"Hilfe1", "Hilfe2"});
    texts << "help=" + HelpShown();

    // No must keep the window open. The remaining steps go on using the same form, so this is more
    // than a check of the text.
    modals.Then(Key(boxes, row.no));
    form.close();
    ASSERT_TRUE(modals.WaitFor(8));
    EXPECT_TRUE(form.isVisible()) << "the quit question's No closed the window";
    texts << "quit=" + boxes.back();

    // The messages are plain bytes in UTF-8, hence the conversion. EIO is 5 on Linux, which is the
    // number at the end of "E/A-Fehler 5".
    texts << "file errors=" + QString::fromUtf8(EInOutError(EInOutError::FileNotFound).what()) +
                 "/" + QString::fromUtf8(EInOutError::FromErrno(EIO).what());

    // The list without its file: the error, then the dialog's own placeholders.
    const QByteArray bytes = ReadBytes(QStringLiteral("Highscore.rdz"));
    // The bytes were read just above because the check at the end needs the file as the game wrote
    // it, and it is gone from here on.
    ASSERT_TRUE(QFile::remove(QStringLiteral("Highscore.rdz")));
    QString placeholders;
    modals.Then([&boxes](QWidget* box) {
        boxes << DescribeBox(box);
        PressKey(box, Qt::Key_Return);
    });
    // The second of two boxes for one menu call: after the error is dismissed the list still
    // opens, with placeholders instead of entries.
    modals.Then([&placeholders](QWidget* dialog) {
        placeholders = dialog->findChild<TextLabel*>(QStringLiteral("n1"))->text() + " " +
                       dialog->findChild<TextLabel*>(QStringLiteral("p1"))->text();
        Press(QStringLiteral("OK"))(dialog);
    });
    ChooseMenu(form, {"Spiel1", "Highscoreanzeigen1"});
    ASSERT_TRUE(modals.WaitFor(10)) << modals.seen.join(QLatin1Char('\n')).toStdString();
    // Section 1 alone is the message, without title and button: "Datei nicht gefunden." followed
    // by "leer 0".
    texts << "list without file=" + boxes.back().section(QLatin1Char('|'), 1, 1) + "|" +
                 placeholders;

    // One comparison of the whole list, so a failure shows every differing text of the language in
    // a single run instead of stopping at the first.
    EXPECT_EQ(texts, row.expected);
    // Every translation keeps the access letters of a menu apart. The German texts are the
    // program's own and stay as they are, with the one clash they always had.
    const QStringList allowed = row.expected == German
                                    ? QStringList{"s in &Soundeffekte, &Schwierigkeitsgrad"}
                                    : QStringList{};
    // By now `clashes` holds those within the menus, those among the titles on the bar and those
    // between Yes and No.
    EXPECT_EQ(clashes, allowed) << "access letters clash within a menu";

    // The file keeps the name in Windows-1252 whatever the language: "Zo", 0xEB.
    ASSERT_EQ(bytes.size(), 5 * 260);
    // The first byte is the length of the name, 3, followed by one byte per letter. In UTF-8 "ë"
    // would take two bytes, 0xC3 0xAB, and the length would be 4, so this tells the encodings
    // apart. The explicit 4 gives the array its size.
    EXPECT_EQ(bytes.left(4), QByteArray("\x03Zo\xEB", 4));
}

INSTANTIATE_TEST_SUITE_P(Locales, Language, testing::ValuesIn(Rows),
                         [](const testing::TestParamInfo<LanguageRow>& info) {
                             // googletest accepts only letters, digits and underscores here and
                             // wants each name once, so the rows have names of their own instead
                             // of "de_DE.UTF-8".
                             return std::string(info.param.name);
                         });

// "&Spiel" as each language with a catalogue of the build shows it.
const std::map<std::string, QString> GameMenu = {
    {"de", QStringLiteral("&Spiel")},   {"en", QStringLiteral("&Game")},
    {"es", QStringLiteral("&Juego")},   {"fr", QStringLiteral("&Jeu")},
    {"it", QStringLiteral("&Partita")}, {"nl", QStringLiteral("&Spel")},
    {"pl", QStringLiteral("&Gra")}};

// The rows of the language rule's table that choose among the build's catalogues.
std::vector<RuleRow> BuildRuleRows() {
    // StartIn always points at the build's folder, so rows meant for any other set of catalogues
    // would be judged against the wrong one and are left out. The order of the table is kept.
    std::vector<RuleRow> rows;
    for (const RuleRow& row : RuleRows) {
        if (row.catalogues == Catalogues::Build) {
            rows.push_back(row);
        }
    }
    return rows;
}

// The two plain tests further down share the name but not this class. The rows run as the suite
// Settings/LanguageRule, which keeps them separate from those.
class LanguageRule : public testing::TestWithParam<RuleRow> {};

TEST_P(LanguageRule, PicksTheCatalogue) {
    const RuleRow& row = GetParam();
    // The order differs from the one in which the variables are usually listed: LC_ALL, LANGUAGE,
    // LANG, LC_MESSAGES. All are const char*, so the compiler would not notice two of them
    // swapped.
    StartIn(row.lcAll, row.language, row.lang, row.lcMessages);
    EXPECT_EQ(LanguageCode(), QString::fromLatin1(row.expected));
    // at() throws for a code without an entry, so a row expecting a new language fails until
    // GameMenu has its text.
    const QString expected = GameMenu.at(row.expected);
    // The code alone could be right while the texts are not, so a looked-up text is checked as
    // well.
    EXPECT_EQ(QTr("&Spiel"), expected);
    // The core looks up through the same choice.
    EXPECT_EQ(QString::fromUtf8(Tr("&Spiel")), expected);
}

INSTANTIATE_TEST_SUITE_P(Settings, LanguageRule, testing::ValuesIn(BuildRuleRows()),
                         [](const testing::TestParamInfo<RuleRow>& info) {
                             // The names come from the shared table, so a name there has to be
                             // unique and fit for googletest too.
                             return std::string(info.param.name);
                         });

// German is the program's own: the build makes no catalogue for it, and with no catalogues at all
// (a folder emptied by a cleaner) every locale gets German.
TEST(LanguageRule, GermanNeedsNoCatalogue) {
    // A "de" folder would mean that German had become a catalogue like the others, and the
    // fallback tested below would no longer be the only source of German texts.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(RONDARA_LOCALE_DIR) / "de"));
    const TempWorkingDir empty;
    for (const auto& [lcAll, language] : {std::pair{"de_DE.UTF-8", ""},
                                          {"en_US.UTF-8", ""},
                                          {"de_DE.UTF-8", "fr"},
                                          {"fr_FR.UTF-8", "en"}}) {
        StartIn(lcAll, language);
        // The second choice replaces the one StartIn has just made with the build's catalogues.
        // For "en_US.UTF-8" that was English, so the row also shows that nothing of an earlier
        // choice is left behind.
        SelectLanguage(QDir::currentPath().toStdString());
        // The key is itself the German text, so a lookup without a catalogue returns it unchanged.
        EXPECT_EQ(QTr("&Spiel"), QStringLiteral("&Spiel")) << lcAll << " " << language;
        EXPECT_EQ(LanguageCode(), QStringLiteral("de"));
    }
}

// A catalogue that is no catalogue leaves the program's own texts rather than half a language.
TEST(LanguageRule, AnUnreadableCatalogueGivesGerman) {
    const TempWorkingDir folder;
    // The layout gettext expects below a locale folder: language, LC_MESSAGES, then the program's
    // name with ".mo". The path is relative and so lies in the temporary folder.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("fr/LC_MESSAGES")));
    QFile broken(QStringLiteral("fr/LC_MESSAGES/rondara.mo"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a catalogue");
    // Closed before the language is chosen, so that the bytes are in the file and not still in
    // Qt's buffer.
    broken.close();
    ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
    ::unsetenv("LANGUAGE");
    // French is asked for and its file exists, so only the content can be the reason for falling
    // back.
    SelectLanguage(QDir::currentPath().toStdString());
    EXPECT_EQ(QTr("&Spiel"), QStringLiteral("&Spiel"));
    // The code must follow the texts: "fr" here beside German texts would be the mixture this test
    // guards against.
    EXPECT_EQ(LanguageCode(), QStringLiteral("de"));
}

// One number in one language. The number is passed twice, once to choose the form and once as the
// text put into it.
struct PluralRow {
    const char* locale;
    unsigned long points;
    // Only the end of the message, the sentence with the number in it. The sentence before it does
    // not vary with the number.
    const char* expected;
};

// The closing message for numbers where the languages' plural rules part: French counts 0 as
// singular, Polish has one form for 1, one for 2-4, 22-24 ..., and one for 5-21, 25 ...
const PluralRow PluralRows[] = {
    {"de_DE.UTF-8", 1, "Sie haben insgesamt 1 Punkte erspielt."},
    {"en_US.UTF-8", 1, "You scored a total of 1 point."},
    {"en_US.UTF-8", 0, "You scored a total of 0 points."},
    {"fr_FR.UTF-8", 0, "Vous avez marqué 0 point au total."},
    {"fr_FR.UTF-8", 2, "Vous avez marqué 2 points au total."},
    {"nl_NL.UTF-8", 1, "Je hebt in totaal 1 punt behaald."},
    {"pl_PL.UTF-8", 1, "Łącznie zdobyto 1 punkt."},
    {"pl_PL.UTF-8", 2, "Łącznie zdobyto 2 punkty."},
    {"pl_PL.UTF-8", 5, "Łącznie zdobyto 5 punktów."},
    {"pl_PL.UTF-8", 12, "Łącznie zdobyto 12 punktów."},
    {"pl_PL.UTF-8", 22, "Łącznie zdobyto 22 punkty."},
    {"pl_PL.UTF-8", 1025, "Łącznie zdobyto 1025 punktów."},
};

// Needs no window, since the message is looked up and filled in directly.
class PluralForms : public testing::TestWithParam<PluralRow> {};

TEST_P(PluralForms, FollowTheLanguagesRule) {
    const PluralRow& row = GetParam();
    StartIn(row.locale, nullptr);
    // This text is the key into the catalogues, so it must match the program's own letter for
    // letter. If it differs, no translation is found and every row but the German one fails.
    const char* german = "Leider haben Sie dieses Spiel verloren. Sie haben insgesamt %s Punkte "
                         "erspielt.";
    // The German text stands for both singular and plural, which is why German shows "1 Punkte".
    // For Polish, 12 takes the form of 5 although it ends in 2, while 22 takes that of 2; FillIn
    // then puts the number in place of %s.
    const std::string shown = FillIn(TrN(german, german, row.points), std::to_string(row.points));
    EXPECT_TRUE(shown.ends_with(row.expected)) << shown;
}

INSTANTIATE_TEST_SUITE_P(Numbers, PluralForms, testing::ValuesIn(PluralRows),
                         [](const testing::TestParamInfo<PluralRow>& info) {
                             // Language and number together make the name, "pl_1025", so a pair
                             // may appear only once in the table.
                             return std::string(info.param.locale).substr(0, 2) + "_" +
                                    std::to_string(info.param.points);
                         });

} // namespace
