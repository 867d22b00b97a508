// The desktop entry's name, set for Qt and written on each X11 window, and the program's icon.
#include "desktop/desktop_identity.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QString>
#include <QWidget>

#include "desktop/x11.h"

namespace {

// The name the desktop entry is installed under (dist/), without ".desktop". On X11 docks also
// match WM_CLASS against the entry's StartupWMClass.
constexpr char DesktopEntryName[] = "de.rondara.Rondara";

} // namespace

DesktopIdentity::DesktopIdentity() {
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopEntryName));
}

void DesktopIdentity::takeIconOf(const QWidget* mainWindow) {
    if (QApplication::windowIcon().isNull()) {
        QApplication::setWindowIcon(mainWindow->windowIcon());
    }
}

bool DesktopIdentity::eventFilter(QObject* watched, QEvent* event) {
    // Qt names the desktop entry to the compositor on Wayland, to X11 window managers not.
    if (event->type() == QEvent::Show && watched->isWidgetType() && OnX11()) {
        const auto* widget = static_cast<const QWidget*>(watched);
        if (widget->isWindow()) {
            X11SetDesktopEntry(*widget, QGuiApplication::desktopFileName());
        }
    }
    return false;
}
