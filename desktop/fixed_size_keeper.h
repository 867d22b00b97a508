// Keeps each window of the program at the size and place the program gave it, whatever the window
// manager does with its frame: a window of fixed size has its size, state and place turned back
// when the window manager forces another size, fullscreen or maximised on it; a window whose frame
// the window manager tells only after it was placed is centred again by that frame, and repainted
// where the frame came after its first exposure. Installed on the application by Application,
// which owns it.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QWindow;

class FixedSizeKeeper : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    FixedSizeKeeper();
    ~FixedSizeKeeper() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // Repaints the widgets of `window` when its frame has changed since it was last exposed.
    void repaintAfterFrameChange(QWindow* window);
    // Turns back the size, state and place of `window` when the window manager has forced
    // another size or a fullscreen or maximised state on its fixed size.
    void keepFixedSize(QWidget* window);

    // The window whose size was last turned back, and how often since when.
    QPointer<QWidget> turnedBack_;
    int turnBacks_ = 0;
    QElapsedTimer sinceTurnBack_;
};
