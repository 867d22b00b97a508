// The keyboard cursor: which keys it takes, how it finds the next place, and how it draws.
#include "ui/keyboard_cursor.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "ui/arrowbtn.h"
#include "widgets/picture_control.h"

namespace {

const QColor CursorColor(255, 255, 255);
// Magenta, a colour no ball has, in dashes, so that the two rings differ in shape as well.
const QColor SelectionColor(255, 80, 255);

// tan(60 degrees): how far aside a place may lie for each pixel ahead.
constexpr qreal ConeSlope = 1.7320508;
constexpr qreal SideWeight = 2.0;

QPointF Centre(const QWidget* place) {
    return QRectF(place->geometry()).center();
}

// The menu bar keeps the keys while it is in its keyboard mode (after Alt) or a menu is open.
bool MenusHaveTheKeys(const QWidget* window) {
    if (QApplication::activePopupWidget() != nullptr) {
        return true;
    }
    const auto bars = window->findChildren<QMenuBar*>();
    return std::any_of(bars.begin(), bars.end(),
                       [](const QMenuBar* bar) { return bar->activeAction() != nullptr; });
}

} // namespace

KeyboardCursor::KeyboardCursor(QWidget* board, QWidget* window, std::vector<QWidget*> places,
                               Listener listener)
    : QWidget(board), window_(window), places_(std::move(places)), listener_(listener) {
    setObjectName(QStringLiteral("KeyboardCursor"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(board->rect());
    hide();
    window_->installEventFilter(this);
    board->installEventFilter(this);
    for (QObject* child : board->children()) {
        if (child != this && child->isWidgetType()) {
            child->installEventFilter(this);
        }
    }
}

bool KeyboardCursor::IsPlace(const QObject* object) const {
    return std::find(places_.begin(), places_.end(), object) != places_.end();
}

void KeyboardCursor::SetSelected(QWidget* place) {
    if (place == selected_) {
        return;
    }
    QWidget* before = selected_;
    selected_ = place;
    QAccessible::State changed;
    changed.selected = true;
    changed.checked = true;
    for (QWidget* touched : {before, place}) {
        if (touched != nullptr) {
            QAccessibleStateChangeEvent event(touched, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
    update();
}

int KeyboardCursor::Neighbour(const std::vector<QPointF>& centres, int from, int key) {
    QPointF ahead;
    switch (key) {
    case Qt::Key_Left:
        ahead = {-1, 0};
        break;
    case Qt::Key_Right:
        ahead = {1, 0};
        break;
    case Qt::Key_Up:
        ahead = {0, -1};
        break;
    case Qt::Key_Down:
        ahead = {0, 1};
        break;
    default:
        return from;
    }
    int best = from;
    qreal bestScore = std::numeric_limits<qreal>::max();
    const QPointF origin = centres[static_cast<std::size_t>(from)];
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const QPointF offset = centres[i] - origin;
        const qreal along = QPointF::dotProduct(offset, ahead);
        const qreal aside = std::abs(offset.x() * ahead.y() - offset.y() * ahead.x());
        if (along <= 0 || aside > along * ConeSlope) {
            continue;
        }
        // Ties go to the place that comes first in reading order.
        const qreal score = along + SideWeight * aside;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void KeyboardCursor::Click(QWidget* place) {
    if (auto* picture = qobject_cast<PictureControl*>(place)) {
        picture->click();
    } else if (auto* arrow = qobject_cast<TArrowButton*>(place)) {
        arrow->Click();
    }
}

qreal KeyboardCursor::RingRadius(const QWidget* place) {
    // Around a ball's circle, or around the corners of an arrow button's triangle, which keeps a
    // margin of 3 pixels in its square; half a pixel more puts a ring of 2 pixels on whole pixels.
    const qreal halfSide = std::max(place->width(), place->height()) / 2.0;
    const qreal shape = qobject_cast<const TArrowButton*>(place) != nullptr
                            ? std::hypot(halfSide - 3, halfSide - 3)
                            : halfSide;
    return std::ceil(shape + 2.0) + 0.5;
}

bool KeyboardCursor::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == window_ && HandleKey(static_cast<const QKeyEvent&>(*event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyRelease:
        // A release flagged as repeated comes between two repeated presses (Wayland, some X
        // servers); the key is still down.
        if (watched == window_ && !static_cast<const QKeyEvent*>(event)->isAutoRepeat()) {
            held_.remove(static_cast<const QKeyEvent*>(event)->key());
        }
        break;
    case QEvent::WindowDeactivate:
        // Its release goes to the window that now has the keys.
        if (watched == window_) {
            held_.clear();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched != window_) {
            // The next key goes on from the place the mouse chose.
            if (IsPlace(watched)) {
                current_ = static_cast<int>(std::find(places_.begin(), places_.end(), watched) -
                                            places_.begin());
            }
            Conceal();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool KeyboardCursor::HandleKey(const QKeyEvent& key) {
    if (MenusHaveTheKeys(window_)) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const int code = key.key();
    const bool tab = code == Qt::Key_Backtab || code == Qt::Key_Tab;
    if (modifiers != Qt::NoModifier && !(tab && modifiers == Qt::ShiftModifier)) {
        return false;
    }
    const int count = static_cast<int>(places_.size());
    int next = current_;
    switch (code) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        std::vector<QPointF> centres;
        for (const QWidget* place : places_) {
            centres.push_back(Centre(place));
        }
        next = Neighbour(centres, current_, code);
        break;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const bool back = code == Qt::Key_Backtab || modifiers == Qt::ShiftModifier;
        next = (current_ + (back ? count - 1 : 1)) % count;
        break;
    }
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Holding the key clicks once, as holding the mouse button does.
        if (!FreshPress(key)) {
            return true;
        }
        if (shown_) {
            Click(Current());
            return true;
        }
        break;
    case Qt::Key_I:
        if (!Listening(listener_)) {
            return false;
        }
        if (shown_) {
            emit Explain(Current());
            return true;
        }
        break;
    default:
        return false;
    }
    // The first board key only shows where the cursor is.
    if (!shown_) {
        Reveal();
    } else {
        MoveTo(next);
    }
    return true;
}

bool KeyboardCursor::FreshPress(const QKeyEvent& key) {
    if (key.isAutoRepeat() || held_.contains(key.key())) {
        return false;
    }
    held_.insert(key.key());
    return true;
}

void KeyboardCursor::Present() {
    if (shown_) {
        AnnounceFocus();
    } else {
        Reveal();
    }
}

void KeyboardCursor::MoveTo(int index) {
    if (index == current_) {
        return;
    }
    current_ = index;
    update();
    AnnounceFocus();
}

void KeyboardCursor::Reveal() {
    shown_ = true;
    raise();
    show();
    AnnounceFocus();
}

void KeyboardCursor::Conceal() {
    if (!shown_) {
        return;
    }
    shown_ = false;
    hide();
}

void KeyboardCursor::AnnounceFocus() {
    QAccessibleEvent event(Current(), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void KeyboardCursor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const QPen edge(Qt::black, RingWidth + 2 * RingEdge);
    if (selected_ != nullptr) {
        const qreal radius = RingRadius(selected_) + SelectionGap;
        painter.setPen(edge);
        painter.drawEllipse(Centre(selected_), radius, radius);
        QPen dashes(SelectionColor, RingWidth, Qt::CustomDashLine, Qt::FlatCap);
        dashes.setDashPattern({2, 2});
        painter.setPen(dashes);
        painter.drawEllipse(Centre(selected_), radius, radius);
    }
    const qreal radius = RingRadius(Current());
    painter.setPen(edge);
    painter.drawEllipse(Centre(Current()), radius, radius);
    painter.setPen(QPen(CursorColor, RingWidth));
    painter.drawEllipse(Centre(Current()), radius, radius);
}
