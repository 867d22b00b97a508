// The main window's start-up, its handlers and its side of GameView. The game rules decide
// everything; this file only wires the parts to the rules and moves pictures between images.
#include "ui/rondaramain.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QShowEvent>
#include <QTimer>

#include <string_view>
#include <utility>
#include <vector>

#include "application/application.h"
#include "desktop/screen.h"
#include "engine/clock_random.h"
#include "help/help_viewer.h"
#include "highscore/code_page.h"
#include "highscore/rondarascore.h"
#include "language/qt_language.h"
#include "sound/sound_module.h"
#include "ui/announcer.h"
#include "ui/board_accessibility.h"
#include "ui/board_texts.h"
#include "ui/cursor_resource.h"
#include "ui/duplinag.h"
#include "ui/keyboard_cursor.h"
#include "ui/result_narrator.h"
#include "widgets/bevel_panel.h"
#include "widgets/dialog_window.h"
#include "widgets/form_font.h"
#include "widgets/input_box.h"
#include "widgets/message_box.h"
#include "widgets/picture_control.h"
#include "widgets/text_label.h"

namespace {

// Both are looked up when they are used, in the player's language.
constexpr char ScreenTooSmallGerman[] = TrNoop(
    "Dieses Programm benötigt zur Ausführung eine Bildschirmauflösung von mindestens 800 x 600 "
    "Pixel. Bitte ändern Sie zuvor die entsprechenden Einstellungen in der Systemsteuerung.");
// The German help; the help of another language is "Rondara.<language>.hlp" beside it, with the
// same topics, and English stands in for a language without one.
constexpr char HelpFileGerman[] = "Rondara.hlp";
constexpr char HelpFilePattern[] = "Rondara.%1.hlp";

} // namespace

const QString TForm1::ScreenTooSmallText = QString::fromUtf8(ScreenTooSmallGerman);
const QString TForm1::HelpFileName = QString::fromUtf8(HelpFileGerman);

namespace {

constexpr int MinimumScreenWidth = 800;
constexpr int MinimumScreenHeight = 600;

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// One ball image and the cell it shows.
struct BallCell {
    QString name;
    PieceColor color;
    bool large;
};

// The 24 ball images with their cells, in the order in which a deal sets them.
std::vector<BallCell> BallCells(const Board& board) {
    struct Row {
        const char* prefix;
        const BoardRow& cells;
        const char* position;
        bool large;
    };
    const Row rows[] = {
        {"s", board.RingRow, "", false},    {"z", board.TargetRow, "", true},
        {"mz", board.MarkerRow, "", false}, {"i", board.InnerRow, "1", false},
        {"i", board.TipRow2, "2", false},   {"i", board.TipRow3, "3", false},
    };
    std::vector<BallCell> cells;
    for (int arm = 1; arm <= 4; ++arm) {
        for (const Row& row : rows) {
            cells.push_back({QString::fromLatin1(row.prefix) + QString::number(arm) +
                                 QString::fromLatin1(row.position),
                             row.cells[arm], row.large});
        }
    }
    return cells;
}

void SetAccessibleName(QWidget* widget, const QString& name) {
    // Only a real change is announced.
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
    }
}

} // namespace

TForm1::TForm1(std::unique_ptr<RandomSource> random, SoundSink* sounds, Listener listener,
               QWidget* parent)
    : QMainWindow(parent), random_(std::move(random)), sounds_(sounds),
      helpViewer_(new HelpViewer(this)) {
    ui.setupUi(this);
    // The menus are windows of their own, which take the window's font only when asked to.
    for (QMenu* menu : findChildren<QMenu*>()) {
        menu->setAttribute(Qt::WA_WindowPropagation);
    }
    setFont(FormFont(11, false));
    // The window keeps the size of the board picture plus its menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    checkedDifficulty_ = ui.Leicht1;
    if (sounds_ == nullptr) {
        soundModule_ =
            new SoundModule(QStringLiteral(":/sounds"), SoundModule::SearchFolders(), this);
        sounds_ = soundModule_;
    }
    InstallBoardAccessibility();
    // The keyboard cursor visits the places in reading order, row by row from the top.
    cursor_ = new KeyboardCursor(ui.ClientArea, this,
                                 {ui.i12, ui.i13, ui.ArrowButton2, ui.i11, ui.ArrowButton1, ui.i43,
                                  ui.i22, ui.s1, ui.i41, ui.s4, ui.s2, ui.i21, ui.s3, ui.i42,
                                  ui.i23, ui.i31, ui.i33, ui.i32},
                                 listener);
    ui.ClientArea->setAccessibleName(BoardTexts::BoardName());
    NameBalls(Board{});
    // What an arrow does is told on request (Explain), not at every visit.
    for (TArrowButton* arrow : {ui.ArrowButton1, ui.ArrowButton2}) {
        arrow->setAccessibleName(BoardTexts::PlaceName(arrow->objectName()));
    }
    announcer_ = std::make_unique<Announcer>(ui.ClientArea, listener);
    narrator_ = std::make_unique<ResultNarrator>(
        *announcer_,
        ResultNarrator::CounterLabels{ui.Label2->text(), ui.Label3->text(), ui.Label4->text()},
        [this] { return cursor_->Current()->accessibleName(); });
    connect(cursor_, &KeyboardCursor::Explain, this, &TForm1::Explain);
    ShowCounters(0, 0, 0);
    ConnectHandlers();
    FormCreate();
}

TForm1::~TForm1() {
    // The selection pointer belongs to this window's game.
    Application::instance()->setHandPointer(false);
}

void TForm1::ConnectHandlers() {
    for (PictureControl* cell : {ui.s1, ui.s2, ui.s3, ui.s4, ui.i11, ui.i12, ui.i13, ui.i21, ui.i22,
                                 ui.i23, ui.i31, ui.i32, ui.i33, ui.i41, ui.i42, ui.i43}) {
        connect(cell, &PictureControl::clicked, this, [this, cell] { i11Click(cell); });
    }
    connect(ui.ArrowButton1, &TArrowButton::OnClick, this, &TForm1::ArrowButton1Click);
    connect(ui.ArrowButton2, &TArrowButton::OnClick, this, &TForm1::ArrowButton2Click);
    connect(ui.Neu1, &QAction::triggered, this, &TForm1::Neu1Click);
    connect(ui.Highscoreanzeigen1, &QAction::triggered, this, &TForm1::Highscoreanzeigen1Click);
    connect(ui.Beenden1, &QAction::triggered, this, &TForm1::Beenden1Click);
    for (QAction* item : {ui.Leicht1, ui.Mittel1, ui.Schwer1}) {
        connect(item, &QAction::triggered, this, [this, item] { Leicht1Click(item); });
    }
    connect(ui.Hilfe2, &QAction::triggered, this, &TForm1::Hilfe2Click);
    connect(ui.Spielregeln1, &QAction::triggered, this, &TForm1::Spielregeln1Click);
    connect(ui.Programminfo1, &QAction::triggered, this, &TForm1::Programminfo1Click);
}

void TForm1::FormCreate() {
    const QSize screen = ScreenSize();
    if (screen.width() < MinimumScreenWidth || screen.height() < MinimumScreenHeight) {
        MessageBox::showMessage(MessageKind::Error, QTr(ScreenTooSmallGerman));
        terminated_ = true;
        return;
    }
    firstActivation_ = true;
    helpFile_ =
        ForLanguage(HelpFileName, QString::fromLatin1(HelpFilePattern),
                    [](const QString& file) { return !HelpViewer::Locate(file).isEmpty(); });
    // The one start-up step whose error is shown without ending the start-up.
    Application::runGuarded([this] { EnsureHighscoreFile(highscores_); });
    if (random_ == nullptr) {
        random_ = std::make_unique<ClockRandom>();
    }
    game_ = std::make_unique<GameState>(*this, highscores_, std::move(random_));
}

bool TForm1::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // Back from a box or another window, a screen reader hears where the cursor stands,
        // once the window's own activation is told; the first activation opens a box instead.
        if (!firstActivation_ && announcer_->Listening()) {
            QTimer::singleShot(0, cursor_, &KeyboardCursor::Present);
        }
        FormActivate();
    }
    return QMainWindow::event(event);
}

void TForm1::FormActivate() {
    if (!firstActivation_) {
        return;
    }
    firstActivation_ = false;
    if (soundModule_ != nullptr) {
        // The sound module is loaded once the start-up screen is complete, the program
        // information painted over the board; see eventFilter().
        QApplication::instance()->installEventFilter(this);
    }
    // Opened from the event loop, so that the main window is painted behind the dialog.
    QTimer::singleShot(0, this, &TForm1::Programminfo1Click);
}

// Watches the application from the first activation until the program information paints. The
// module is then loaded from the dialog's event loop, after the dialog is on the screen: loading
// takes some milliseconds that would otherwise come before the dialog shows. The player can only
// close the dialog meanwhile, so the sounds are ready before the first cue; a cue that still came
// first would load the module itself (SoundModule::Play).
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && qobject_cast<TForm2*>(watched) != nullptr) {
        QApplication::instance()->removeEventFilter(this);
        QTimer::singleShot(0, soundModule_, &SoundModule::Load);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) {
        CenterOnScreen(*this);
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose(event);
}

void TForm1::FormClose(QCloseEvent* event) {
    if (!AskYesNo(DialogKind::Confirmation, Tr("Programm beenden?"))) {
        event->ignore();
        return;
    }
    HelpRequest(HelpViewer::HELP_QUIT);
    event->accept();
}

// --- handlers

void TForm1::i11Click(PictureControl* sender) {
    clickedBall_ = sender;
    narrator_->Follow(*game_, [sender](GameState& game) {
        return game.ClickCell(sender->tag(), sender->objectName().toStdString());
    });
}

void TForm1::ArrowButton1Click() {
    narrator_->Follow(*game_, &GameState::TurnRight);
}

void TForm1::ArrowButton2Click() {
    narrator_->Follow(*game_, &GameState::TurnLeft);
}

void TForm1::Neu1Click() {
    narrator_->Follow(*game_, &GameState::NewGame);
}

void TForm1::Highscoreanzeigen1Click() {
    TForm5::Execute(highscores_, this);
}

void TForm1::Beenden1Click() {
    close();
}

void TForm1::Leicht1Click(QAction* sender) {
    // The radio group has already moved the check mark to `sender`; it goes back unless the game
    // takes the new budget.
    const std::int32_t budget = sender->property("Tag").toInt();
    if (narrator_->Follow(*game_, [budget](GameState& game) { return game.SetDifficulty(budget); })
            .DifficultyWasTaken()) {
        checkedDifficulty_ = sender;
    } else {
        checkedDifficulty_->setChecked(true);
    }
}

void TForm1::Hilfe2Click() {
    HelpRequest(HelpViewer::HELP_CONTENTS);
}

void TForm1::Spielregeln1Click() {
    if (HelpRequest(HelpViewer::HELP_CONTENTS)) {
        HelpRequest(HelpViewer::HELP_COMMAND, QString::asprintf(HelpJumpPattern, RulesTopic));
    }
}

void TForm1::Programminfo1Click() {
    DialogWindow::runModal<TForm2>(this);
}

void TForm1::Explain(QWidget* place) {
    QStringList phrases{place->accessibleName()};
    if (place == cursor_->Selected()) {
        phrases << BoardTexts::ResultText(BoardTexts::Result::Selected);
    }
    const QString arrow = BoardTexts::ArrowDescription(place->objectName());
    if (!arrow.isEmpty()) {
        phrases << arrow;
    }
    for (const BevelPanel* counter : {ui.Panel1, ui.Panel2, ui.Panel3}) {
        phrases << counter->accessibleName();
    }
    announcer_->Say(BoardTexts::Spoken(phrases));
}

void TForm1::playwave(const QString& name) {
    if (ui.Soundeffekte1->isChecked()) {
        sounds_->Play(name);
    }
}

bool TForm1::HelpRequest(unsigned command, const QString& data) {
    return helpViewer_->Request(helpFile_, command, data);
}

// --- GameView

void TForm1::ShowBoard(const Board& board, const BoardChange& change) {
    switch (change.kind) {
    case BoardChange::Kind::Deal:
        ShowDeal(board);
        break;
    case BoardChange::Kind::Swap: {
        // The clicked image takes the selected one's picture and the other way round.
        PictureControl* clicked = BallImage(FromUtf8(change.clickedName));
        PictureControl* selected = BallImage(FromUtf8(change.selectedName));
        ui.imgbuf->setPicture(clicked->picture());
        clicked->setPicture(selected->picture());
        selected->setPicture(ui.imgbuf->picture());
        break;
    }
    case BoardChange::Kind::TurnRight:
        PassPicturesAlong({ui.i41, ui.i31, ui.i21, ui.i11});
        PassPicturesAlong({ui.s1, ui.s2, ui.s3, ui.s4});
        break;
    case BoardChange::Kind::TurnLeft:
        PassPicturesAlong({ui.i11, ui.i21, ui.i31, ui.i41});
        PassPicturesAlong({ui.s4, ui.s3, ui.s2, ui.s1});
        break;
    }
    NameBalls(board);
}

void TForm1::PassPicturesAlong(std::initializer_list<PictureControl*> ring) {
    ui.imgbuf->setPicture((*ring.begin())->picture());
    for (auto image = ring.begin(); image + 1 != ring.end(); ++image) {
        (*image)->setPicture((*(image + 1))->picture());
    }
    (*(ring.end() - 1))->setPicture(ui.imgbuf->picture());
}

void TForm1::ShowDeal(const Board& board) {
    for (const BallCell& cell : BallCells(board)) {
        PictureControl* image = BallImage(cell.name);
        const PictureControl* source = Template(cell.color, cell.large);
        if (image != nullptr && source != nullptr) {
            image->setPicture(source->picture());
        }
    }
}

void TForm1::NameBalls(const Board& board) {
    for (const BallCell& cell : BallCells(board)) {
        if (PictureControl* image = BallImage(cell.name)) {
            SetAccessibleName(image, BoardTexts::BallName(cell.name, cell.color));
        }
    }
}

PictureControl* TForm1::BallImage(const QString& name) const {
    return ui.ClientArea->findChild<PictureControl*>(name, Qt::FindDirectChildrenOnly);
}

const PictureControl* TForm1::Template(PieceColor color, bool large) const {
    switch (color) {
    case Yellow:
        return large ? ui.ggelb : ui.kgelb;
    case Green:
        return large ? ui.ggruen : ui.kgruen;
    case Red:
        return large ? ui.grot : ui.krot;
    case Blue:
        return large ? ui.gblau : ui.kblau;
    default:
        return nullptr;
    }
}

void TForm1::ShowCounters(std::int32_t points, std::int32_t movesLeft, std::int32_t lives) {
    ShowCounter(ui.Panel1, ui.Label2, points);
    ShowCounter(ui.Panel2, ui.Label3, movesLeft);
    ShowCounter(ui.Panel3, ui.Label4, lives);
}

void TForm1::ShowCounter(BevelPanel* panel, const TextLabel* label, std::int32_t value) {
    const QString text = QString::number(value);
    const bool changed = panel->text() != text;
    panel->setText(text);
    SetAccessibleName(panel, BoardTexts::CounterName(label->text(), text));
    if (changed) {
        QAccessibleValueChangeEvent event(panel, value);
        QAccessible::updateAccessibility(&event);
    }
}

void TForm1::ShowSelection(bool on) {
    // The cursor file needs Qt's ICO reader; loading it at the first selection keeps that off the
    // way to the first frame.
    if (on && !handCursorLoaded_) {
        Application::instance()->setHandCursor(LoadCursorResource(
            QStringLiteral(":/hand.cur"), Qt::PointingHandCursor, devicePixelRatioF()));
        handCursorLoaded_ = true;
    }
    Application::instance()->setHandPointer(on);
    cursor_->SetSelected(on ? clickedBall_ : nullptr);
}

void TForm1::PlayCue(SoundCue cue) {
    const std::string_view name = CueName(cue);
    playwave(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

bool TForm1::AskYesNo(DialogKind kind, const std::string& text) {
    narrator_->BeforeBox();
    return MessageBox::askYesNo(kind == DialogKind::Warning ? MessageKind::Warning
                                                            : MessageKind::Confirmation,
                                FromUtf8(text));
}

void TForm1::ShowInfo(const std::string& text) {
    narrator_->BeforeBox();
    MessageBox::showMessage(MessageKind::Information, FromUtf8(text));
}

std::string TForm1::AskText(const std::string& caption, const std::string& prompt,
                            const std::string& defaultText) {
    narrator_->BeforeBox();
    // The one text asked for is the name the highscore file keeps.
    return InputBox::ask(FromUtf8(caption), FromUtf8(prompt), FromUtf8(defaultText),
                         Windows1252CanStore)
        .toStdString();
}
