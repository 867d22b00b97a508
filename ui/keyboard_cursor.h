// The board's keyboard cursor: the eighteen places a player can click (the sixteen balls and the
// two arrow buttons) reached by the cursor keys and by Tab and Shift+Tab, Space or Enter clicking
// the place under it. It is a transparent layer over the board that draws a white ring around the
// place under the cursor and, apart from it, a dashed magenta ring around the selected ball; it
// shows only once a board key was used and hides again at the next mouse press on the board, so a
// mouse player never sees it. Screen readers follow it through accessibility focus events. Space
// and Enter click once per press: a press counts only after the key was seen released, whatever
// the window system says of key repeat. While a screen reader listens, I asks for what the place
// under the cursor is and does.
#pragma once

#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <vector>

#include "ui/announcer.h"

class QKeyEvent;

class KeyboardCursor : public QWidget {
    Q_OBJECT

public:
    // `places` in the order Tab visits them, all children of `board`, each a PictureControl or a
    // TArrowButton. Takes the keys that reach `window` while neither a menu nor the menu bar has
    // them, and the mouse presses on `board` and its children; I only while `listener` hears. A
    // child of `board`, lying over it.
    KeyboardCursor(QWidget* board, QWidget* window, std::vector<QWidget*> places,
                   Listener listener);

    const std::vector<QWidget*>& Places() const { return places_; }
    bool IsPlace(const QObject* object) const;
    // The place under the cursor, whether the cursor is shown or not.
    QWidget* Current() const { return places_[current_]; }
    // True from the first board key to the next mouse press on the board.
    bool Shown() const { return shown_; }

    // The ball the game holds as selected, or null; the cursor marks it while shown.
    QWidget* Selected() const { return selected_; }
    void SetSelected(QWidget* place);

    // The place the cursor key `key` (Qt::Key_Left, _Right, _Up, _Down) leads to from place
    // `from`, by the places' `centres`: the nearest one in a cone of 60 degrees either side of the
    // key's direction, a step aside counting twice a step ahead; `from` itself when there is none.
    static int Neighbour(const std::vector<QPointF>& centres, int from, int key);
    // Clicks `place` as a left-button press and release on it would.
    static void Click(QWidget* place);
    // The radius of the ring's middle line around `place`, in logical pixels.
    static qreal RingRadius(const QWidget* place);

    static constexpr qreal RingWidth = 2.0;
    // Both rings are edged in black on either side, so that they stand out on the light metal of
    // the cells' frames as well as on the dark ground.
    static constexpr qreal RingEdge = 1.0;
    // The selection's dashed ring lies this much further out than the cursor's.
    static constexpr qreal SelectionGap = 4.0;

    // Tells a screen reader where the cursor is, showing the cursor first where it was hidden.
    void Present();

signals:
    // The I key while a screen reader listens: the player asks about `place`.
    void Explain(QWidget* place);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool HandleKey(const QKeyEvent& key);
    // False for a press of a clicking key still held since its last press.
    bool FreshPress(const QKeyEvent& key);
    void MoveTo(int index);
    void Reveal();
    void Conceal();
    void AnnounceFocus();

    QWidget* window_;
    std::vector<QWidget*> places_;
    Listener listener_;
    int current_ = 0;
    bool shown_ = false;
    QPointer<QWidget> selected_;
    // The clicking keys pressed and not yet seen released.
    QSet<int> held_;
};
