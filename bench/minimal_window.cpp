// The yardstick of the start-up bench: about the least a Qt program can do to show what the game
// shows first, the 663 x 485 board picture under a menu bar. It carries the picture inside itself,
// as the game does.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));

    QMenu* game = window.menuBar()->addMenu(QStringLiteral("&Spiel"));
    game->addAction(QStringLiteral("&Neu"));
    game->addAction(QStringLiteral("&Beenden"), &application, &QApplication::quit);
    window.menuBar()
        ->addMenu(QStringLiteral("&Optionen"))
        ->addAction(QStringLiteral("&Soundeffekte"));
    window.menuBar()->addMenu(QStringLiteral("&Hilfe"))->addAction(QStringLiteral("&Hilfe"));

    auto* picture = new QLabel(&window);
    picture->setPixmap(QPixmap(QStringLiteral(":/board.bmp")));
    window.setCentralWidget(picture);
    window.show();
    return application.exec();
}
