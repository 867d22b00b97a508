// The yardstick the game's start-up is held against: the same shape of start with about the least
// Qt can do for it. A main window shows the 663 x 485 board picture under a menu bar; its first
// activation opens a modal dialog of the size of the game's program information, 446 x 310, with
// the title picture, a line of text and an "OK" button where the game has them; once that dialog
// has painted, a module loaded at run time opens one libpulse playback stream, as the game loads
// its sound module at that moment. Both pictures are carried inside the program.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLibrary>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace {

using OpenStreamFunction = bool (*)();

// Loads the stream module once the dialog has painted, from the event loop.
class StreamLoader : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<QDialog*>(watched) != nullptr) {
            QApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, &StreamLoader::Load);
        }
        return false;
    }

private:
    void Load() {
        QLibrary library(QStringLiteral(TWO_WINDOWS_STREAM_MODULE));
        const auto open = reinterpret_cast<OpenStreamFunction>(library.resolve("OpenStream"));
        if (open == nullptr || !open()) {
            qWarning("two_windows: no playback stream");
        }
    }
};

class MainWindow : public QMainWindow {
public:
    MainWindow() {
        setWindowTitle(QStringLiteral("Two windows"));
        QMenu* game = menuBar()->addMenu(QStringLiteral("&Spiel"));
        game->addAction(QStringLiteral("&Neu"));
        game->addAction(QStringLiteral("&Beenden"), qApp, &QApplication::quit);
        menuBar()->addMenu(QStringLiteral("&Optionen"))->addAction(QStringLiteral("&Soundeffekte"));
        menuBar()->addMenu(QStringLiteral("&Hilfe"))->addAction(QStringLiteral("&Hilfe"));
        auto* picture = new QLabel(this);
        picture->setPixmap(QPixmap(QStringLiteral(":/board.bmp")));
        setCentralWidget(picture);
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && !activated_) {
            activated_ = true;
            QApplication::instance()->installEventFilter(&loader_);
            QTimer::singleShot(0, this, &MainWindow::ShowDialog);
        }
        return QMainWindow::event(event);
    }

private:
    void ShowDialog() {
        QDialog dialog(this);
        dialog.setWindowTitle(QStringLiteral("Info"));
        dialog.setFixedSize(446, 310);
        auto* picture = new QLabel(&dialog);
        picture->setPixmap(QPixmap(QStringLiteral(":/title.bmp")));
        picture->setGeometry(0, 0, 446, 261);
        auto* line = new QLabel(QStringLiteral("Version 1.0"), &dialog);
        line->setGeometry(8, 240, 200, 16);
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setGeometry(170, 269, 105, 33);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        dialog.exec();
    }

    bool activated_ = false;
    StreamLoader loader_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    MainWindow window;
    window.show();
    return application.exec();
}
