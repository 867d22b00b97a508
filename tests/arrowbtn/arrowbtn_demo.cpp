// A window to look at the arrow buttons by eye: the four directions in teal and the main window's
// red pair, on a dark board. Each click is printed, with the button's name.
#include "ui/arrowbtn.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);

    QWidget board;
    board.setWindowTitle("Pfeiltasten");
    board.resize(320, 120);
    QPalette palette = board.palette();
    palette.setColor(QPalette::Window, QColor(32, 40, 48));
    board.setPalette(palette);
    board.setAutoFillBackground(true);

    const struct {
        const char* name;
        TButtonDirection direction;
        QColor colour;
    } buttons[] = {
        {"up", TArrowButton::arwUP, QColor(0, 128, 128)},
        {"right", TArrowButton::arwRIGHT, QColor(0, 128, 128)},
        {"left", TArrowButton::arwLEFT, QColor(0, 128, 128)},
        {"down", TArrowButton::arwDOWN, QColor(0, 128, 128)},
        {"red left", TArrowButton::arwLEFT, QColor(255, 0, 0)},
        {"red right", TArrowButton::arwRIGHT, QColor(255, 0, 0)},
    };
    int x = 16;
    for (const auto& entry : buttons) {
        auto* button = new TArrowButton(&board);
        button->setObjectName(entry.name);
        button->move(x, 40);
        button->setDirection(entry.direction);
        button->setButtonColor(entry.colour);
        QObject::connect(button, &TArrowButton::OnClick, [](TArrowButton* sender) {
            std::printf("click: %s\n", qPrintable(sender->objectName()));
            std::fflush(stdout);
        });
        x += 49;
    }

    board.move(0, 0);
    board.show();
    return application.exec();
}
