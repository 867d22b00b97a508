// The help viewer on help pages written by the test: where it finds the file, the window it opens,
// the jump macro landing on its topic, links inside the page, the viewer's own message when the
// file is missing, and quitting.
#include "help/help_viewer.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/gui/qt_printers.h"
#include "tests/support/temp_working_dir.h"

namespace {

// A page long enough to scroll: a preface, so that the contents topic does not sit at the very
// top, then the contents with a link to "sr", then the topic "sr" far below. The two anchors are
// written the two usual ways: around the heading's text, and empty between a rule and a heading.
QByteArray HelpPage(const QString& marker) {
    // The marker becomes the page's heading; the rest is the same for each page, so the anchors
    // can be checked alike in all the tests.
    QString html = QStringLiteral("<html><body><h1>%1</h1>").arg(marker);
    for (int i = 0; i < 40; ++i) {
        html += QStringLiteral("<p>Vorwort %1</p>").arg(i);
    }
    html += QStringLiteral("<h2><a name=\"contents\">Inhalt</a></h2>"
                           "<p><a href=\"#sr\">Spielregeln</a></p>");
    // These paragraphs push "sr" well away from "contents", so that a view still standing at one
    // can't pass for the other.
    for (int i = 0; i < 80; ++i) {
        html += QStringLiteral("<p>Absatz %1</p>").arg(i);
    }
    html += QStringLiteral("<hr>\n<a name=\"sr\"></a>\n<h2>Spielregeln</h2>");
    // Text is needed below the last topic too: a page can't scroll past its end, and without it
    // "sr" would stop short of the top of the view.
    for (int i = 0; i < 80; ++i) {
        html += QStringLiteral("<p>Regel %1</p>").arg(i);
    }
    return (html + QStringLiteral("</body></html>")).toUtf8();
}

// A relative path lands in the current working directory, which the tests make a temporary one.
// ASSERT_TRUE needs a function returning void and leaves just this function, so the caller goes on
// after a failure. The file is flushed and closed when it goes out of scope.
void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// A file beside the test executable, removed again at the end of the test.
class FileBesideExecutable {
public:
    // The path is made absolute once, so the destructor removes the same file even if the working
    // directory has changed by then.
    FileBesideExecutable(const QString& name, const QByteArray& content)
        : path_(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(name)) {
        WriteFile(path_, content);
    }
    ~FileBesideExecutable() { QFile::remove(path_); }
    FileBesideExecutable(const FileBesideExecutable&) = delete;
    FileBesideExecutable& operator=(const FileBesideExecutable&) = delete;

    const QString& Path() const { return path_; }

private:
    QString path_;
};

// What a request did: its answer and every message box it showed, as "title|text|buttons".
struct Outcome {
    // The return value of Request(), independent of whether a box was shown.
    bool accepted;
    QStringList messages;
};

// Runs one request; message boxes it opens are read and answered by a click on "OK".
Outcome Ask(HelpViewer& viewer, const QString& fileName, unsigned command,
            const QString& data = QString()) {
    // Request() doesn't return while a modal box is open, so the box has to be answered from
    // inside. The box's own event loop keeps timers running, and this one looks for a box every 10
    // ms.
    QStringList messages;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&messages] {
        // With no box, or one not yet on the screen, the tick does nothing and the next one looks
        // again. Boxes opened one after another are each recorded.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        QStringList buttons;
        for (const QAbstractButton* button : box->buttons()) {
            buttons << button->text();
        }
        // The texts are read before the click, since the click closes the box. A plain message
        // gives "title|text|OK".
        messages << box->windowTitle() + "|" + box->text() + "|" + buttons.join(",");
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    // Started before the request, because nothing after that call runs until the last box is
    // closed.
    answerer.start(10);
    const bool accepted = viewer.Request(fileName, command, data);
    return {accepted, messages};
}

// The browser belongs to the viewer's window, so the pointer is good for as long as that window
// lives. It is null when no window exists or the window holds no browser.
QTextBrowser* BrowserOf(const HelpViewer& viewer) {
    return viewer.Window() == nullptr ? nullptr : viewer.Window()->findChild<QTextBrowser*>();
}

// The top of the anchor's block in document coordinates.
std::optional<int> AnchorTop(const QTextBrowser& browser, const QString& name) {
    // Anchor names sit in the character format of text fragments, so the search goes through each
    // block's fragments and takes the first match. The comparison is case-sensitive, so tests pass
    // the name as the page writes it.
    const QTextDocument& document = *browser.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().anchorNames().contains(name)) {
                return qRound(document.documentLayout()->blockBoundingRect(block).top());
            }
        }
    }
    return std::nullopt;
}

// The anchor sits in the top lines of the visible part of the page.
testing::AssertionResult ShowsAnchorAtTop(const QTextBrowser& browser, const QString& name) {
    // A missing anchor gets a message of its own, so that a page without the topic isn't taken for
    // a wrong scroll position.
    const std::optional<int> top = AnchorTop(browser, name);
    if (!top) {
        return testing::AssertionFailure() << "no anchor " << name.toStdString();
    }
    // Document position minus scroll position is the place in the view: an anchor at 1200 with the
    // bar at 1190 sits 10 px down and passes. The 30 px either way leave room for margins around
    // headings, while a topic a few paragraphs off fails.
    const int offset = *top - browser.verticalScrollBar()->value();
    if (offset < -30 || offset > 30) {
        return testing::AssertionFailure()
               << "anchor " << name.toStdString() << " at " << offset << " px from the top";
    }
    return testing::AssertionSuccess();
}

// The order of the members matters. The working directory is changed first and restored last, and
// the viewer, which is given the owner's address, is destroyed before the owner.
class HelpViewerTest : public testing::Test {
protected:
    // Runs after the members are built, so the relative name lands in the temporary directory and
    // not where the tests were started.
    void SetUp() override { WriteFile(QStringLiteral("Rondara.hlp"), HelpPage("Hilfe")); }

    TempWorkingDir workingDir_;
    QWidget owner_;
    HelpViewer viewer_{&owner_};
};

TEST_F(HelpViewerTest, ContentsOpensANonModalWindowOfTheOwnerAtTheContentsTopic) {
    const Outcome outcome = Ask(viewer_, "Rondara.hlp", HelpViewer::HELP_CONTENTS);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_TRUE(outcome.messages.isEmpty()) << outcome.messages.join("\n").toStdString();

    QWidget* window = viewer_.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The window has a parent and is still a window of its own, not a widget drawn inside the
    // owner; the parent is checked two lines on.
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    EXPECT_EQ(window->parentWidget(), &owner_);
    // The title is the file's base name followed by "-Hilfe", as in the message boxes further
    // down.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Rondara-Hilfe"));
    ASSERT_NE(BrowserOf(viewer_), nullptr);
    EXPECT_TRUE(ShowsAnchorAtTop(*BrowserOf(viewer_), "contents"));
}

// All three requests go to one viewer, and the browser found after the second is used again after
// the third, so the test also relies on the window being reused.
TEST_F(HelpViewerTest, JumpMacroAfterContentsLandsOnTheTopicAndContentsGoesBack) {
    ASSERT_TRUE(Ask(viewer_, "Rondara.hlp", HelpViewer::HELP_CONTENTS).accepted);
    const Outcome jump =
        Ask(viewer_, "Rondara.hlp", HelpViewer::HELP_COMMAND, QStringLiteral(R"(JumpID("","sr"))"));
    EXPECT_TRUE(jump.accepted);
    EXPECT_TRUE(jump.messages.isEmpty()) << jump.messages.join("\n").toStdString();
    QTextBrowser* browser = BrowserOf(viewer_);
    ASSERT_NE(browser, nullptr);
    // Shows that the page really scrolled, whatever tolerance the anchor check allows.
    EXPECT_GT(browser->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(ShowsAnchorAtTop(*browser, "sr"));

    ASSERT_TRUE(Ask(viewer_, "Rondara.hlp", HelpViewer::HELP_CONTENTS).accepted);
    EXPECT_TRUE(ShowsAnchorAtTop(*browser, "contents"));
}

// The link is clicked with a real mouse event, so the test covers the browser's own link handling
// and history and not just Request().
TEST_F(HelpViewerTest, LinkInsideThePageJumpsAndZurueckReturns) {
    ASSERT_TRUE(Ask(viewer_, "Rondara.hlp", HelpViewer::HELP_CONTENTS).accepted);
    QTextBrowser* browser = BrowserOf(viewer_);
    ASSERT_NE(browser, nullptr);
    QPushButton* back = nullptr;
    for (QPushButton* button : viewer_.Window()->findChildren<QPushButton*>()) {
        // text() includes the "&" that marks the shortcut key, so it is part of the comparison.
        if (button->text() == QStringLiteral("&Zurück")) {
            back = button;
        }
    }
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->isEnabled()) << "nothing to go back to on a page just opened";

    std::optional<QPoint> link;
    // The break below leaves just the inner loop; the test of link in this condition ends the
    // outer one.
    for (QTextBlock block = browser->document()->begin(); block.isValid() && !link;
         block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().anchorHref() == "#sr") {
                QTextCursor cursor(browser->document());
                // One character into the link, since a cursor at its very start would stand on the
                // left edge, where a click might miss.
                cursor.setPosition(fragment.fragment().position() + 1);
                // cursorRect() counts from the viewport's corner, which is why the click below
                // goes to the viewport. The link stands right under the contents heading, so it is
                // in view after the request for the contents.
                link = browser->cursorRect(cursor).center();
                break;
            }
        }
    }
    ASSERT_TRUE(link.has_value()) << "no link to #sr in the page";
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, *link);
    EXPECT_TRUE(ShowsAnchorAtTop(*browser, "sr"));

    ASSERT_TRUE(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_TRUE(ShowsAnchorAtTop(*browser, "contents"));
}

// Three states in turn: nothing open, a window open, and a window closed before. Quitting with
// nothing open must not create a window.
TEST_F(HelpViewerTest, QuitClosesTheWindowAndIsAlwaysAccepted) {
    EXPECT_TRUE(Ask(viewer_, "Rondara.hlp", HelpViewer::HELP_QUIT).accepted) << "nothing open";
    EXPECT_EQ(viewer_.Window(), nullptr);

    ASSERT_TRUE(Ask(viewer_, "Rondara.hlp", HelpViewer::HELP_CONTENTS).accepted);
    ASSERT_TRUE(viewer_.Window()->isVisible());
    EXPECT_TRUE(Ask(viewer_, "Rondara.hlp", HelpViewer::HELP_QUIT).accepted);
    // Holds whether the viewer deletes its window or hides it, so either way of closing passes.
    EXPECT_FALSE(viewer_.Window() != nullptr && viewer_.Window()->isVisible());

    ASSERT_TRUE(Ask(viewer_, "Rondara.hlp", HelpViewer::HELP_CONTENTS).accepted) << "reopens";
    EXPECT_TRUE(viewer_.Window()->isVisible());
}

// The refusal must come before a window is made, although the help file is there and could be
// opened.
TEST_F(HelpViewerTest, UnknownRequestIsRefused) {
    EXPECT_FALSE(Ask(viewer_, "Rondara.hlp", 1).accepted);
    EXPECT_EQ(viewer_.Window(), nullptr);
}

// One macro string and what the viewer must make of it.
struct MacroCase {
    const char* name;
    const char* macro;
    bool accepted;
    // In the form Ask() records, "title|text|buttons".
    const char* message; // the viewer's message box, "" for none
};

// GoogleTest finds this by the argument's type and prints the row's name when a case fails, in
// place of its raw bytes.
void PrintTo(const MacroCase& row, std::ostream* out) {
    *out << row.name;
}

// WithParamInterface adds just the parameter. TestWithParam would bring a second testing::Test
// besides the one HelpViewerTest already has.
class HelpMacroTest : public HelpViewerTest, public testing::WithParamInterface<MacroCase> {};

TEST_P(HelpMacroTest, RunsOnlyJumpIdToATopicOfTheFile) {
    const MacroCase& row = GetParam();
    const Outcome outcome =
        Ask(viewer_, "Rondara.hlp", HelpViewer::HELP_COMMAND, QString::fromUtf8(row.macro));
    EXPECT_EQ(outcome.accepted, row.accepted);
    // An empty message stands for an empty list, so a row without one fails if any box appears,
    // and a row with one fails if a second box follows.
    const QStringList expected =
        *row.message == '\0' ? QStringList() : QStringList{QString::fromUtf8(row.message)};
    EXPECT_EQ(outcome.messages, expected);
    // Accepted rows all name "sr", so one check of the position serves them.
    if (row.accepted) {
        ASSERT_NE(BrowserOf(viewer_), nullptr);
        EXPECT_TRUE(ShowsAnchorAtTop(*BrowserOf(viewer_), "sr"));
    }
}

// A macro that is well formed but names an absent topic is refused with a message; a malformed or
// different one is refused silently. "SR" has to find the anchor written "sr", so topics are
// matched whatever their case.
const MacroCase kMacroCases[] = {
    {"AsTheGameBuildsIt", R"(JumpID("","sr"))", true, ""},
    {"AnyCaseAndSpaces", R"(  jumpid ( "" , "SR" ) )", true, ""},
    {"NamedFile", R"(JumpID("Rondara.hlp","sr"))", true, ""},
    {"UnknownTopic", R"(JumpID("","xy"))", false,
     "Rondara-Hilfe|Das Thema „xy“ ist in der Hilfedatei „Rondara.hlp“ nicht vorhanden.|OK"},
    {"EmptyTopic", R"(JumpID("",""))", false, ""},
    {"OtherMacro", R"(JumpContext("","sr"))", false, ""},
    {"UnquotedTopic", R"(JumpID("",sr))", false, ""},
    {"MissingBracket", R"(JumpID("","sr")", false, ""},
    {"TrailingText", R"(JumpID("","sr") x)", false, ""},
    {"Empty", "", false, ""},
};

// The row's name becomes part of the test's name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Macros, HelpMacroTest, testing::ValuesIn(kMacroCases),
                         [](const testing::TestParamInfo<MacroCase>& info) {
                             return std::string(info.param.name);
                         });

// Where the file is, by bare name: the working directory first, then beside the executable.
// Each row uses a name of its own, since test processes may share the executable's folder.
struct LocationCase {
    // The two flags say where a copy of the file is put before the viewer is asked.
    const char* name;
    bool inWorkingDir;
    bool besideExecutable;
};

void PrintTo(const LocationCase& row, std::ostream* out) {
    *out << row.name;
}

class HelpLocationTest : public testing::TestWithParam<LocationCase> {};

// Each row runs both commands on one viewer, so a failed first request must not spoil the second,
// and a jump must keep to the file that was opened.
TEST_P(HelpLocationTest, OpensTheFirstFileFoundOrSaysItIsMissing) {
    const LocationCase& row = GetParam();
    const TempWorkingDir workingDir;
    // The process number keeps parallel runs apart and the row's name keeps the rows apart, as in
    // "hilfe-4711-Nowhere.hlp".
    const QString fileName =
        QStringLiteral("hilfe-%1-%2.hlp").arg(QCoreApplication::applicationPid()).arg(row.name);
    if (row.inWorkingDir) {
        WriteFile(fileName, HelpPage("Arbeitsordner"));
    }
    // Optional, so that the file is made just for the rows that ask for it, and removed when the
    // test ends. It is built in place because the class can't be copied.
    std::optional<FileBesideExecutable> beside;
    if (row.besideExecutable) {
        beside.emplace(fileName, HelpPage("Programmordner"));
    }
    QWidget owner;
    HelpViewer viewer(&owner);

    // The macro is passed with both commands; for the contents request it must make no difference.
    for (const unsigned command : {HelpViewer::HELP_CONTENTS, HelpViewer::HELP_COMMAND}) {
        const Outcome outcome = Ask(viewer, fileName, command, R"(JumpID("","sr"))");
        const bool found = row.inWorkingDir || row.besideExecutable;
        EXPECT_EQ(outcome.accepted, found) << command;
        if (!found) {
            // For "hilfe-4711-Nowhere.hlp" the title is "hilfe-4711-Nowhere-Hilfe", without the
            // suffix, while the text names the file in full.
            EXPECT_EQ(outcome.messages,
                      QStringList{QStringLiteral("%1-Hilfe|Die Hilfedatei „%2“ wurde nicht "
                                                 "gefunden.|OK")
                                      .arg(QFileInfo(fileName).baseName(), fileName)})
                << command;
            EXPECT_EQ(viewer.Window(), nullptr);
            // Goes on to the second command, which must fail with the same message and again open
            // no window.
            continue;
        }
        EXPECT_TRUE(outcome.messages.isEmpty()) << outcome.messages.join("\n").toStdString();
        ASSERT_NE(BrowserOf(viewer), nullptr);
        // The fragment names the topic within the page, so it is taken off before the files are
        // compared.
        const QString shown =
            BrowserOf(viewer)->source().adjusted(QUrl::RemoveFragment).toLocalFile();
        // With a copy in both places the one in the working directory must win.
        const QString expected =
            row.inWorkingDir ? QDir::current().absoluteFilePath(fileName) : beside->Path();
        // Canonical paths, since a temporary folder may be reached through a symbolic link and the
        // same file would then have two spellings.
        EXPECT_EQ(QFileInfo(shown).canonicalFilePath(), QFileInfo(expected).canonicalFilePath());
    }
}

// All four combinations of the two places, with the row that has both deciding the order of the
// search.
const LocationCase kLocationCases[] = {
    {"WorkingDir", true, false},
    {"BesideExecutable", false, true},
    {"WorkingDirBeforeExecutable", true, true},
    {"Nowhere", false, false},
};

INSTANTIATE_TEST_SUITE_P(Locations, HelpLocationTest, testing::ValuesIn(kLocationCases),
                         [](const testing::TestParamInfo<LocationCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(HelpMissingTest, GameFileMissingIsTheViewersOwnMessage) {
    const TempWorkingDir workingDir;
    // The working directory is new and empty, so a file found now lies in another place the viewer
    // searches. The missing file can't be tested then, and the test is skipped, not failed.
    if (!HelpViewer::Locate("Rondara.hlp").isEmpty()) {
        GTEST_SKIP() << "an installed Rondara.hlp is found: "
                     << HelpViewer::Locate("Rondara.hlp").toStdString();
    }
    QWidget owner;
    HelpViewer viewer(&owner);
    const Outcome outcome = Ask(viewer, "Rondara.hlp", HelpViewer::HELP_CONTENTS);
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(outcome.messages,
              QStringList{"Rondara-Hilfe|Die Hilfedatei „Rondara.hlp“ wurde nicht gefunden.|OK"});
}

// The game's own help file holds both topics the game asks for, where this viewer finds them.
TEST(GameHelpFileTest, OpensAtContentsAndJumpsToTheRules) {
    // The shipped file is copied into the working directory, which is searched first, so that an
    // installed copy elsewhere isn't tested by mistake.
    const TempWorkingDir workingDir;
    ASSERT_TRUE(QFile::copy(QStringLiteral(RONDARA_RESOURCES_DIR "/Rondara.hlp"), "Rondara.hlp"));
    QWidget owner;
    HelpViewer viewer(&owner);

    const Outcome contents = Ask(viewer, "Rondara.hlp", HelpViewer::HELP_CONTENTS);
    EXPECT_TRUE(contents.accepted);
    EXPECT_TRUE(contents.messages.isEmpty()) << contents.messages.join("\n").toStdString();
    ASSERT_NE(BrowserOf(viewer), nullptr);
    EXPECT_TRUE(ShowsAnchorAtTop(*BrowserOf(viewer), "contents"));

    // Asked of the viewer that already shows the contents, so the jump has to move within an open
    // page.
    const Outcome rules =
        Ask(viewer, "Rondara.hlp", HelpViewer::HELP_COMMAND, R"(JumpID("","sr"))");
    EXPECT_TRUE(rules.accepted);
    EXPECT_TRUE(rules.messages.isEmpty()) << rules.messages.join("\n").toStdString();
    EXPECT_TRUE(ShowsAnchorAtTop(*BrowserOf(viewer), "sr"));
}

} // namespace
