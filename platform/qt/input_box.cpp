// The input box: prompt above the field, buttons right-aligned below.
#include "platform/qt/input_box.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/qt/form_font.h"
#include "platform/qt/screen.h"

// Runs a modal box on the stack and turns its outcome into a string. The constructor builds the
// whole form and wires the buttons to accept and reject, whose result ask reads from exec;
// showEvent places the box once its size is known.
QString InputBox::ask(const QString& caption, const QString& prompt, const QString& defaultText) {
    InputBox box(caption, prompt, defaultText, QApplication::activeWindow());
    // A default of 300 characters comes back whole after a rejection, but cut to 255 after "OK",
    // since the field holds no more.
    return box.exec() == QDialog::Accepted ? box.text() : defaultText;
}

InputBox::InputBox(const QString& caption, const QString& prompt, const QString& defaultText,
                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), field_(new QLineEdit(this)) {
    setWindowTitle(caption);
    setFont(FormFont(11, false));

    auto* promptLabel = new QLabel(prompt, this);
    // Keeps a prompt that contains markup characters from being rendered as rich text.
    promptLabel->setTextFormat(Qt::PlainText);
    field_->setMaxLength(MaxLength);
    field_->setText(defaultText);
    field_->selectAll();
    // A quarter of the screen's width, so 480 pixels on a screen 1920 wide.
    field_->setMinimumWidth(ScreenSize().width() / 4);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    ok->setDefault(true);
    for (QPushButton* button : {ok, cancel}) {
        button->setMinimumSize(75, 25);
    }
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(ok);
    buttonRow->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    // Holds the box at the layout's size hint, so the player cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(promptLabel);
    layout->addWidget(field_);
    layout->addSpacing(8);
    layout->addLayout(buttonRow);
    field_->setFocus();
}

QString InputBox::text() const {
    return field_->text();
}

void InputBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as after minimizing; centring then
    // would undo a move by the player.
    if (!event->spontaneous()) {
        CenterOnScreen(*this);
    }
}
