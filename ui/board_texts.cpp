// The table of the board's spoken texts. The places are named as a player sees them on the
// screen: the arm by where it points, the fork tips of the upright arms left and right, those of
// the level arms top and bottom.
#include "ui/board_texts.h"

#include <QLatin1StringView>

#include "language/qt_language.h"

namespace {

struct PartText {
    const char* part;
    const char* text;
};

const PartText PlaceNames[] = {
    {"s1", TrNoop("Ring, oberer Arm")},
    {"s2", TrNoop("Ring, rechter Arm")},
    {"s3", TrNoop("Ring, unterer Arm")},
    {"s4", TrNoop("Ring, linker Arm")},
    {"i11", TrNoop("Inneres Feld, oberer Arm")},
    {"i21", TrNoop("Inneres Feld, rechter Arm")},
    {"i31", TrNoop("Inneres Feld, unterer Arm")},
    {"i41", TrNoop("Inneres Feld, linker Arm")},
    {"i12", TrNoop("Gabelspitze links, oberer Arm")},
    {"i13", TrNoop("Gabelspitze rechts, oberer Arm")},
    {"i22", TrNoop("Gabelspitze oben, rechter Arm")},
    {"i23", TrNoop("Gabelspitze unten, rechter Arm")},
    {"i32", TrNoop("Gabelspitze rechts, unterer Arm")},
    {"i33", TrNoop("Gabelspitze links, unterer Arm")},
    {"i42", TrNoop("Gabelspitze unten, linker Arm")},
    {"i43", TrNoop("Gabelspitze oben, linker Arm")},
    {"mz1", TrNoop("Markierung, oberer Arm")},
    {"mz2", TrNoop("Markierung, rechter Arm")},
    {"mz3", TrNoop("Markierung, unterer Arm")},
    {"mz4", TrNoop("Markierung, linker Arm")},
    {"z1", TrNoop("Zielkugel oben rechts")},
    {"z2", TrNoop("Zielkugel unten rechts")},
    {"z3", TrNoop("Zielkugel unten links")},
    {"z4", TrNoop("Zielkugel oben links")},
    {"ArrowButton1", TrNoop("Nach rechts drehen")},
    {"ArrowButton2", TrNoop("Nach links drehen")},
};

const PartText ArrowDescriptions[] = {
    {"ArrowButton1",
     TrNoop("Die Kugeln der inneren Felder wandern einen Arm im Uhrzeigersinn weiter, "
            "die Ringkugeln einen Arm gegen den Uhrzeigersinn.")},
    {"ArrowButton2",
     TrNoop("Die Kugeln der inneren Felder wandern einen Arm gegen den Uhrzeigersinn "
            "weiter, die Ringkugeln einen Arm im Uhrzeigersinn.")},
};

const char* const BoardText = TrNoop("Spielbrett");

const char* const ColourNames[] = {TrNoop("gelb"), TrNoop("grün"), TrNoop("rot"), TrNoop("blau")};

// Short phrases, spoken one after another; a screen reader reads them in the middle of play, so
// each is a few words in lower case where the language allows.
const char* const ResultTexts[] = {
    // TRANSLATORS: spoken when the player selects a ball.
    TrNoop("gewählt"),
    // TRANSLATORS: spoken when the player clicks the selected ball again.
    TrNoop("Auswahl aufgehoben"),
    // TRANSLATORS: spoken when the ball clicked cannot swap with the selected one.
    TrNoop("kein Nachbar"),
    // TRANSLATORS: spoken after two balls swapped places; their new colours follow.
    TrNoop("getauscht"),
    // TRANSLATORS: spoken after an arrow turned the ring and the inner fields.
    TrNoop("gedreht"),
    // TRANSLATORS: spoken when the last move of a puzzle is spent; a life is lost.
    TrNoop("keine Züge mehr"),
    // TRANSLATORS: spoken when a new puzzle is dealt.
    TrNoop("neues Rätsel"),
};

// "%1" is the place, "%2" its colour.
const char* const BallPattern = "%1: %2";
// "%1" is the counter's label, "%2" its value.
const char* const CounterPattern = "%1 %2";

template <std::size_t N> QString Lookup(const PartText (&table)[N], const QString& part) {
    for (const PartText& row : table) {
        if (part == QLatin1StringView(row.part)) {
            return QTr(row.text);
        }
    }
    return {};
}

} // namespace

namespace BoardTexts {

QString BoardName() {
    return QTr(BoardText);
}

QString PlaceName(const QString& partName) {
    return Lookup(PlaceNames, partName);
}

QString ColourName(PieceColor color) {
    if (color < Yellow || color > Blue) {
        return {};
    }
    return QTr(ColourNames[color - Yellow]);
}

QString BallName(const QString& partName, PieceColor color) {
    const QString colour = ColourName(color);
    const QString place = PlaceName(partName);
    return colour.isEmpty() ? place : QString::fromUtf8(BallPattern).arg(place, colour);
}

QString ArrowDescription(const QString& partName) {
    return Lookup(ArrowDescriptions, partName);
}

QString CounterName(const QString& label, const QString& value) {
    return QString::fromUtf8(CounterPattern).arg(label, value);
}

} // namespace BoardTexts

namespace BoardTexts {

QString ResultText(Result result) {
    return QTr(ResultTexts[static_cast<int>(result)]);
}

// German writes "Punkte" for any number here; other languages need their plural forms.
QString SolvedText(int pointsWon) {
    // TRANSLATORS: spoken when a puzzle is solved; %1 is the points it brought.
    return QTrN("gelöst, %1 Punkte", "gelöst, %1 Punkte", static_cast<unsigned long>(pointsWon))
        .arg(pointsWon);
}

QString Spoken(const QStringList& phrases) {
    return phrases.join(QStringLiteral(". "));
}

} // namespace BoardTexts
