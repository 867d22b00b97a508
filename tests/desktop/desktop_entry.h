// The desktop entry the install puts in place, as the desktop tests compare the windows with it:
// its file name, which is the Wayland app_id, and its keys. RONDARA_DESKTOP_ENTRY is the entry
// made at configuration.
#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QString>

// The value of `key` in the desktop entry.
inline QString DesktopEntryValue(const QString& key) {
    QFile entry(QStringLiteral(RONDARA_DESKTOP_ENTRY));
    if (!entry.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QRegularExpression(QStringLiteral("^%1=(.*)$").arg(key),
                              QRegularExpression::MultilineOption)
        .match(QString::fromUtf8(entry.readAll()))
        .captured(1);
}

// The entry's file name without ".desktop".
inline QString DesktopEntryName() {
    return QStringLiteral(RONDARA_DESKTOP_ENTRY)
        .section(QLatin1Char('/'), -1)
        .remove(QRegularExpression(QStringLiteral("\\.desktop$")));
}
