// Drives the main window in tests the way a player does: real mouse clicks on the ball images and
// arrow buttons, menu items chosen by clicks on the menu bar and its menus, and every modal box or
// dialog that opens on the way written down and answered in turn. Header-only.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <utility>

#include "sound/sound_sink.h"
#include "tests/gui/window_mouse.h"
#include "ui/arrowbtn.h"
#include "widgets/message_box.h"
#include "widgets/picture_control.h"

// Writes down every sound the window starts.
class RecordingSink : public SoundSink {
public:
    void Play(const QString& name) override { played << name; }
    QStringList played;
};

// One modal window as it appeared: "<title>|<text>", the text being a message box's text as it
// was given (before the box broke it into lines), or else every label's text joined by "/" (an
// input box's prompt).
inline QString DescribeModal(const QWidget* modal) {
    if (const auto* box = qobject_cast<const MessageBox*>(modal)) {
        return modal->windowTitle() + QLatin1Char('|') + box->text();
    }
    QStringList texts;
    for (const QLabel* label : modal->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            texts << label->text();
        }
    }
    return modal->windowTitle() + QLatin1Char('|') + texts.join(QLatin1Char('/'));
}

// Watches for modal windows for its whole life. Each one that appears is described in `seen`
// (with its class in `classes`) and handed to the next queued answer; one that finds no answer
// left is a failure and is closed by its "OK", "&Nein" or "Abbrechen". Answers run from a timer
// of their own, so that a box they open in turn is seen as well.
class ModalScript {
public:
    using Answer = std::function<void(QWidget* modal)>;

    ModalScript() {
        QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] { Poll(); });
        poll_.start(5);
    }

    ModalScript& Then(Answer answer) {
        answers_.push_back(std::move(answer));
        return *this;
    }

    // Processes events until `count` modals in all have appeared and closed again; the limit is
    // generous for a busy machine.
    bool WaitFor(qsizetype count, int timeoutMs = 20000) {
        return QTest::qWaitFor(
            [&] { return seen.size() >= count && QApplication::activeModalWidget() == nullptr; },
            timeoutMs);
    }

    // The descriptions seen so far, forgotten afterwards.
    QStringList Take() { return std::exchange(seen, {}); }

    QStringList seen;
    QStringList classes;

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || modal == current_.data()) {
            return;
        }
        current_ = modal;
        seen << DescribeModal(modal);
        classes << QString::fromLatin1(modal->metaObject()->className());
        Answer answer;
        if (answers_.empty()) {
            ADD_FAILURE() << "unexpected modal window: " << seen.back().toStdString();
            answer = [](QWidget* unexpected) { Dismiss(unexpected); };
        } else {
            answer = std::move(answers_.front());
            answers_.pop_front();
        }
        QPointer<QWidget> target = modal;
        QTimer::singleShot(0, [answer, target] {
            if (target) {
                answer(target);
            }
        });
    }

    static void Dismiss(QWidget* modal) {
        for (const char* text : {"OK", "&Nein", "Abbrechen"}) {
            for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
                if (button->text() == QLatin1String(text)) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            }
        }
    }

    QTimer poll_;
    std::deque<Answer> answers_;
    QPointer<QWidget> current_;
};

// An answer that clicks the button with `text` ("&Ja", "OK", ...).
inline ModalScript::Answer Press(const QString& text) {
    return [text](QWidget* modal) {
        for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
            if (button->text() == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no button " << text.toStdString() << " in "
                      << DescribeModal(modal).toStdString();
    };
}

// An answer that types `text` into the box's field and confirms it with Enter.
inline ModalScript::Answer Type(const QString& text) {
    return [text](QWidget* modal) {
        auto* field = modal->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr) << "no field in " << DescribeModal(modal).toStdString();
        QTest::keyClick(field, Qt::Key_Backspace);
        // One key event per character, umlauts included, which keyClicks() cannot type.
        for (const QChar character : text) {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
        }
        QTest::keyClick(field, Qt::Key_Return);
    };
}

template <typename Part> Part* PartOf(const QWidget& window, const char* name) {
    auto* part = window.findChild<Part*>(QString::fromLatin1(name));
    EXPECT_NE(part, nullptr) << "no part " << name;
    return part;
}

// A real click in the middle of the part called `name`.
inline void ClickPart(QWidget& window, const char* name) {
    auto* part = PartOf<QWidget>(window, name);
    ASSERT_NE(part, nullptr);
    ClickAt(window, part->mapTo(&window, part->rect().center()));
}

// Chooses a menu item by real clicks: the menu's title in the menu bar, then each submenu, then
// the item. `path` holds object names ("Optionen1", "Schwierigkeitsgrad1", "Schwer1").
inline void ChooseMenu(QWidget& window, std::initializer_list<const char*> path) {
    auto* menuBar = window.findChild<QMenuBar*>();
    ASSERT_NE(menuBar, nullptr);
    auto name = path.begin();
    auto* menu = PartOf<QMenu>(window, *name);
    ASSERT_NE(menu, nullptr);
    ClickAt(window, menuBar->mapTo(&window, menuBar->actionGeometry(menu->menuAction()).center()));
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); })) << *name << " not open";
    for (++name; name != path.end(); ++name) {
        QAction* item = nullptr;
        if (auto* submenu = window.findChild<QMenu*>(QString::fromLatin1(*name))) {
            item = submenu->menuAction();
        } else {
            item = window.findChild<QAction*>(QString::fromLatin1(*name));
        }
        ASSERT_NE(item, nullptr) << "no menu item " << *name;
        ASSERT_TRUE(menu->actions().contains(item)) << *name << " is not in " << path.begin()[0];
        const QPoint where = menu->actionGeometry(item).center();
        QTest::mouseMove(menu->windowHandle(), where);
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, where);
        if (item->menu() != nullptr) {
            menu = item->menu();
            ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }))
                << *name << " not open";
        }
    }
}
