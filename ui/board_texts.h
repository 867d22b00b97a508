// The texts a screen reader speaks for the main window's board: what each ball place, target,
// marker and arrow button is called, the colour names, and how a counter is read. Every German
// word of keyboard play and accessibility lives here, in one table, so that a translation finds
// them in one place.
#pragma once

#include <QString>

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

} // namespace BoardTexts
