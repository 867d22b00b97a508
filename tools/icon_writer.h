// The program icon: the emblem as a Windows .ico of one 32 x 32 image with 16 colours, and the
// same emblem as a 128 x 128 PNG for desktop menus.
#pragma once

#include <QImage>
#include <QString>

QImage paintIcon(int size);
// Throws std::runtime_error when a file cannot be written.
void writeIcons(const QString& icoPath, const QString& pngPath);
