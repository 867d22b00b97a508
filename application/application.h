// The program's application object: what only it can do. It gives the program its title, shows the
// standard error box, is the one place where an error escaping an event handler is caught, and
// owns what holds for all the program's windows at once: the hand pointer, the modal window kept
// in front (desktop/modal_keeper.h), the windows kept at their size and place
// (desktop/fixed_size_keeper.h), the desktop entry and icon they show (desktop/desktop_identity.h),
// and the font database filled ahead. Members follow Qt's naming.
#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

#include "desktop/desktop_identity.h"
#include "desktop/fixed_size_keeper.h"
#include "desktop/font_preload.h"
#include "desktop/hand_pointer.h"
#include "desktop/modal_keeper.h"

class QCursor;

class Application : public QApplication {
    Q_OBJECT

public:
    // Qt is handed the program's name alone, so that none of its command-line options (-platform,
    // -qwindowtitle, -style, ...) changes the program; QT_QPA_PLATFORM still picks the platform.
    // Also maps the forms' font family to its installed substitute and starts filling the font
    // database on a thread of its own.
    Application(int argc, char** argv);
    ~Application() override;

    // The running Application, or null while none exists (or a plain QApplication runs).
    static Application* instance();

    // The executable's file name without folder, cut at its first full stop, every letter after
    // the first in lower case: "C:/x/RONDARA.EXE" gives "Rondara".
    static QString titleFromExecutable(const QString& path);
    // titleFromExecutable() of the running executable; captions the error box.
    static QString title();

    // The error box's text: `message` with a full stop added when its last character sorts after
    // "." in the character code.
    static QString errorBoxText(const QString& message);
    // The standard error box: errorBoxText(message), the title as caption, a stop symbol, "OK".
    // Modal; returns once it is closed.
    static void showError(const QString& message);
    // showError() with what() of `error`, read as UTF-8.
    static void showException(const std::exception& error);

    // Runs `handler`, typically a window's creation handler; an error escaping it ends it and is
    // shown in the error box. True when the handler ran to its end.
    static bool runGuarded(const std::function<void()>& handler);

    // Catches whatever an event handler throws and shows it in the error box, so no exception
    // unwinds through Qt's event loop; the program then goes on taking input.
    bool notify(QObject* receiver, QEvent* event) override;

    // The cursor shown while the hand pointer is on; Qt::PointingHandCursor until set.
    void setHandCursor(const QCursor& cursor) { handPointer_.setCursor(cursor); }
    // On: the hand over the client area of every window of the program, including windows opened
    // while it is on, but not over menu bars and menus. Off: every pointer as before.
    void setHandPointer(bool on) { handPointer_.setOn(on); }
    bool handPointer() const { return handPointer_.isOn(); }

    // The first plain window shown, while it exists; null before.
    QWidget* mainWindow() const { return modalKeeper_.mainWindow(); }

private:
    // First, so that the desktop file name is set before anything may make a window.
    DesktopIdentity desktopIdentity_;
    HandPointer handPointer_;
    FixedSizeKeeper fixedSizeKeeper_;
    ModalKeeper modalKeeper_;
    FontPreload fontPreload_;
};
