// The modal input box: a title, a prompt, a one-line field of at most 255 characters preset with
// a default text (all selected), "OK" (default, Enter) and "Abbrechen" (Escape). It opens centred
// on the screen. The field refuses characters that the file it goes to cannot store (the caller
// says which), and says so below itself in the player's language; the preset is taken as given.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

class InputBox : public QDialog {
    Q_OBJECT

public:
    static constexpr int MaxLength = 255;

    // Whether a Unicode character can be stored where the text goes; the field refuses the others.
    using Storable = bool (*)(char32_t character);

    // The field's text after "OK"; `defaultText` after "Abbrechen", Escape or closing the box.
    static QString ask(const QString& caption, const QString& prompt, const QString& defaultText,
                       Storable storable);

    InputBox(const QString& caption, const QString& prompt, const QString& defaultText,
             Storable storable, QWidget* parent = nullptr);

    QString text() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* field_;
};
