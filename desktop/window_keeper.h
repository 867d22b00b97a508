// What the program keeps of its windows whatever the desktop does with them: the main window
// (the first plain window shown), whose icon every window of the program then carries and which
// owns the modal boxes; an open modal window that comes back to the front and takes the focus
// whenever a window it blocks is activated or clicked, since tiling window managers and some
// Wayland compositors raise the blocked window over it and leave the game looking frozen; the
// size, state and place of a window of fixed size, which are turned back when the window manager
// forces another size, fullscreen or maximised; a window centred again once the window manager
// tells its frame late; and the desktop entry every window names on X11. Installed on the
// application by Application, which owns it.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QWindow;

class WindowKeeper : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    WindowKeeper();
    ~WindowKeeper() override;

    // The main window while it exists; null before it is first shown.
    QWidget* mainWindow() const { return mainWindow_; }

    // The owner for a new modal box: the modal window open on top, else the main window while it
    // is shown, else none (the application). Asks the keeper the application owns; where there is
    // none (a plain QApplication), the active window.
    static QWidget* modalOwner();

    // Brings the modal window on top back to the front and gives it the focus.
    void raiseModalWindow();

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message,
                           qintptr* result) override;

private:
    void focusWindowChanged(QWindow* window);
    // On X11, when the window manager has not given the modal window the focus: gives it the focus
    // where it is in front, maps it anew where it is not.
    void mapAnewIfUnfocused();
    // Repaints the widgets of `window` when its frame has changed since it was last exposed.
    void repaintAfterFrameChange(QWindow* window);
    // Turns back the size, state and place of `window` when the window manager has forced
    // another size or a fullscreen or maximised state on its fixed size.
    void keepFixedSize(QWidget* window);

    QPointer<QWidget> mainWindow_;
    QTimer mapAnewCheck_;
    // The window whose size was last turned back, and how often since when.
    QPointer<QWidget> turnedBack_;
    int turnBacks_ = 0;
    QElapsedTimer sinceTurnBack_;
};
