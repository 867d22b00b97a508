// The modal input box: a title, a prompt, a one-line field of at most 255 characters preset with
// a default text (all selected), "OK" (default, Enter) and "Abbrechen" (Escape). It opens centred
// on the screen. The field refuses characters that Windows-1252 lacks, and says so below itself
// in the player's language; the preset is taken as given.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

class InputBox : public QDialog {
    Q_OBJECT

public:
    static constexpr int MaxLength = 255;

    // The field's text after "OK"; `defaultText` after "Abbrechen", Escape or closing the box.
    static QString ask(const QString& caption, const QString& prompt, const QString& defaultText);

    InputBox(const QString& caption, const QString& prompt, const QString& defaultText,
             QWidget* parent = nullptr);

    QString text() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* field_;
};
