// The modal message box: a symbol and a title by kind, the text with line feeds kept and long
// lines wrapped at half the screen's width, and either "&Ja"/"&Nein" or a single "OK". It opens
// centred on the screen. "&Ja" and "&Nein" answer to J and N, with or without Alt. Its titles and
// buttons are looked up in the player's language ("&Yes" and "&No" answer to Y and N).
#pragma once

#include <QDialog>
#include <QString>

enum class MessageKind { Error, Warning, Information, Confirmation };

class MessageBox : public QDialog {
    Q_OBJECT

public:
    enum class Buttons { Ok, YesNo };

    // "Fehler", "Warnung", "Information", "Bestätigung".
    static QString kindTitle(MessageKind kind);

    // The box with its kind's title and "&Ja" (default, Enter) and "&Nein" (Escape). True only
    // for "&Ja"; "&Nein", Escape and closing the box give false.
    static bool askYesNo(MessageKind kind, const QString& text);
    // The box with its kind's title and a single "OK"; returns once it is closed.
    static void showMessage(MessageKind kind, const QString& text);
    // The box with any caption, for the application's error box. True only for "&Ja".
    static bool run(MessageKind kind, const QString& caption, const QString& text, Buttons buttons);

    MessageBox(MessageKind kind, const QString& caption, const QString& text, Buttons buttons,
               QWidget* parent = nullptr);

    // The text as given, before it was broken into lines.
    QString text() const { return text_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const QString text_;
};
