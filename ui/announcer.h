// Tells a screen reader, in words, what an action did: "getauscht. Ring, oberer Arm: grün". Qt from
// 6.8 on carries such a message as an announcement event, which AT-SPI hands to the screen reader
// as one. Before that there is none: Orca 43 ignores a change of a button's name or description
// from Qt 6.4's bridge (the event carries the object where the text belongs) and speaks no words
// for a changed state of an unfocused part; but it speaks every move of the focus, the new focus
// by name. So an older Qt gets two hidden lines on the board that take the accessibility focus in
// turn, each carrying the message as its name, the turn taking the place of a focus that has not
// moved. Their role is one whose name screen readers do not speak, and they stay out of the
// board's list of parts, so a review of the board never meets them. The next step of the keyboard
// cursor gives the focus back to the places. Nothing at all happens while no assistive tool
// listens.
#pragma once

#include <QString>
#include <QWidget>

#include <array>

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
    explicit Announcer(QWidget* board);

    // Speaks `text`, in the player's language, when an assistive tool listens; else does nothing.
    void Say(const QString& text);

    // Whether anything would be said: an assistive tool listens.
    static bool Listening();
    // For tests on a platform without accessibility: the lines take the messages as if a screen
    // reader listened (no event reaches one).
    static void ListenWithoutScreenReader(bool on) { listeningAnyway_ = on; }

private:
    static inline bool listeningAnyway_ = false;

    QWidget* board_;
    std::array<SpokenLine*, 2> lines_;
    std::size_t next_ = 0;
};
