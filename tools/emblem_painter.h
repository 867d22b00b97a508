// The game's emblem: the steel octagon of the board's ring holding the four coloured balls. It
// appears in the logo, on the title picture and as the program icon.
#pragma once

#include <QPainter>
#include <QPointF>

// `radius` is the octagon's apothem; `detail` false leaves out the fine bevels for tiny sizes.
void paintEmblem(QPainter& painter, const QPointF& centre, double radius, bool detail = true);
