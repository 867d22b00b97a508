// The message box, laid out like the host platform's: symbol left, text right, buttons centred
// below; its buttons answer to their access letters alone.
#include "widgets/message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>
#include <QVBoxLayout>

#include "desktop/dialog_frame.h"
#include "desktop/modal_keeper.h"
#include "desktop/screen.h"
#include "language/qt_language.h"
#include "widgets/form_font.h"

namespace {

QStyle::StandardPixmap kindSymbol(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error:
        return QStyle::SP_MessageBoxCritical;
    case MessageKind::Warning:
        return QStyle::SP_MessageBoxWarning;
    case MessageKind::Information:
        return QStyle::SP_MessageBoxInformation;
    case MessageKind::Confirmation:
        return QStyle::SP_MessageBoxQuestion;
    }
    return QStyle::SP_MessageBoxInformation;
}

QPushButton* addButton(QHBoxLayout& row, const QString& text, QWidget& box) {
    auto* button = new QPushButton(text, &box);
    button->setMinimumSize(75, 23);
    row.addWidget(button);
    return button;
}

// `text` broken into lines of at most `width` pixels in `font`: at line feeds, at the last space
// that fits, and inside a word only where the word alone is wider than the line.
QString wrapText(const QString& text, const QFont& font, int width) {
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString lineText = paragraph.mid(line.textStart(), line.textLength());
            // The space a line breaks at stays with the line in the layout but is not drawn.
            while (!lineText.isEmpty() && lineText.back().isSpace()) {
                lineText.chop(1);
            }
            lines << lineText;
        }
        layout.endLayout();
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString MessageBox::kindTitle(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error:
        return QTr("Fehler");
    case MessageKind::Warning:
        return QTr("Warnung");
    case MessageKind::Information:
        return QTr("Information");
    case MessageKind::Confirmation:
        return QTr("Bestätigung");
    }
    return {};
}

bool MessageBox::askYesNo(MessageKind kind, const QString& text) {
    return run(kind, kindTitle(kind), text, Buttons::YesNo);
}

void MessageBox::showMessage(MessageKind kind, const QString& text) {
    run(kind, kindTitle(kind), text, Buttons::Ok);
}

bool MessageBox::run(MessageKind kind, const QString& caption, const QString& text,
                     Buttons buttons) {
    MessageBox box(kind, caption, text, buttons, ModalKeeper::modalOwner());
    return box.exec() == QDialog::Accepted;
}

MessageBox::MessageBox(MessageKind kind, const QString& caption, const QString& text,
                       Buttons buttons, QWidget* parent)
    : QDialog(parent), text_(text) {
    SetDialogFrame(*this, CloseButton::With);
    setWindowTitle(caption);
    setFont(FormFont(11, false));

    auto* symbol = new QLabel(this);
    const int symbolSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    symbol->setPixmap(style()->standardIcon(kindSymbol(kind), nullptr, this).pixmap(symbolSize));
    symbol->setAlignment(Qt::AlignTop);

    // The lines are broken here rather than by the label, whose word wrap lets a word longer
    // than the line run past it.
    const QString lines = wrapText(text, font(), ScreenSize().width() / 2);
    auto* message = new QLabel(lines, this);
    // A screen reader reads a box's own texts only from three words up ("\"Anna\" übernehmen?"
    // has two); a shorter text goes into the description, which it reads where it skipped them.
    if (text.simplified().count(QLatin1Char(' ')) < 2) {
        setAccessibleDescription(text);
    }
    message->setTextFormat(Qt::PlainText);
    message->setFont(font());
    message->setFixedSize(QFontMetrics(font()).boundingRect(QRect(), Qt::AlignLeft, lines).size());

    auto* content = new QHBoxLayout;
    content->setSpacing(12);
    content->addWidget(symbol, 0, Qt::AlignTop);
    content->addWidget(message, 0, Qt::AlignVCenter);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    if (buttons == Buttons::YesNo) {
        QPushButton* yes = addButton(*buttonRow, QTr("&Ja"), *this);
        QPushButton* no = addButton(*buttonRow, QTr("&Nein"), *this);
        yes->setDefault(true);
        yes->setFocus();
        connect(yes, &QPushButton::clicked, this, &QDialog::accept);
        connect(no, &QPushButton::clicked, this, &QDialog::reject);
    } else {
        QPushButton* ok = addButton(*buttonRow, QTr("OK"), *this);
        ok->setDefault(true);
        ok->setFocus();
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
    buttonRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(content);
    layout->addSpacing(6);
    layout->addLayout(buttonRow);
}

void MessageBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        CenterOnScreen(*this);
    }
}

void MessageBox::keyPressEvent(QKeyEvent* event) {
    // Alt with the letter reaches the button as its shortcut; the letter alone, with or without
    // Shift, comes here from the focused button, which has no use for it.
    if ((event->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
        for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
            const QKeySequence accessKey = QKeySequence::mnemonic(button->text());
            if (!accessKey.isEmpty() && accessKey[0].key() == event->key()) {
                button->click();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}
