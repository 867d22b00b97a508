// A private Wayland desktop for tests: a headless sway of 1024 x 768 with its XWayland, started for
// the life of the object in a runtime folder of its own. sway refuses to run as root, so when the
// tests run as root it runs as the user "nobody" and lets root's X clients in through xhost. The
// compositor is driven and read back through its IPC (swaymsg: the tree of windows, the seat's
// pointer) and grabbed with grim. Header-only; needs Qt Core and Gui and, on the machine, sway,
// xwayland, grim and x11-xserver-utils.
#pragma once

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/child_process.h"
#include "tests/support/x_desktop.h"

class SwayDesktop {
public:
    // One window as sway shows it; `stacking` counts from the bottom among floating windows.
    struct View {
        QString name;
        QString shell; // "xdg_shell" or "xwayland"
        QRect rect;    // with the frame, whoever draws it
        bool focused = false;
        bool urgent = false;
        int stacking = -1;
        QString appId;       // xdg_shell's app_id
        QString windowClass; // the class of an X11 window's WM_CLASS
    };

    // `extraConfig` is added to the compositor's configuration (for instance window rules).
    explicit SwayDesktop(const QString& extraConfig = QString()) {
        if (!runtime_.isValid() || !clientRuntime_.isValid()) {
            throw std::runtime_error("no temporary folder for sway");
        }
        asRoot_ = geteuid() == 0;
        const QString folder = runtime_.path();
        QFile config(folder + QStringLiteral("/config"));
        if (!config.open(QIODevice::WriteOnly)) {
            throw std::runtime_error("cannot write sway's configuration");
        }
        // XWayland starts with the first X client, the xhost that lets root in; the display's
        // name is written down for the tests.
        config.write(
            QStringLiteral("output HEADLESS-1 resolution 1024x768\n"
                           "xwayland enable\n"
                           "exec sh -c '%1 echo $DISPLAY > %2/display.new && "
                           "mv %2/display.new %2/display'\n%3\n")
                .arg(asRoot_ ? QStringLiteral("xhost +si:localuser:root >/dev/null;") : QString(),
                     folder, extraConfig)
                .toUtf8());
        config.close();
        if (asRoot_) {
            Run(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("nobody"), folder});
        }

        const std::vector<std::string> environment = {"PATH=/usr/local/bin:/usr/bin:/bin",
                                                      "HOME=" + folder.toStdString(),
                                                      "XDG_RUNTIME_DIR=" + folder.toStdString(),
                                                      "WLR_BACKENDS=headless",
                                                      "WLR_LIBINPUT_NO_DEVICES=1",
                                                      "WLR_RENDERER=pixman"};
        std::vector<std::string> command = {"env", "-i"};
        command.insert(command.end(), environment.begin(), environment.end());
        command.insert(command.end(), {"sway", "-c", folder.toStdString() + "/config"});
        if (asRoot_) {
            command.insert(command.begin(), {"runuser", "-u", "nobody", "--"});
        }
        if (!compositor_.Start(command, ChildProcess::ThisEnvironment(),
                               ChildProcess::Output::Discard) ||
            !compositor_.Await([this] { return FindSockets(); }, std::chrono::seconds(20),
                               XDesktop::Pause)) {
            throw std::runtime_error("sway does not start");
        }
    }

    SwayDesktop(const SwayDesktop&) = delete;
    SwayDesktop& operator=(const SwayDesktop&) = delete;

    // The environment for a client of this desktop: its Wayland socket and X display.
    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandSocket_);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), clientRuntime_.path());
        environment.insert(QStringLiteral("DISPLAY"), display_);
        return environment;
    }

    // The windows on the screen, as sway's tree holds them.
    QList<View> Views() const {
        QList<View> views;
        const QJsonDocument tree = QJsonDocument::fromJson(
            Message({QStringLiteral("-t"), QStringLiteral("get_tree")}).toUtf8());
        Collect(tree.object(), views, -1);
        return views;
    }

    // The view called `name`, or one with an empty name when there is none.
    View ViewNamed(const QString& name) const {
        for (const View& view : Views()) {
            if (view.name == name) {
                return view;
            }
        }
        return {};
    }

    // A click of the seat's pointer at `x`, `y` on the screen, as sway handles it.
    void Click(int x, int y) const {
        Message({QStringLiteral("seat - cursor set %1 %2").arg(x).arg(y)});
        Message({QStringLiteral("seat - cursor press button1")});
        Message({QStringLiteral("seat - cursor release button1")});
    }

    // The whole screen as sway shows it.
    QImage Grab() const {
        QProcess grim;
        grim.setProcessEnvironment(CompositorEnvironment());
        if (asRoot_) {
            grim.start(QStringLiteral("runuser"),
                       {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"),
                        QStringLiteral("grim"), QStringLiteral("-")});
        } else {
            grim.start(QStringLiteral("grim"), {QStringLiteral("-")});
        }
        grim.waitForFinished(20000);
        return QImage::fromData(grim.readAllStandardOutput(), "PNG");
    }

    // Runs a command through sway's IPC; its answer.
    QString Message(const QStringList& arguments) const {
        return Run(QStringLiteral("swaymsg"),
                   QStringList{QStringLiteral("-s"), ipcSocket_} << arguments);
    }

private:
    static QString Run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(20000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QProcessEnvironment CompositorEnvironment() const {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/local/bin:/usr/bin:/bin"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandSocket_);
        return environment;
    }

    // True once sway's sockets are there and its XWayland takes this program's clients.
    bool FindSockets() {
        const QDir folder(runtime_.path());
        const QStringList ipc = folder.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
        const QStringList wayland = folder.entryList({QStringLiteral("wayland-?")}, QDir::System);
        QFile display(folder.filePath(QStringLiteral("display")));
        if (ipc.isEmpty() || wayland.isEmpty() || !display.open(QIODevice::ReadOnly)) {
            return false;
        }
        ipcSocket_ = folder.filePath(ipc.first());
        waylandSocket_ = folder.filePath(wayland.first());
        display_ = QString::fromLatin1(display.readAll()).trimmed();
        QProcess xprop;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        xprop.setProcessEnvironment(environment);
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("-len"), QStringLiteral("0")});
        return xprop.waitForFinished(10000) && xprop.exitCode() == 0;
    }

    static void Collect(const QJsonObject& node, QList<View>& views, int stacking) {
        const QString type = node.value(QStringLiteral("type")).toString();
        if (type == QLatin1String("con") || type == QLatin1String("floating_con")) {
            if (node.contains(QStringLiteral("shell"))) {
                const QJsonObject rect = node.value(QStringLiteral("rect")).toObject();
                views << View{node.value(QStringLiteral("name")).toString(),
                              node.value(QStringLiteral("shell")).toString(),
                              QRect(rect.value(QStringLiteral("x")).toInt(),
                                    rect.value(QStringLiteral("y")).toInt(),
                                    rect.value(QStringLiteral("width")).toInt(),
                                    rect.value(QStringLiteral("height")).toInt()),
                              node.value(QStringLiteral("focused")).toBool(),
                              node.value(QStringLiteral("urgent")).toBool(),
                              stacking,
                              node.value(QStringLiteral("app_id")).toString(),
                              node.value(QStringLiteral("window_properties"))
                                  .toObject()
                                  .value(QStringLiteral("class"))
                                  .toString()};
            }
        }
        for (const QJsonValue child : node.value(QStringLiteral("nodes")).toArray()) {
            Collect(child.toObject(), views, -1);
        }
        int index = 0;
        for (const QJsonValue child : node.value(QStringLiteral("floating_nodes")).toArray()) {
            Collect(child.toObject(), views, index++);
        }
    }

    QTemporaryDir runtime_;
    QTemporaryDir clientRuntime_;
    bool asRoot_ = false;
    // Gone before the folders it runs in.
    ChildProcess compositor_;
    QString ipcSocket_;
    QString waylandSocket_;
    QString display_;
};
