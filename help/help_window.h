// The help viewer's window: one HTML page in a browser, with buttons back to the contents and back
// to the page seen before. A topic is an anchor `<a name="ID">` in the page; the contents topic is
// the anchor "contents", or the top of the page where there is none.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    // A window of its own that stays with `owner` and is destroyed with it.
    explicit HelpWindow(QWidget* owner);

    // Loads the HTML page at `path` unless it is already shown, captions the window with `title`
    // and shows it in front. Topics are looked for in this page from then on.
    void ShowFile(const QString& path, const QString& title);
    // Scrolls to the contents topic.
    void ShowContents();
    // Scrolls so that the topic's anchor (any case) is at the top; false when the page has no
    // such anchor.
    bool ShowTopic(const QString& topic);

private:
    // Puts the help file's page into the browser unless it is there already.
    void LoadPage();
    // Shows the page at the anchor, or at its top for an empty one.
    void Go(const QString& anchor);

    QTextBrowser* browser_;
    QString path_;
    // The page was just loaded; the first Go() takes the place of the load in the history.
    bool newPage_ = false;
};
