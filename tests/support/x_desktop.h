// A private X11 desktop for tests that need a real window manager: an Xvfb server of 1024 x 768
// with openbox (or xfwm4, metacity, or none) on it and a D-Bus session bus of its own (xfwm4 does
// not start without one), started for the life of the object, and the X server's own tools (xprop,
// xdotool, xwininfo) to read back what the windows ask of the window manager and what it made of
// them. Header-only; needs Qt Core and, on the machine, xvfb, the window manager, dbus, x11-utils
// and xdotool.
#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/session_bus.h"

class XDesktop {
public:
    enum class WindowManager { Openbox, Xfwm4, Metacity, None };

    explicit XDesktop(WindowManager windowManager = WindowManager::Openbox) {
        // Xvfb picks a free display itself and names it on standard output once it takes clients.
        if (!server_.Start(
                {"Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                ChildProcess::ThisEnvironment(), ChildProcess::Output::Pipe)) {
            throw std::runtime_error("Xvfb does not start");
        }
        const QString number =
            QString::fromStdString(
                server_.AwaitLine(std::chrono::seconds(20)).value_or(std::string()))
                .trimmed();
        if (number.isEmpty()) {
            throw std::runtime_error("Xvfb names no display");
        }
        display_ = QLatin1Char(':') + number;

        switch (windowManager) {
        case WindowManager::Openbox:
            // A window mapped while openbox is still starting may stay unmanaged, so the desktop
            // is ready only once openbox runs its start-up command, which marks the root window.
            StartWindowManager({"openbox", "--sm-disable", "--startup",
                                "xprop -root -f RONDARA_DESKTOP_READY 32c -set "
                                "RONDARA_DESKTOP_READY 1"},
                               QStringLiteral("RONDARA_DESKTOP_READY"));
            break;
        case WindowManager::Xfwm4:
            StartWindowManager({"xfwm4", "--compositor=off"},
                               QStringLiteral("_NET_SUPPORTING_WM_CHECK"));
            break;
        case WindowManager::Metacity:
            StartWindowManager({"metacity", "--sm-disable"},
                               QStringLiteral("_NET_SUPPORTING_WM_CHECK"));
            break;
        case WindowManager::None:
            break;
        }
    }

    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    // ":N"
    const QString& Display() const { return display_; }

    // For DBUS_SESSION_BUS_ADDRESS.
    const QString& BusAddress() const { return bus_.Address(); }

    // The caller's environment with DISPLAY and the session bus set to this desktop's.
    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.Address());
        return environment;
    }

    // Runs an X tool (xprop, xdotool, ...) on this desktop; its standard output, or "" on failure.
    QString Run(const QString& program, const QStringList& arguments) const {
        QProcess process;
        process.setProcessEnvironment(Environment());
        process.start(program, arguments);
        if (!process.waitForFinished(10000) || process.exitCode() != 0) {
            return {};
        }
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // The value xprop shows for `property` of window `id`, without its name and type; "" when the
    // window lacks it.
    QString Property(unsigned long id, const QString& property) const {
        const QString line =
            Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(id), property});
        const int equals = line.indexOf(QLatin1Char('='));
        return equals < 0 ? QString() : line.mid(equals + 1).trimmed();
    }

    // The window manager's state for window `id` (WM_STATE): "Normal", "Iconic", or "" before it
    // manages the window.
    QString WindowState(unsigned long id) const {
        const QString text =
            Run(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(id), QStringLiteral("WM_STATE")});
        return QRegularExpression(QStringLiteral("window state: (\\w+)")).match(text).captured(1);
    }

    // Ids of the windows whose name matches the regular expression `name` exactly.
    QList<unsigned long> WindowsNamed(const QString& name) const {
        QList<unsigned long> ids;
        const QString found =
            Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                            QLatin1Char('^') + name + QLatin1Char('$')});
        for (const QString& line : found.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            ids << line.trimmed().toULong();
        }
        return ids;
    }

    // Position and size of window `id` on the screen, as xwininfo tells them.
    QRect Geometry(unsigned long id) const {
        const QString text =
            Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(id)});
        auto value = [&text](const char* label) {
            return QRegularExpression(QString::fromLatin1(label) + QStringLiteral(":\\s+(-?\\d+)"))
                .match(text)
                .captured(1)
                .toInt();
        };
        return {value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                value("Height")};
    }

    // The whole frame of window `id`: its client area grown by the frame extents the window
    // manager put on it; empty while there are none.
    QRect Frame(unsigned long id) const {
        const QStringList extents =
            Property(id, QStringLiteral("_NET_FRAME_EXTENTS")).split(QStringLiteral(", "));
        if (extents.size() != 4) {
            return {};
        }
        return Geometry(id).adjusted(-extents[0].toInt(), -extents[2].toInt(), extents[1].toInt(),
                                     extents[3].toInt());
    }

    // Waits until the whole frame of window `id` is centred on the screen within a pixel; false
    // when it is not within `timeoutMs`, with the frame it had last in `last`.
    bool AwaitCentredFrame(unsigned long id, int timeoutMs, QRect* last = nullptr) const {
        QRect frame;
        const bool centred = WaitUntil(
            [&] {
                frame = Frame(id);
                return frame.isValid() && std::abs(2 * frame.x() + frame.width() - 1024) <= 2 &&
                       std::abs(2 * frame.y() + frame.height() - 768) <= 2;
            },
            timeoutMs);
        if (last != nullptr) {
            *last = frame;
        }
        return centred;
    }

    // Polls `condition` every 50 ms, running this program's event loop meanwhile, until it holds
    // or `timeoutMs` pass. True when it held.
    static bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
        return AwaitWithin(condition, std::chrono::milliseconds(timeoutMs), Pause);
    }

    // 50 ms of this program's event loop, or of sleep where there is no application.
    static void Pause() {
        if (QCoreApplication::instance() != nullptr) {
            // A loop that really waits: Qt sends its queued X11 requests (a map, a property)
            // only when its event loop is about to block, which processEvents() never is.
            QEventLoop loop;
            QTimer::singleShot(50, &loop, &QEventLoop::quit);
            loop.exec();
        } else {
            QThread::msleep(50);
        }
    }

private:
    // Starts the window manager on this desktop and waits until it has put `property` on the root
    // window.
    void StartWindowManager(const std::vector<std::string>& arguments, const QString& property) {
        const std::vector<std::string> environment = ChildProcess::WithVariable(
            ChildProcess::WithVariable(ChildProcess::ThisEnvironment(), "DISPLAY",
                                       display_.toStdString()),
            "DBUS_SESSION_BUS_ADDRESS", bus_.Address().toStdString());
        if (!windowManager_.Start(arguments, environment, ChildProcess::Output::Discard) ||
            !windowManager_.Await(
                [&] {
                    const QString value =
                        Run(QStringLiteral("xprop"), {QStringLiteral("-root"), property});
                    return value.contains(QLatin1Char('=')) || value.contains(QLatin1Char('#'));
                },
                std::chrono::seconds(30), Pause)) {
            throw std::runtime_error("the window manager does not take over the display");
        }
    }

    // Made in this order and gone in the reverse: the window manager, a client of both the X
    // server and the bus, goes first, the bus last.
    SessionBus bus_;
    ChildProcess server_;
    ChildProcess windowManager_;
    QString display_;
};
