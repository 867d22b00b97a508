// What the accessibility tests share: a private D-Bus session bus, on which the accessibility bus
// and the AT-SPI registry start when first asked for, and a way to run a program there to its end.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "tests/support/session_bus.h"

// Runs `program` to its end in `environment`; its standard output.
inline QString RunIn(const QProcessEnvironment& environment, const QString& program,
                     const QStringList& arguments, int timeoutMs = 10000) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(timeoutMs);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// `base` joined to the session `bus`, with Qt's AT-SPI bridge switched on and the accessibility bus
// already started, which Qt joins only when it is there.
inline QProcessEnvironment AccessibleEnvironment(QProcessEnvironment base, const SessionBus& bus) {
    base.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.Address());
    base.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    base.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    RunIn(base, QStringLiteral("dbus-send"),
          {QStringLiteral("--session"), QStringLiteral("--print-reply"),
           QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
           QStringLiteral("org.a11y.Bus.GetAddress")});
    return base;
}
