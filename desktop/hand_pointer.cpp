// The pointing-hand mode: sets and restores the cursors of all widgets of the program.
#include "desktop/hand_pointer.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

// Menu bars and menus keep the system's arrow, like title bars and frames; widgets inside a menu
// bar inherit its arrow.
bool isMenu(const QWidget* widget) {
    return qobject_cast<const QMenuBar*>(widget) != nullptr ||
           qobject_cast<const QMenu*>(widget) != nullptr;
}

// The walk starts at the parent, so a menu bar itself gives false and goes on to receive its arrow
// in apply().
bool insideMenuBar(const QWidget* widget) {
    for (const QWidget* parent = widget->parentWidget(); parent != nullptr;
         parent = parent->parentWidget()) {
        if (qobject_cast<const QMenuBar*>(parent) != nullptr) {
            return true;
        }
        // Tested after the menu bar check, so a menu bar that is itself a window still counts.
        if (parent->isWindow()) {
            break;
        }
    }
    return false;
}

} // namespace

HandPointer::HandPointer() : cursor_(Qt::PointingHandCursor) {}

void HandPointer::setCursor(const QCursor& cursor) {
    cursor_ = cursor;
    if (on_) {
        // Empties touched_ first: apply() skips widgets listed there, which would keep the old
        // cursor.
        restoreAll();
        for (QWidget* widget : QApplication::allWidgets()) {
            apply(widget);
        }
    }
}

void HandPointer::setOn(bool on) {
    if (on == on_) {
        return;
    }
    on_ = on;
    if (on_) {
        for (QWidget* widget : QApplication::allWidgets()) {
            apply(widget);
        }
    } else {
        restoreAll();
    }
}

bool HandPointer::eventFilter(QObject* watched, QEvent* event) {
    // A widget polished after setOn() has already covered it is left alone by apply().
    if (on_ && event->type() == QEvent::Polish && watched->isWidgetType()) {
        apply(static_cast<QWidget*>(watched));
    }
    return false;
}

void HandPointer::apply(QWidget* widget) {
    if (insideMenuBar(widget)) {
        return;
    }
    // A second entry would save the hand as the widget's own cursor, and restoring would then
    // leave it there.
    for (const auto& [known, saved] : touched_) {
        if (known == widget) {
            return;
        }
    }
    std::optional<QCursor> own;
    // Without this attribute cursor() returns the inherited one; saving that would pin it on the
    // widget at restore.
    if (widget->testAttribute(Qt::WA_SetCursor)) {
        own = widget->cursor();
    }
    touched_.emplace_back(widget, own);
    widget->setCursor(isMenu(widget) ? QCursor(Qt::ArrowCursor) : cursor_);
}

void HandPointer::restoreAll() {
    for (const auto& [widget, saved] : touched_) {
        // Widgets destroyed since they were touched leave a null pointer in the list.
        if (widget.isNull()) {
            continue;
        }
        if (saved) {
            widget->setCursor(*saved);
        } else {
            widget->unsetCursor();
        }
    }
    touched_.clear();
}
