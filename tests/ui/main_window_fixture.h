// The main window as the game tests meet it: in a temporary working folder, with scripted deals,
// a recording sound sink, every modal box answered by the test's script, shown and past the
// program information that its first activation opens. Also the checks of what the board shows.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/board.h"
#include "tests/support/scripted_random.h"
#include "tests/support/temp_working_dir.h"
#include "tests/ui/main_window_driver.h"
#include "ui/rondaramain.h"
#include "widgets/bevel_panel.h"
#include "widgets/picture_control.h"

// The name of the template whose picture `image` shows ("kgelb", "ggruen", ...), "none" for no
// picture, "other" for a picture of no template.
inline QString ShownBall(const QWidget& window, const PictureControl& image) {
    if (image.picture().isNull()) {
        return QStringLiteral("none");
    }
    const QImage shown = image.picture().toImage();
    for (const char* name :
         {"kgelb", "kgruen", "krot", "kblau", "ggelb", "ggruen", "grot", "gblau"}) {
        const auto* ball = window.findChild<PictureControl*>(QString::fromLatin1(name));
        if (ball != nullptr && ball->picture().toImage() == shown) {
            return QString::fromLatin1(name);
        }
    }
    return QStringLiteral("other");
}

// The 24 ball images in the order in which a deal looks them up, each with its cell's colour.
inline std::vector<std::pair<QString, PieceColor>> BallCells(const Board& board) {
    std::vector<std::pair<QString, PieceColor>> cells;
    for (int arm = 1; arm <= 4; ++arm) {
        const QString n = QString::number(arm);
        cells.insert(cells.end(), {{"s" + n, board.RingRow[arm]},
                                   {"z" + n, board.TargetRow[arm]},
                                   {"mz" + n, board.MarkerRow[arm]},
                                   {"i" + n + "1", board.InnerRow[arm]},
                                   {"i" + n + "2", board.TipRow2[arm]},
                                   {"i" + n + "3", board.TipRow3[arm]}});
    }
    return cells;
}

// "<image>=<template>" for all 24 ball images.
inline QStringList BoardShown(const QWidget& window) {
    QStringList shown;
    for (const auto& [name, color] : BallCells(Board{})) {
        const auto* image = window.findChild<PictureControl*>(name);
        shown << name + "=" + (image != nullptr ? ShownBall(window, *image) : "missing");
    }
    return shown;
}

// What BoardShown gives when the images show `board`.
inline QStringList BoardExpected(const Board& board) {
    static const char* const small[] = {"kgelb", "kgruen", "krot", "kblau"};
    static const char* const large[] = {"ggelb", "ggruen", "grot", "gblau"};
    QStringList expected;
    for (const auto& [name, color] : BallCells(board)) {
        const bool isTarget = name.startsWith(QLatin1Char('z'));
        expected << name + "=" + (isTarget ? large : small)[color - 1];
    }
    return expected;
}

// A deal two swaps from solved (s1 with i11, then s2 with i21) that no turn solves.
inline Board TwoSwapsFromSolved() {
    Board board = SolvedBoard();
    board.RingRow = MakeRow(1, 2, 3, 4);
    board.InnerRow = MakeRow(2, 1, 3, 4);
    return board;
}

// A deal that turns never solve: two fork tips are wrong, and turns do not move tips.
inline Board ProofAgainstTurns() {
    Board board = SolvedBoard();
    board.TipRow3 = MakeRow(2, 1, 3, 4);
    return board;
}

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        auto random = std::make_unique<ScriptedRandom>();
        random_ = random.get();
        form_ = std::make_unique<TForm1>(std::move(random), &sounds_, listener_);
        ASSERT_FALSE(form_->Terminated());
        modals_.Then(Press(QStringLiteral("OK")));
        form_->show();
        ASSERT_TRUE(modals_.WaitFor(1)) << "no program information at the first activation";
        ASSERT_EQ(modals_.classes, QStringList{QStringLiteral("TForm2")});
        modals_.Take();
        modals_.classes.clear();
        // The function keys go to the active window.
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    void Deal(const Board& board, int times = 1) {
        for (int i = 0; i < times; ++i) {
            random_->Append(DrawsDealing(board));
        }
    }

    // "points/moves/lives" as the three panels show them.
    QString Counters() const {
        QStringList texts;
        for (const char* name : {"Panel1", "Panel2", "Panel3"}) {
            texts << form_->findChild<BevelPanel*>(QString::fromLatin1(name))->text();
        }
        return texts.join(QLatin1Char('/'));
    }

    QStringList TakeSounds() { return std::exchange(sounds_.played, {}); }

    void ClickTimes(const char* part, int times) {
        for (int i = 0; i < times; ++i) {
            ClickPart(*form_, part);
        }
    }

    // Who hears the board; a test suite may choose before SetUp.
    Listener listener_ = Listener::ScreenReader;
    // Destroyed in reverse order: the window first, the working folder last.
    TempWorkingDir workingDir_;
    RecordingSink sounds_;
    ModalScript modals_;
    ScriptedRandom* random_ = nullptr;
    std::unique_ptr<TForm1> form_;
};
