// A private D-Bus session bus for tests, started for the life of the object with its own
// dbus-daemon, so that nothing a test starts meets the session of the desktop it happens to run
// on, or needs one to be there. What the bus starts on demand (the accessibility bus launcher and
// through it the AT-SPI registry, xfwm4's settings daemon) ends with it: most as their connection
// goes, the accessibility bus launcher, which outlives its session, by its process id.
// Header-only; needs Qt Core and, on the machine, dbus-daemon.
#pragma once

#include <QString>

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "tests/support/child_process.h"

class SessionBus {
public:
    SessionBus() {
        if (!daemon_.Start({"dbus-daemon", "--session", "--nofork", "--print-address=1"},
                           ChildProcess::ThisEnvironment(), ChildProcess::Output::Pipe)) {
            throw std::runtime_error("dbus-daemon does not start; ./test.sh installs it");
        }
        // The address comes once the bus takes connections.
        address_ = QString::fromStdString(
                       daemon_.AwaitLine(std::chrono::seconds(20)).value_or(std::string()))
                       .trimmed();
        if (address_.isEmpty()) {
            throw std::runtime_error("dbus-daemon names no address");
        }
    }

    ~SessionBus() {
        // The accessibility bus launcher outlives the session that started it; it is ended by
        // the process id the session knows for its name, before the bus itself goes.
        ChildProcess ask(
            {"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
             "org.freedesktop.DBus.GetConnectionUnixProcessID", "string:org.a11y.Bus"},
            ChildProcess::WithVariable(ChildProcess::ThisEnvironment(), "DBUS_SESSION_BUS_ADDRESS",
                                       address_.toStdString()),
            ChildProcess::Output::Pipe);
        const QString reply =
            QString::fromStdString(ask.ReadAll(std::chrono::seconds(5)).value_or(std::string()));
        const qsizetype at = reply.indexOf(QStringLiteral("uint32 "));
        const qint64 launcher = at < 0 ? 0 : reply.mid(at + 7).trimmed().toLongLong();
        if (launcher > 1) {
            kill(pid_t(launcher), SIGTERM);
        }
    }

    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // For DBUS_SESSION_BUS_ADDRESS.
    const QString& Address() const { return address_; }

private:
    ChildProcess daemon_;
    QString address_;
};
