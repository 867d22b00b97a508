// The pointer shapes the program carries as Windows cursor files (".cur"). Qt's ICO reader turns
// such a file into a picture but drops its hot spot, which the file keeps in its directory entry;
// this reads both, so the pointer's active point is where the artwork puts it.
#pragma once

#include <QCursor>
#include <QPoint>
#include <QString>

#include <optional>

// The hot spot of the first image in the cursor file at `path`; none when the file cannot be read
// or is no cursor file.
std::optional<QPoint> CursorHotSpot(const QString& path);

// The cursor in the file at `path` with its hot spot; `fallback` when it cannot be read.
QCursor LoadCursorResource(const QString& path, Qt::CursorShape fallback);
