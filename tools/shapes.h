// Outlines used by the artwork: circles, regular polygons, rotated rounded squares, diamonds.
#pragma once

#include <QPainterPath>
#include <QPointF>

QPainterPath circlePath(const QPointF& centre, double radius);
// A regular octagon with flat sides facing up, down, left and right.
QPainterPath octagonPath(const QPointF& centre, double apothem);
// A square of side `side` with rounded corners, turned by `degrees` about its centre.
QPainterPath squarePath(const QPointF& centre, double side, double cornerRadius, double degrees);
// A square standing on one corner, `halfDiagonal` from the centre to each corner.
QPainterPath diamondPath(const QPointF& centre, double halfDiagonal, double cornerRadius);
