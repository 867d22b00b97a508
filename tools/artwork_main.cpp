// rondara_artwork RESOURCES_DIR: draws every picture of the game, the cursor and the icon, and
// writes them into RESOURCES_DIR. Everything is seeded and free of time stamps, so running it
// again gives the same files.
#include "ball_painter.h"
#include "board_painter.h"
#include "cursor_writer.h"
#include "highscore_painter.h"
#include "icon_writer.h"
#include "indexed_picture.h"
#include "logo_painter.h"
#include "title_painter.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

void savePicture(const QDir& folder, const QString& name, const QImage& image, bool dither) {
    IndexedPicture::fromImage(image, dither).saveBmp(folder.filePath(name));
    std::printf("wrote %s (%d x %d)\n", qPrintable(name), image.width(), image.height());
}

} // namespace

int main(int argc, char** argv) {
    // Fonts need a GUI application; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: rondara_artwork RESOURCES_DIR\n");
        return 2;
    }
    try {
        const QDir folder(QString::fromLocal8Bit(argv[1]));
        if (!folder.exists()) {
            throw std::runtime_error("no folder " + std::string(argv[1]));
        }
        savePicture(folder, "board.bmp", paintBoard(), true);
        for (const BallColor& ball : BallColors) {
            savePicture(folder, QString(ball.smallName) + ".bmp", paintBall(ball.color, 25), false);
            savePicture(folder, QString(ball.largeName) + ".bmp", paintBall(ball.color, 50), false);
        }
        savePicture(folder, "logo.bmp", paintLogo(), false);
        savePicture(folder, "title.bmp", paintTitle(), true);
        savePicture(folder, "highscore.bmp", paintHighscore(), true);
        writeHandCursor(folder.filePath("hand.cur"));
        writeIcons(folder.filePath("rondara.ico"), folder.filePath("rondara.png"));
        // The same 16-colour icon as a PNG, which the window and the desktop read without an ICO
        // reader.
        if (!QImage(folder.filePath("rondara.ico"), "ico")
                 .save(folder.filePath("rondara-32.png"))) {
            throw std::runtime_error("cannot write rondara-32.png");
        }
        std::printf("wrote hand.cur, rondara.ico, rondara.png, rondara-32.png\n");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "rondara_artwork: %s\n", error.what());
        return 1;
    }
    return 0;
}
