// The program information dialog's title picture, 446 x 261: the emblem, the name and a
// tagline on a dark ground, with dark room for the version "V1.0" at (160, 168) and the caption
// line at (8, 240), which the dialog writes in white over the picture. The tagline is the one
// text in the game's pictures, so each language of the game has a title picture of its own.
#pragma once

#include <QImage>
#include <QString>

// The German tagline; the other languages' come from po/taglines.txt (see readTaglines).
inline const QString GermanTagline = QStringLiteral("DAS DENKSPIEL UM RING UND GABEL");

// 446 x 261 logical pixels at `scale` device pixels each.
QImage paintTitle(int scale = 1, const QString& tagline = GermanTagline);
