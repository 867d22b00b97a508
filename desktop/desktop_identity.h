// The program as the desktop knows it: the name of its installed desktop entry, by which docks,
// task switchers and window lists find the game's name and icon, and the game's icon on every
// window. Qt hands the name to the Wayland compositor as the windows' app_id; to X11 window
// managers every window names it when it is shown. The icon is the main window's, taken for the
// whole program once that is first shown, so that boxes opened before it or without an owner
// carry it too. Installed on the application by Application, which owns it.
#pragma once

#include <QObject>

class QWidget;

class DesktopIdentity : public QObject {
    Q_OBJECT

public:
    // Names the desktop entry as the application's desktop file name, before any window exists.
    DesktopIdentity();

    // Gives every window of the program `mainWindow`'s icon, unless the program has one already.
    void takeIconOf(const QWidget* mainWindow);

    bool eventFilter(QObject* watched, QEvent* event) override;
};
