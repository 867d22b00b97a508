// The main window `TForm1`: the board picture with its 24 ball images, the three counters, the two
// arrow buttons and the menu. It owns the one game and the one highscore table, turns clicks and
// menu commands into the game's commands, and is the GameView through which the game shows the
// board, counters and selection, plays its cues and asks the player. Its parts are described in
// rondaramain.ui; their names are the ones the game uses to find its ball images.
#pragma once

#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/game_state.h"
#include "engine/game_view.h"
#include "engine/random_source.h"
#include "highscore/highscore_file.h"
#include "ui/announcer.h"
#include "ui_rondaramain.h"

class BevelPanel;
class HelpViewer;
class KeyboardCursor;
class ResultNarrator;
class PictureControl;
class QAction;
class QCloseEvent;
class QEvent;
class QShowEvent;
class SoundModule;
class SoundSink;
class TextLabel;

class TForm1 : public QMainWindow, public GameView {
    Q_OBJECT

public:
    // The text of the error box shown on a screen below 800 x 600 pixels, in German; the box
    // shows it in the player's language.
    static const QString ScreenTooSmallText;
    // The help file, named without a folder; the German one, as the player's language picks the
    // help file too.
    static const QString HelpFileName;
    // The help macro that jumps to a topic; %s stands for the topic's ID.
    static constexpr char HelpJumpPattern[] = "JumpID(\"\",\"%s\")";
    // The topic with the rules of the game.
    static constexpr char RulesTopic[] = "sr";

    // Runs the start-up (FormCreate) before it returns; see Terminated(). `random` deals the
    // puzzles, the clock-seeded ClockRandom when null. `sounds` plays the cues; when null the
    // window plays the embedded sounds through a SoundModule of its own, otherwise `sounds` must
    // outlive the window. `listener` hears what the board says. Needs a running Application.
    explicit TForm1(std::unique_ptr<RandomSource> random = nullptr, SoundSink* sounds = nullptr,
                    Listener listener = Listener::ScreenReader, QWidget* parent = nullptr);
    ~TForm1() override;

    // True when the start-up found the screen too small and ended early: the window must not be
    // shown and the program ends.
    bool Terminated() const { return terminated_; }

    // The game the window drives; only valid when not Terminated().
    const GameState& Game() const { return *game_; }

    // The help file of the player's language, named without a folder, as the start-up chose it.
    const QString& HelpFile() const { return helpFile_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // GameView
    void ShowBoard(const Board& board, const BoardChange& change) override;
    void ShowCounters(std::int32_t points, std::int32_t movesLeft, std::int32_t lives) override;
    void ShowSelection(bool on) override;
    void PlayCue(SoundCue cue) override;
    bool AskYesNo(DialogKind kind, const std::string& text) override;
    void ShowInfo(const std::string& text) override;
    std::string AskText(const std::string& caption, const std::string& prompt,
                        const std::string& defaultText) override;

    // The start-up steps, in their order.
    void FormCreate();
    // The first activation opens the program information.
    void FormActivate();
    // The close question; a No refuses the close.
    void FormClose(QCloseEvent* event);

    // The handlers of the parts and menu items. Soundeffekte1 has none: QAction inverts the check
    // mark of a checkable item by itself, and that mark is the sound switch playwave reads.
    void i11Click(PictureControl* sender);
    void ArrowButton1Click();
    void ArrowButton2Click();
    void Neu1Click();
    void Highscoreanzeigen1Click();
    void Beenden1Click();
    void Leicht1Click(QAction* sender);
    void Hilfe2Click();
    void Spielregeln1Click();
    void Programminfo1Click();

    // Starts the embedded sound `name` unless the sound effects are switched off.
    void playwave(const QString& name);
    // One request to the help viewer with the application's help file; true when accepted.
    bool HelpRequest(unsigned command, const QString& data = QString());

    // The ball image called `name`, or null when the form has no such part.
    PictureControl* BallImage(const QString& name) const;
    // The template that holds the picture of `color` in the small or large size; null for a
    // value that is no colour.
    const PictureControl* Template(PieceColor color, bool large) const;
    void ShowDeal(const Board& board);
    // Every ball image's accessible name says its place and the colour `board` holds there.
    void NameBalls(const Board& board);
    // The counter `panel` shows `value`, read together with its label.
    void ShowCounter(BevelPanel* panel, const TextLabel* label, std::int32_t value);
    // Each image of `ring` takes the picture of the next one, the last the picture the first had.
    void PassPicturesAlong(std::initializer_list<PictureControl*> ring);

    void ConnectHandlers();

    // The I key: what `place` is and does, and the three counters.
    void Explain(QWidget* place);

    // The parts as rondaramain.ui describes them.
    Ui::TForm1 ui;
    // The one highscore table of the program, shared by the game and the highscore dialog.
    HighscoreTable highscores_;
    // Given to the game when the start-up creates it.
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<GameState> game_;
    // Where cues go: the injected sink, or soundModule_.
    SoundSink* sounds_;
    // The window's own sounds when no sink was injected; a child of the window.
    SoundModule* soundModule_ = nullptr;
    // A child of the window; its help window is owned by the window too.
    HelpViewer* helpViewer_;
    // Set by the start-up; every help request names it.
    QString helpFile_;
    // The difficulty item that holds the check mark as the game sees it.
    QAction* checkedDifficulty_;
    // The keyboard cursor over the board; a child of the client area.
    KeyboardCursor* cursor_;
    // Tells a screen reader what the player asks (I) and, through the narrator, what the game's
    // commands did; the narrator runs them.
    std::unique_ptr<Announcer> announcer_;
    std::unique_ptr<ResultNarrator> narrator_;
    // The ball of the last click, which the game selects when it shows the selection.
    PictureControl* clickedBall_ = nullptr;
    bool firstActivation_ = false;
    bool handCursorLoaded_ = false;
    bool terminated_ = false;
};
