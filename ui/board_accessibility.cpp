// The accessible interfaces of the board. The board is recognised by its KeyboardCursor child,
// which also knows which parts are places, which ball is selected and where the cursor is.
#include "ui/board_accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

#include <vector>

#include "ui/announcer.h"
#include "ui/keyboard_cursor.h"
#include "widgets/bevel_panel.h"
#include "widgets/picture_control.h"

namespace {

KeyboardCursor* CursorOf(const QWidget* board) {
    return board == nullptr
               ? nullptr
               : board->findChild<KeyboardCursor*>(QString(), Qt::FindDirectChildrenOnly);
}

// The board area: only its named, visible parts are its children, so the hidden pictures that
// hold the balls, the board picture, the logo, the counters' separate labels and the cursor's own
// layer stay out of the tree; and the announcer's lines, hidden, once they carry a message.
class BoardAccessible : public QAccessibleWidget {
public:
    explicit BoardAccessible(QWidget* board) : QAccessibleWidget(board, QAccessible::Pane) {}

    int childCount() const override { return static_cast<int>(Parts().size()); }

    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> parts = Parts();
        if (index < 0 || index >= static_cast<int>(parts.size())) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(parts[static_cast<std::size_t>(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        const std::vector<QWidget*> parts = Parts();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (parts[i] == child->object()) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

private:
    std::vector<QWidget*> Parts() const {
        std::vector<QWidget*> parts;
        for (QObject* object : widget()->children()) {
            auto* part = qobject_cast<QWidget*>(object);
            // The announcer's hidden lines count once they carry a message: a screen reader
            // drops a focus whose index in its parent is unknown.
            const bool shown =
                part != nullptr && (!part->isHidden() || qobject_cast<SpokenLine*>(part));
            if (shown && !part->accessibleName().isEmpty()) {
                parts.push_back(part);
            }
        }
        return parts;
    }
};

// A ball place or an arrow button: a button whose press action clicks it; a ball is pressed in
// while it is selected.
class PlaceAccessible : public QAccessibleWidget {
public:
    PlaceAccessible(QWidget* place, const KeyboardCursor* cursor)
        : QAccessibleWidget(place, QAccessible::Button), cursor_(cursor) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        state.focused = cursor_->Shown() && cursor_->Current() == widget();
        // A selected ball is both selected and pressed in: Qt's AT-SPI bridge passes on the
        // change of the checked state, which screen readers announce, but not that of selected.
        const bool ball = qobject_cast<const PictureControl*>(widget()) != nullptr;
        state.selectable = ball;
        state.checkable = ball;
        state.selected = cursor_->Selected() == widget();
        state.checked = state.selected;
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            KeyboardCursor::Click(widget());
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const KeyboardCursor* cursor_;
};

// A counter: its name reads label and value ("Punkte: 120"), its value is the number alone.
class CounterAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit CounterAccessible(BevelPanel* panel)
        : QAccessibleWidget(panel, QAccessible::StaticText), panel_(panel) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) {
            return panel_->text();
        }
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return panel_->text().toInt(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return QVariant(); }
    QVariant minimumValue() const override { return QVariant(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    BevelPanel* panel_;
};

// A line of the announcer: a part without a role of its own, which screen readers name without a
// role word, focusable, and focused while it carries the last message.
class SpokenLineAccessible : public QAccessibleWidget {
public:
    explicit SpokenLineAccessible(SpokenLine* line)
        : QAccessibleWidget(line, QAccessible::Client), line_(line) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        state.focused = line_->Focused();
        return state;
    }

private:
    SpokenLine* line_;
};

QAccessibleInterface* BoardInterfaces(const QString& className, QObject* object) {
    // Qt asks once for each class of the object's hierarchy; the first question decides.
    if (className != QLatin1StringView(object->metaObject()->className()) ||
        !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (CursorOf(widget) != nullptr) {
        return new BoardAccessible(widget);
    }
    const KeyboardCursor* cursor = CursorOf(widget->parentWidget());
    if (cursor == nullptr || widget == cursor) {
        return nullptr;
    }
    if (auto* line = qobject_cast<SpokenLine*>(widget)) {
        return new SpokenLineAccessible(line);
    }
    if (cursor->IsPlace(widget)) {
        return new PlaceAccessible(widget, cursor);
    }
    if (auto* panel = qobject_cast<BevelPanel*>(widget)) {
        return new CounterAccessible(panel);
    }
    if (qobject_cast<PictureControl*>(widget) != nullptr) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    return nullptr;
}

} // namespace

void InstallBoardAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&BoardInterfaces);
        return true;
    }();
    (void)installed;
}
