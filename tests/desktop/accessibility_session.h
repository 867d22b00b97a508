// What the accessibility tests share: a private D-Bus session bus, on which the accessibility bus
// and the AT-SPI registry start when first asked for, and a way to run a program there to its end.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <stdexcept>

// A private D-Bus session bus for the life of the object. Whatever it starts on demand (the
// accessibility bus launcher, and through it the registry) ends when it ends.
class SessionBus {
public:
    SessionBus() {
        daemon_.setStandardErrorFile(QProcess::nullDevice());
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
        if (!daemon_.waitForStarted(10000)) {
            throw std::runtime_error("dbus-daemon does not start");
        }
        while (!daemon_.canReadLine() && daemon_.state() == QProcess::Running) {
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

    const QString& Address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
};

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
