// Our help viewer, answering the three help requests a program sends with a help file's name: open
// the file at its contents, run a jump macro, and quit. A help file is an HTML page (see
// HelpWindow for its topics). A bare file name is looked for in the working directory, then beside
// the executable, then in the installed data folders. Whatever goes wrong with the file the viewer
// tells the user itself, in its own message box; the caller only learns whether the request was
// accepted.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class HelpWindow;
class QWidget;

class HelpViewer : public QObject {
    Q_OBJECT

public:
    // The requests, by the numbers programs send.
    static constexpr unsigned HELP_QUIT = 2;      // data unused
    static constexpr unsigned HELP_CONTENTS = 3;  // data unused
    static constexpr unsigned HELP_COMMAND = 258; // data: a macro, JumpID("file","topic")

    // The viewer's window is a window of its own, owned by `owner` and closed with it. `owner` is
    // also this object's parent; without one the caller owns the viewer.
    explicit HelpViewer(QWidget* owner);
    ~HelpViewer() override;

    // Runs one request on `fileName`. True when it was carried out; false for a file that cannot
    // be found or read, a topic the file lacks, a macro other than JumpID, or an unknown request.
    // HELP_QUIT always succeeds, also when the window is not open.
    bool Request(const QString& fileName, unsigned command, const QString& data = QString());

    // The path of `fileName`, searched for as described above when it has no folder; empty when
    // there is none.
    static QString Locate(const QString& fileName);

    // The window, or null before the first request opened it. For tests.
    QWidget* Window() const;

private:
    bool Open(const QString& fileName, const QString& topic);
    void Tell(const QString& fileName, const QString& text) const;

    QWidget* owner_;
    QPointer<HelpWindow> window_;
};
