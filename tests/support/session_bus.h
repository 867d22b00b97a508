// A private D-Bus session bus for tests, started for the life of the object with its own
// dbus-daemon, so that nothing a test starts meets the session of the desktop it happens to run
// on, or needs one to be there. What the bus starts on demand (the accessibility bus launcher and
// through it the AT-SPI registry, xfwm4's settings daemon) ends with it: most as their connection
// goes, the accessibility bus launcher, which outlives its session, by its process id.
// Header-only; needs Qt Core and, on the machine, dbus-daemon.
#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <stdexcept>

class SessionBus {
public:
    SessionBus() {
        daemon_.setStandardErrorFile(QProcess::nullDevice());
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
        if (!daemon_.waitForStarted(10000)) {
            throw std::runtime_error("dbus-daemon does not start; ./test.sh installs it");
        }
        // The address comes once the bus takes connections.
        const QDeadlineTimer deadline(20000);
        while (!daemon_.canReadLine() && !deadline.hasExpired() &&
               daemon_.state() == QProcess::Running) {
            daemon_.waitForReadyRead(100);
        }
        address_ = QString::fromLatin1(daemon_.readLine()).trimmed();
        if (address_.isEmpty()) {
            throw std::runtime_error("dbus-daemon names no address");
        }
    }

    ~SessionBus() {
        // The accessibility bus launcher outlives the session that started it; it is ended by
        // the process id the session knows for its name.
        QProcess ask;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
        ask.setProcessEnvironment(environment);
        ask.start(QStringLiteral("dbus-send"),
                  {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                   QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/"),
                   QStringLiteral("org.freedesktop.DBus.GetConnectionUnixProcessID"),
                   QStringLiteral("string:org.a11y.Bus")});
        ask.waitForFinished(5000);
        const QString reply = QString::fromLatin1(ask.readAllStandardOutput());
        const qsizetype at = reply.indexOf(QStringLiteral("uint32 "));
        const qint64 launcher = at < 0 ? 0 : reply.mid(at + 7).trimmed().toLongLong();
        if (launcher > 1) {
            QProcess::execute(QStringLiteral("kill"), {QString::number(launcher)});
        }
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000)) {
            daemon_.kill();
            daemon_.waitForFinished(5000);
        }
    }

    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // For DBUS_SESSION_BUS_ADDRESS.
    const QString& Address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
};
