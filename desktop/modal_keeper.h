// Keeps the program's modal window in front of the windows it blocks, and tells a new box its
// owner. An open modal window comes back to the front and takes the focus whenever a window it
// blocks is activated or clicked, since tiling window managers and some Wayland compositors raise
// the blocked window over it and leave the game looking frozen; on X11, where the window manager
// then gives it no focus, it is mapped anew. The owner of a new box is the modal window on top,
// else the main window (the first plain window shown). Installed on the application by
// Application, which owns it and tells the main window on to the desktop identity.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QWindow;

class ModalKeeper : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    ModalKeeper();
    ~ModalKeeper() override;

    // The main window while it exists; null before it is first shown.
    QWidget* mainWindow() const { return mainWindow_; }

    // The owner for a new modal box: the modal window open on top, else the main window while it
    // is shown, else none (the application). Asks the keeper the application owns; where there is
    // none (a plain QApplication), the active window.
    static QWidget* modalOwner();

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // `window` has just become the main window, while it is being shown.
    void mainWindowShown(QWidget* window);

private:
    // Brings the modal window on top back to the front and gives it the focus.
    void raiseModalWindow();
    void focusWindowChanged(QWindow* window);
    // On X11, when the window manager has not given the modal window the focus: gives it the focus
    // where it is in front, maps it anew where it is not.
    void mapAnewIfUnfocused();

    QPointer<QWidget> mainWindow_;
    QTimer mapAnewCheck_;
};
