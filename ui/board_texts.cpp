// The table of the board's spoken texts. The places are named as a player sees them on the
// screen: the arm by where it points, the fork tips of the upright arms left and right, those of
// the level arms top and bottom.
#include "ui/board_texts.h"

#include <QLatin1StringView>

namespace {

struct PartText {
    const char* part;
    const char* text;
};

const PartText PlaceNames[] = {
    {"s1", "Ring, oberer Arm"},
    {"s2", "Ring, rechter Arm"},
    {"s3", "Ring, unterer Arm"},
    {"s4", "Ring, linker Arm"},
    {"i11", "Inneres Feld, oberer Arm"},
    {"i21", "Inneres Feld, rechter Arm"},
    {"i31", "Inneres Feld, unterer Arm"},
    {"i41", "Inneres Feld, linker Arm"},
    {"i12", "Gabelspitze links, oberer Arm"},
    {"i13", "Gabelspitze rechts, oberer Arm"},
    {"i22", "Gabelspitze oben, rechter Arm"},
    {"i23", "Gabelspitze unten, rechter Arm"},
    {"i32", "Gabelspitze rechts, unterer Arm"},
    {"i33", "Gabelspitze links, unterer Arm"},
    {"i42", "Gabelspitze unten, linker Arm"},
    {"i43", "Gabelspitze oben, linker Arm"},
    {"mz1", "Markierung, oberer Arm"},
    {"mz2", "Markierung, rechter Arm"},
    {"mz3", "Markierung, unterer Arm"},
    {"mz4", "Markierung, linker Arm"},
    {"z1", "Zielkugel oben rechts"},
    {"z2", "Zielkugel unten rechts"},
    {"z3", "Zielkugel unten links"},
    {"z4", "Zielkugel oben links"},
    {"ArrowButton1", "Nach rechts drehen"},
    {"ArrowButton2", "Nach links drehen"},
};

const PartText ArrowDescriptions[] = {
    {"ArrowButton1", "Die Kugeln der inneren Felder wandern einen Arm im Uhrzeigersinn weiter, "
                     "die Ringkugeln einen Arm gegen den Uhrzeigersinn."},
    {"ArrowButton2", "Die Kugeln der inneren Felder wandern einen Arm gegen den Uhrzeigersinn "
                     "weiter, die Ringkugeln einen Arm im Uhrzeigersinn."},
};

const char* const BoardText = "Spielbrett";

const char* const ColourNames[] = {"gelb", "grün", "rot", "blau"};

// "%1" is the place, "%2" its colour.
const char* const BallPattern = "%1: %2";
// "%1" is the counter's label, "%2" its value.
const char* const CounterPattern = "%1 %2";

template <std::size_t N> QString Lookup(const PartText (&table)[N], const QString& part) {
    for (const PartText& row : table) {
        if (part == QLatin1StringView(row.part)) {
            return QString::fromUtf8(row.text);
        }
    }
    return {};
}

} // namespace

namespace BoardTexts {

QString BoardName() {
    return QString::fromUtf8(BoardText);
}

QString PlaceName(const QString& partName) {
    return Lookup(PlaceNames, partName);
}

QString ColourName(PieceColor color) {
    if (color < Yellow || color > Blue) {
        return {};
    }
    return QString::fromUtf8(ColourNames[color - Yellow]);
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
