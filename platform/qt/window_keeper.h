// What the program keeps of its windows whatever the desktop does with them: the main window
// (the first plain window shown), whose icon every window of the program then carries and which
// owns the modal boxes; an open modal window that comes back to the front and takes the focus
// whenever a window it blocks is activated or clicked, since tiling window managers and some
// Wayland compositors raise the blocked window over it and leave the game looking frozen; and the
// size of a window of fixed size, which is turned back when the window manager forces another.
// Installed on the application by Application, which owns it.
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
    // is shown, else none (the application).
    QWidget* modalOwner() const;

    // Brings the modal window on top back to the front and gives it the focus.
    void raiseModalWindow();

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message,
                           qintptr* result) override;

private:
    void focusWindowChanged(QWindow* window);
    // On X11, maps the modal window anew when the window manager has not given it the focus.
    void mapAnewIfUnfocused();
    // Repaints the widgets of `window` when its frame has changed since it was last exposed.
    void repaintAfterFrameChange(QWindow* window);
    // Turns back the size of `window` when the window manager has changed a fixed size.
    void keepFixedSize(QWidget* window);

    QPointer<QWidget> mainWindow_;
    QTimer mapAnewCheck_;
    // The window whose size was last turned back, and how often since when.
    QPointer<QWidget> turnedBack_;
    int turnBacks_ = 0;
    QElapsedTimer sinceTurnBack_;
};
