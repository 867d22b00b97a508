// The pointer shapes the program carries as Windows cursor files (".cur"). Qt's ICO reader turns
// such a file into a picture but drops its hot spot, which the file keeps in its directory entry;
// this reads both, so the pointer's active point is where the artwork puts it. A cursor file may
// have a companion drawn at twice the resolution, "<name>@2x.cur", for high-density screens.
#pragma once

#include <QCursor>
#include <QPoint>
#include <QString>

#include <optional>

// The hot spot of the first image in the cursor file at `path`; none when the file cannot be read
// or is no cursor file.
std::optional<QPoint> CursorHotSpot(const QString& path);

// The cursor in the file at `path` with its hot spot; `fallback` when it cannot be read. On a
// screen of device pixel ratio `ratio` above 1 the "@2x" companion is used when there is one,
// brought to 32 x `ratio` pixels, so that the pointer keeps its size on the screen. The hot spot
// is in the cursor picture's own pixels, as the X11 and Windows platforms take it.
QCursor LoadCursorResource(const QString& path, Qt::CursorShape fallback, qreal ratio = 1.0);
