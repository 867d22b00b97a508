// The texts a screen reader speaks for the main window's board: what each ball place, target,
// marker and arrow button is called, the colour names, how a counter is read, and what it is told
// after each move. Every German
// word of keyboard play and accessibility lives here, in one table, so that a translation finds
// them in one place.
#pragma once

#include <QString>
#include <QStringList>

#include "engine/board.h"

namespace BoardTexts {

// The board as a whole: "Spielbrett".
QString BoardName();

// The place that the board part `partName` ("s1", "i12", "z3", "mz4", "ArrowButton1") stands for,
// such as "Ring, oberer Arm"; empty for a part that is no ball place, target, marker or arrow.
QString PlaceName(const QString& partName);

// "gelb", "grün", "rot", "blau"; empty for a value that is no colour.
QString ColourName(PieceColor color);

// "Ring, oberer Arm: gelb": the place with the colour it holds, or the place alone while it holds
// none.
QString BallName(const QString& partName, PieceColor color);

// What an arrow button does, spelled out; empty for other parts.
QString ArrowDescription(const QString& partName);

// A counter read as its label and value: "Punkte:" and "120" give "Punkte: 120".
QString CounterName(const QString& label, const QString& value);

// What a screen reader is told after a move, one short phrase each.
enum class Result {
    Selected,    // "gewählt"
    Dropped,     // "Auswahl aufgehoben"
    NoNeighbour, // "kein Nachbar": the ball clicked cannot swap with the selected one
    Swapped,     // "getauscht"
    Turned,      // "gedreht"
    OutOfMoves,  // "keine Züge mehr"
    NewPuzzle,   // "neues Rätsel"
};
QString ResultText(Result result);

// A solved puzzle and the points it brought: "gelöst, 618 Punkte".
QString SolvedText(int pointsWon);

// The phrases of one action joined into what is spoken: "getauscht. Ring, oberer Arm: grün".
QString Spoken(const QStringList& phrases);

} // namespace BoardTexts
