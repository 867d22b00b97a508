// The application-wide pointing-hand mode. While it is on, every widget of the program shows the
// hand cursor, except menu bars and menus, which keep the arrow; widgets created while it is on
// get the hand when they are polished. Switching off gives every touched widget back the cursor
// it had. Installed as an event filter on the application by Application, which owns it.
#pragma once

#include <QCursor>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

class HandPointer : public QObject {
    Q_OBJECT

public:
    HandPointer();

    void setCursor(const QCursor& cursor);
    void setOn(bool on);
    bool isOn() const { return on_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(QWidget* widget);
    void restoreAll();

    bool on_ = false;
    QCursor cursor_;
    // Each widget touched while on, with the cursor it had set of its own (none: it inherited).
    std::vector<std::pair<QPointer<QWidget>, std::optional<QCursor>>> touched_;
};
