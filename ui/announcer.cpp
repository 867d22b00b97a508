// The announcer: Qt's announcement where Qt has it, the pair of lines taking the focus in turn
// elsewhere.
#include "ui/announcer.h"

#include <QAccessible>
#include <QtGlobal>

SpokenLine::SpokenLine(QWidget* board) : QWidget(board) {
    setObjectName(QStringLiteral("SpokenLine"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

bool Listening(Listener listener) {
    return listener == Listener::Test || QAccessible::isActive();
}

Announcer::Announcer(QWidget* board, Listener listener)
    : board_(board), listener_(listener), lines_{new SpokenLine(board), new SpokenLine(board)} {}

void Announcer::Say(const QString& text) {
    if (text.isEmpty() || !Listening()) {
        return;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (listener_ == Listener::ScreenReader) {
        QAccessibleAnnouncementEvent event(board_, text);
        QAccessible::updateAccessibility(&event);
        return;
    }
#endif
    // The other line, so that the focus moves even when the same message comes twice.
    SpokenLine* line = lines_[next_];
    next_ = 1 - next_;
    lines_[next_]->SetFocused(false);
    line->setAccessibleName(text);
    line->SetFocused(true);
    QAccessibleEvent focus(line, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}
