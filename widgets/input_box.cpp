// The input box: prompt above the field, buttons right-aligned below, and a field that takes only
// what the file it goes to can store.
#include "widgets/input_box.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QValidator>

#include "language/qt_language.h"

#include "desktop/dialog_frame.h"
#include "desktop/modal_keeper.h"
#include "desktop/screen.h"
#include "widgets/form_font.h"

#include <algorithm>

namespace {

// What the player types ends up in a file with a code page of its own (the highscore file's
// Windows-1252), where any other character would turn into "?": the name confirmed would not be
// the name kept. So an edit that brings in such a character
// is refused whole, typed or pasted. An accent typed or pasted as a combining mark after its
// letter is first composed with it, as the code page has most accented letters as one character.
// Every character left takes one UTF-16 unit, so the field's length limit counts characters.
// The first character refused is kept for the box to name.
class StorableTextValidator : public QValidator {
public:
    StorableTextValidator(InputBox::Storable storable, QObject* parent)
        : QValidator(parent), storable_(storable) {}

    State validate(QString& input, int& position) const override {
        refused_.clear();
        QString composed = input.normalized(QString::NormalizationForm_C);
        for (qsizetype at = 0; at < composed.size(); ++at) {
            const QChar character = composed[at];
            if (character.isSurrogate() || !storable_(character.unicode())) {
                const bool pair = character.isHighSurrogate() && at + 1 < composed.size();
                refused_ = composed.mid(at, pair ? 2 : 1);
                return Invalid;
            }
        }
        position =
            static_cast<int>(std::max<qsizetype>(0, position - (input.size() - composed.size())));
        input = std::move(composed);
        return Acceptable;
    }

    QString Refused() const { return refused_; }

private:
    InputBox::Storable storable_;
    mutable QString refused_;
};

} // namespace

QString InputBox::ask(const QString& caption, const QString& prompt, const QString& defaultText,
                      Storable storable) {
    InputBox box(caption, prompt, defaultText, storable, ModalKeeper::modalOwner());
    return box.exec() == QDialog::Accepted ? box.text() : defaultText;
}

InputBox::InputBox(const QString& caption, const QString& prompt, const QString& defaultText,
                   Storable storable, QWidget* parent)
    : QDialog(parent), field_(new QLineEdit(this)) {
    SetDialogFrame(*this, CloseButton::With);
    setWindowTitle(caption);
    setFont(FormFont(11, false));

    auto* promptLabel = new QLabel(prompt, this);
    promptLabel->setTextFormat(Qt::PlainText);
    // A screen reader names the field by its prompt.
    promptLabel->setBuddy(field_);
    field_->setMaxLength(MaxLength);
    auto* validator = new StorableTextValidator(storable, field_);
    field_->setValidator(validator);
    field_->setText(defaultText);
    field_->selectAll();
    field_->setMinimumWidth(ScreenSize().width() / 4);

    auto* ok = new QPushButton(QTr("OK"), this);
    auto* cancel = new QPushButton(QTr("Abbrechen"), this);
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
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(promptLabel);
    layout->addWidget(field_);
    // Made only once a character is refused, so the box is as it ever was until then.
    connect(field_, &QLineEdit::inputRejected, this, [this, layout, validator] {
        if (validator->Refused().isEmpty()) {
            return; // the length limit, not a character
        }
        auto* refusal = findChild<QLabel*>(QStringLiteral("refusal"));
        if (refusal == nullptr) {
            refusal = new QLabel(this);
            refusal->setObjectName(QStringLiteral("refusal"));
            refusal->setTextFormat(Qt::PlainText);
            refusal->setWordWrap(true);
            layout->insertWidget(layout->indexOf(field_) + 1, refusal);
        }
        // TRANSLATORS: below the name field, when a typed or pasted character cannot be kept in
        // the highscore file (one Windows-1252 byte per character); %1 is that character.
        refusal->setText(QTr(/* xgettext:qt-format */ "Das Zeichen „%1“ kann nicht gespeichert "
                                                      "werden.")
                             .arg(validator->Refused()));
    });
    layout->addSpacing(8);
    layout->addLayout(buttonRow);
    field_->setFocus();
}

QString InputBox::text() const {
    return field_->text();
}

void InputBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        CenterOnScreen(*this);
    }
}
