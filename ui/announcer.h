// Tells a screen reader, in words, what an action did: "getauscht. Ring, oberer Arm: grün". Qt from
// 6.8 on carries such a message as an announcement event, which AT-SPI hands to the screen reader
// as one. Before that there is none: Orca 43 ignores a change of a button's name or description
// from Qt 6.4's bridge (the event carries the object where the text belongs) and speaks no words
// for a changed state of an unfocused part; but it speaks every move of the focus, the new focus
// by name. So an older Qt gets two hidden lines on the board that take the accessibility focus in
// turn, each carrying the message as its name, the turn taking the place of a focus that has not
// moved. Their role is one whose name screen readers do not speak, and they stay out of the
// board's list of parts, so a review of the board never meets them. The next step of the keyboard
// cursor gives the focus back to the places. Nothing at all happens while no one listens.
#pragma once

#include <QString>
#include <QWidget>

#include <array>

// Who hears what the board says.
enum class Listener {
    // A screen reader, while Qt's accessibility is active; asked at each use, as one may start or
    // stop at any time.
    ScreenReader,
    // A test on a platform without accessibility: always listening, and hearing the lines, as no
    // event reaches anyone there.
    Test,
};

// True while `listener` hears.
bool Listening(Listener listener);

// One of the lines; its accessible name is the message it carries.
class SpokenLine : public QWidget {
    Q_OBJECT

public:
    explicit SpokenLine(QWidget* board);

    // True from the message it carries to the next message of either line.
    bool Focused() const { return focused_; }
    void SetFocused(bool focused) { focused_ = focused; }

private:
    bool focused_ = false;
};

class Announcer {
public:
    // The lines become hidden children of `board`.
    Announcer(QWidget* board, Listener listener);

    // Speaks `text`, in the player's language, while someone listens; else does nothing.
    void Say(const QString& text);

    // Whether anything would be said now.
    bool Listening() const { return ::Listening(listener_); }

private:
    QWidget* board_;
    Listener listener_;
    std::array<SpokenLine*, 2> lines_;
    std::size_t next_ = 0;
};
