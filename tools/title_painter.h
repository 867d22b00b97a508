// The program information dialog's title picture, 446 x 261: the emblem, the name and a
// tagline on a dark ground, with dark room for the version "V1.0" at (160, 168) and the caption
// line at (8, 240), which the dialog writes in white over the picture.
#pragma once

#include <QImage>

// 446 x 261 logical pixels at `scale` device pixels each.
QImage paintTitle(int scale = 1);
