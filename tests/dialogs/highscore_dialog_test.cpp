// The highscore dialog on real highscore files in a temporary working folder: what each row shows,
// the error box before the dialog when the file cannot be read, the labels in the slots of the
// picture, and the two "OK" buttons as the only way out.
#include "highscore/rondarascore.h"

#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "application/application.h"
#include "highscore/highscore_file.h"
#include "tests/dialogs/closing_driver.h"
#include "tests/dialogs/ink.h"
#include "tests/gui/modal_driver.h"
#include "tests/gui/pixels.h"
#include "tests/gui/qt_printers.h"
#include "tests/highscore/highscore_files.h"
#include "tests/support/temp_working_dir.h"
#include "widgets/flat_button.h"
#include "widgets/text_label.h"

namespace {

using RowTexts = std::array<const char*, HighscoreTable::PlaceCount>;

// What the five rows show in two cases: for the file written at start-up, and as the dialog's
// initial texts when the file could not be read.
constexpr RowTexts EmptyNames{"leer", "leer", "leer", "leer", "leer"};
constexpr RowTexts ZeroPoints{"0", "0", "0", "0", "0"};

// The message of a message box, its one label with text.
QString BoxText(const QWidget* box) {
    // Labels without text, such as one holding just an icon, are passed over. A box with no text
    // at all gives an empty string, which then fails the caller's comparison.
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            return label->text();
        }
    }
    return {};
}

// Where the parts lie in the dialog; the rows are 52 pixels apart.
QRect NamePlace(int rank) {
    // Ranks count from 1, so rank 1 lies at the top offset itself and rank 3 at 90 + 52 * 2 = 194.
    return QRect(96, 90 + 52 * (rank - 1), 161, 21);
}
QRect PointsPlace(int rank) {
    return QRect(264, 90 + 52 * (rank - 1), 84, 21);
}
const QRect SpeedButton1Place(16, 36, 41, 22);
const QRect SpeedButton2Place(380, 36, 41, 22);

// The names and points the dialog's five rows show, as "n1".."n5" and "p1".."p5" hold them.
void ExpectRows(const QWidget& dialog, const RowTexts& names, const RowTexts& points) {
    // Expected texts are UTF-8 and are compared with text(), which still holds any ampersand, not
    // with what is painted. A missing label ends this function but not the calling test, as ASSERT
    // only returns from the function it stands in.
    for (int rank = 1; rank <= HighscoreTable::PlaceCount; ++rank) {
        const auto row = static_cast<std::size_t>(rank - 1);
        const auto* name = dialog.findChild<TextLabel*>(QStringLiteral("n%1").arg(rank));
        const auto* point = dialog.findChild<TextLabel*>(QStringLiteral("p%1").arg(rank));
        ASSERT_NE(name, nullptr) << "no label n" << rank;
        ASSERT_NE(point, nullptr) << "no label p" << rank;
        EXPECT_EQ(name->text(), QString::fromUtf8(names[row])) << "name of place " << rank;
        EXPECT_EQ(point->text(), QString::fromUtf8(points[row])) << "points of place " << rank;
    }
}

// The file as the program's start-up writes it when there is none.
std::string StartUpFile() {
    // A table of its own, so that making the file leaves the table under test alone. The caller
    // must already be in its temporary folder, because the file is written there and read back.
    HighscoreTable scratch;
    EnsureHighscoreFile(scratch);
    return ReadFileBytes(HighscoreFileName);
}

// One file, the table's contents before it is read, and the texts expected afterwards. The bytes
// come from a function because the parameters are built before any test has a working folder,
// which StartUpFile needs; lambdas without captures fit the pointer too.
struct RowsCase {
    const char* name;
    // Called inside the test's working folder.
    std::string (*fileBytes)();
    // What the program's table held before the dialog opened.
    std::array<HighscoreEntry, HighscoreTable::PlaceCount> before;
    RowTexts names;
    RowTexts points;
};

class HighscoreRows : public testing::TestWithParam<RowsCase> {};

TEST_P(HighscoreRows, ShowTheFileReadIntoTheTable) {
    const TempWorkingDir folder;
    // Needs the folder above. For StartUpFile the file already exists after this call, and the
    // next line writes the same bytes again.
    const std::string fileBytes = GetParam().fileBytes();
    WriteFileBytes(HighscoreFileName, fileBytes);
    HighscoreTable table{GetParam().before};
    // Constructing the dialog is enough to read the file and fill the labels; it is never shown,
    // so no modal loop runs and nothing has to close it.
    const TForm5 dialog(table, nullptr);
    ExpectRows(dialog, GetParam().names, GetParam().points);
    EXPECT_EQ(ReadFileBytes(HighscoreFileName), fileBytes) << "the dialog wrote to the file";
}

const std::array<HighscoreEntry, 5> FreshTable{};
// Every entry differs from the records in the files, so a place the read left untouched can be
// told from one it filled: after three records, places 4 and 5 must still show Xaver with 70 and
// Yvonne with -60.
const std::array<HighscoreEntry, 5> EarlierTable{
    HighscoreEntry{"Alt1", 9}, {"Alt2", 8}, {"Alt3", 7}, {"Xaver", 70}, {"Yvonne", -60}};
std::string ThreeRecords() {
    return RecordBytes("Anna", 500) + RecordBytes("Bert", 400) + RecordBytes("Carl", 300);
}

// A file that ends exactly after a record is read without error, even with fewer than five. The
// remaining rows then show what the table held before, which for a fresh table is an empty name
// and 0, not the initial "leer".
INSTANTIATE_TEST_SUITE_P(
    TForm5, HighscoreRows,
    testing::Values(RowsCase{"StartUpFile", StartUpFile, FreshTable, EmptyNames, ZeroPoints},
                    RowsCase{"FiveRecords",
                             FiveRecords,
                             EarlierTable,
                             {"Anna", "Bert", "Carl", "Dora", "Emil"},
                             {"500", "400", "300", "200", "100"}},
                    RowsCase{"ThreeRecordsFreshTable",
                             ThreeRecords,
                             FreshTable,
                             {"Anna", "Bert", "Carl", "", ""},
                             {"500", "400", "300", "0", "0"}},
                    RowsCase{"ThreeRecordsKeepEarlierPlaces",
                             ThreeRecords,
                             EarlierTable,
                             {"Anna", "Bert", "Carl", "Xaver", "Yvonne"},
                             {"500", "400", "300", "70", "-60"}},
                    RowsCase{"NegativeAndExtremePoints",
                             [] {
                                 // The ends of the 32-bit range. The lowest is written as a
                                 // subtraction because 2147483648 does not fit an int, so its
                                 // negated literal would have a wider type.
                                 return RecordBytes("Anna", 2147483647) + RecordBytes("Bert", -17) +
                                        RecordBytes("Carl", -2147483647 - 1);
                             },
                             FreshTable,
                             {"Anna", "Bert", "Carl", "", ""},
                             {"2147483647", "-17", "-2147483648", "0", "0"}},
                    RowsCase{"EmptyNameKeepsItsPoints",
                             [] { return RecordBytes("", 42) + RecordBytes("Bert", 0); },
                             FreshTable,
                             {"", "Bert", "", "", ""},
                             {"42", "0", "0", "0", "0"}},
                    RowsCase{"AmpersandsAndUmlautsAsStored",
                             [] {
                                 // The file stores the umlaut as the single byte FC, while the
                                 // expected text below is UTF-8; the case checks the conversion.
                                 // The hex escape ends at the "r", which is no hex digit.
                                 return RecordBytes("&Anna", 3) + RecordBytes("R&&B", 2) +
                                        RecordBytes("J\xfcrgen", 1);
                             },
                             FreshTable,
                             {"&Anna", "R&&B", "J\u00fcrgen", "", ""},
                             {"3", "2", "1", "0", "0"}}),
    [](const auto& info) { return info.param.name; });

// One unreadable file and the message it must bring up. A missing file and an empty one are kept
// apart by the optional, since they give different messages.
struct ReadErrorCase {
    const char* name;
    // None: no file at all.
    std::optional<std::string> fileBytes;
    const char* shown;
};

class HighscoreReadError : public testing::TestWithParam<ReadErrorCase> {};

// The error box comes first, while the dialog is being created; the dialog then opens with its
// initial texts even where the table took some records before the read failed.
TEST_P(HighscoreReadError, ShownFirstThenTheDialogWithInitialTexts) {
    const TempWorkingDir folder;
    if (GetParam().fileBytes) {
        WriteFileBytes(HighscoreFileName, *GetParam().fileBytes);
    }
    QStringList seen;
    // Set up before Execute, which blocks until the dialog is closed. The handler for the dialog
    // is armed inside the one for the box, and before its "OK" is clicked, because the dialog
    // opens as soon as the box is gone.
    OnNextModal([&seen](QWidget* box) {
        seen << QStringLiteral("box: ") + box->windowTitle() + QStringLiteral(": ") + BoxText(box);
        OnNextModal([&seen](QWidget* dialog) {
            seen << QStringLiteral("dialog: ") + dialog->windowTitle();
            ExpectRows(*dialog, EmptyNames, ZeroPoints);
            const auto* button = dialog->findChild<FlatButton*>(QStringLiteral("SpeedButton1"));
            ASSERT_NE(button, nullptr);
            ClickToClose(*dialog, *button);
        });
        ClickButton(box, QStringLiteral("OK"));
    });
    HighscoreTable table;
    TForm5::Execute(table, nullptr);
    // One list collects both windows, so the comparison checks their order and also that each
    // appeared once.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("box: ") + Application::title() +
                                     QStringLiteral(": ") + QString::fromUtf8(GetParam().shown),
                                 QStringLiteral("dialog: Highscore")}));
}

// A record takes 260 bytes: three make 780, and 220 more give the 1000 of the last case. Its first
// three records are whole, yet the dialog must still show the initial texts.
INSTANTIATE_TEST_SUITE_P(
    TForm5, HighscoreReadError,
    testing::Values(ReadErrorCase{"MissingFile", std::nullopt, "Datei nicht gefunden."},
                    ReadErrorCase{"EmptyFile", "", "Versuch hinter dem Dateiende zu lesen."},
                    // 1000 bytes: three whole records, then a fourth cut short.
                    ReadErrorCase{"IncompleteFourthRecord", ThreeRecords() + std::string(220, 'x'),
                                  "Versuch hinter dem Dateiende zu lesen."}),
    [](const auto& info) { return info.param.name; });

// The parts in their declaration order, which is also their stacking order, at their places.
TEST(TForm5, PartsInOrderAtTheirPlaces) {
    const TempWorkingDir folder;
    WriteFileBytes(HighscoreFileName, FiveRecords());
    HighscoreTable table;
    const TForm5 dialog(table, nullptr);
    // Builds the expected list back to front in stacking terms: the picture first, so that it lies
    // under everything, then the names, the points and the two buttons, 13 parts in all.
    QStringList expectedNames{QStringLiteral("Image1")};
    QList<QRect> expectedPlaces{QRect(0, 0, 441, 345)};
    for (int rank = 1; rank <= 5; ++rank) {
        expectedNames << QStringLiteral("n%1").arg(rank);
        expectedPlaces << NamePlace(rank);
    }
    for (int rank = 1; rank <= 5; ++rank) {
        expectedNames << QStringLiteral("p%1").arg(rank);
        expectedPlaces << PointsPlace(rank);
    }
    expectedNames << QStringLiteral("SpeedButton1") << QStringLiteral("SpeedButton2");
    expectedPlaces << SpeedButton1Place << SpeedButton2Place;

    QStringList names;
    QList<QRect> places;
    // Qt keeps child widgets in stacking order, and raising or lowering one moves it in this list.
    // Children that are not widgets are skipped.
    for (const QObject* child : dialog.children()) {
        if (const auto* part = qobject_cast<const QWidget*>(child)) {
            names << part->objectName();
            places << part->geometry();
        }
    }
    EXPECT_EQ(names, expectedNames);
    EXPECT_EQ(places, expectedPlaces);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Highscore"));
}

// The dialog as drawn, and the bare picture it stands on.
struct Drawn {
    QImage dialog;
    QImage picture;
};

// Draws the dialog without showing it. Both images get the same pixel format so that their pixels
// can be compared directly, and they stay valid after the folder, table and dialog are gone.
Drawn DrawDialogWith(const std::string& fileBytes) {
    const TempWorkingDir folder;
    WriteFileBytes(HighscoreFileName, fileBytes);
    HighscoreTable table;
    TForm5 dialog(table, nullptr);
    return {dialog.grab().toImage().convertToFormat(QImage::Format_RGB32),
            QImage(QStringLiteral(":/highscore.bmp")).convertToFormat(QImage::Format_RGB32)};
}

// The rectangle of the pixels in `area` where the dialog differs from its picture.
QRect InkOver(const Drawn& drawn, const QRect& area) {
    return DifferenceRect(drawn.dialog, drawn.picture, area);
}

TEST(TForm5, PictureWithRedLabelsInItsSlotsAndCaptionsOnItsTabs) {
    // Names and points of very different widths: 40 W's overflow the 161 pixel label, "Li" fills
    // little of it, and the lowest int is the longest number the points label has to hold.
    const Drawn drawn =
        DrawDialogWith(RecordBytes(Repeat("W", 40), 123456) + RecordBytes("Bert", -2147483647 - 1) +
                       RecordBytes("Li", 7) + RecordBytes("Dora", 200) + RecordBytes("Emil", 100));
    // The sizes are settled first, because the loops below read every pixel of 441 x 345 from both
    // images.
    ASSERT_EQ(drawn.picture.size(), QSize(441, 345));
    ASSERT_EQ(drawn.dialog.size(), QSize(441, 345));

    QList<QRect> parts{SpeedButton1Place, SpeedButton2Place};
    for (int rank = 1; rank <= 5; ++rank) {
        parts << NamePlace(rank) << PointsPlace(rank);
    }
    int changedOutsideParts = 0;
    for (int y = 0; y < 345; ++y) {
        for (int x = 0; x < 441; ++x) {
            const bool inPart = std::any_of(parts.begin(), parts.end(),
                                            [&](const QRect& r) { return r.contains(x, y); });
            if (!inPart && drawn.dialog.pixel(x, y) != drawn.picture.pixel(x, y)) {
                ++changedOutsideParts;
            }
        }
    }
    EXPECT_EQ(changedOutsideParts, 0) << "the picture is not shown whole around the parts";

    // A line of text centred in 21 pixels starts (21 - 13) / 2 = 4 rows down.
    for (int rank = 1; rank <= 5; ++rank) {
        for (const bool isName : {true, false}) {
            SCOPED_TRACE((isName ? "name of place " : "points of place ") + std::to_string(rank));
            const QRect label = isName ? NamePlace(rank) : PointsPlace(rank);
            const QRect ink = InkOver(drawn, label);
            ASSERT_FALSE(ink.isEmpty());
            // The bare picture has no black pixel under the label, so the label does not reach
            // over any black part of the picture.
            EXPECT_EQ(InkRect(drawn.picture, Qt::black, label), QRect())
                << "label outside its slot";
            // The 13 rows of the text line run from 4 to 16 below the label's top; for place 1
            // that is rows 94 to 106.
            EXPECT_GE(ink.top(), label.top() + 4);
            EXPECT_LE(ink.bottom(), label.top() + 4 + 12);
            // Names start at the left edge and points end at the right one. QRect's right() is the
            // last column inside, so points labels end at 264 + 84 - 1 = 347 and their ink must
            // reach at least 344.
            if (isName) {
                EXPECT_LE(ink.left(), label.left() + 2);
            } else {
                EXPECT_GE(ink.right(), label.right() - 3);
            }
            EXPECT_TRUE(ShadesOf(drawn.dialog, ink, QColor(255, 0, 0))) << "not red";
        }
    }
    // The name wider than its label is cut at the label's right edge.
    EXPECT_GE(InkOver(drawn, NamePlace(1)).right(), NamePlace(1).right() - 2);

    for (const QRect& button : {SpeedButton1Place, SpeedButton2Place}) {
        const QRect caption = InkOver(drawn, button);
        ASSERT_FALSE(caption.isEmpty());
        EXPECT_LE((caption.center() - button.center()).manhattanLength(), 3)
            << "caption not centred on its button";
        // Smoothed letters have grey edges, so just the darkest pixel of the caption is judged.
        int darkest = 255;
        for (int y = caption.top(); y <= caption.bottom(); ++y) {
            for (int x = caption.left(); x <= caption.right(); ++x) {
                darkest = std::min(darkest, qGray(drawn.dialog.pixel(x, y)));
            }
        }
        EXPECT_LT(darkest, 40) << "caption not black";
    }
}

// The ampersand works as a mark when painted, though text() returns it. The ink must therefore be
// as wide as for plain "Anna" and only reach lower, by the underline.
TEST(TForm5, AmpersandInANameUnderlinesTheNextCharacter) {
    const Drawn plainDialog = DrawDialogWith(RecordBytes("Anna", 1));
    const Drawn markedDialog = DrawDialogWith(RecordBytes("A&nna", 1));
    ASSERT_EQ(plainDialog.picture.size(), plainDialog.dialog.size());
    const QRect plain = InkOver(plainDialog, NamePlace(1));
    const QRect marked = InkOver(markedDialog, NamePlace(1));
    EXPECT_EQ(marked.left(), plain.left()) << "the ampersand is shown";
    EXPECT_EQ(marked.right(), plain.right()) << "the ampersand is shown";
    EXPECT_GT(marked.bottom(), plain.bottom()) << "no underline";
}

class HighscoreButtons : public testing::TestWithParam<const char*> {};

TEST_P(HighscoreButtons, OnlyEitherOkClosesTheCentredDialog) {
    const TempWorkingDir folder;
    WriteFileBytes(HighscoreFileName, FiveRecords());
    SeenDialog seen;
    // Armed before Execute blocks. It first tries the window manager's close, which must leave the
    // dialog open, and then clicks the named button; `seen` is filled by reference while Execute
    // runs.
    CloseNextDialogBy(seen, QString::fromLatin1(GetParam()));
    HighscoreTable table;
    TForm5::Execute(table, nullptr);
    EXPECT_TRUE(seen.openAfterAttempts);
    EXPECT_EQ(seen.clientSize, QSize(441, 345));
    EXPECT_TRUE(seen.CentredOnTheScreen());
    // The guarded pointer turns null when the widget is destroyed, so this shows that Execute did
    // not leave the dialog behind.
    EXPECT_TRUE(seen.window.isNull()) << "the dialog outlived its closing";
}

INSTANTIATE_TEST_SUITE_P(TForm5, HighscoreButtons, testing::Values("SpeedButton1", "SpeedButton2"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
