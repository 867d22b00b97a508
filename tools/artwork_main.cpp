// rondara_artwork RESOURCES_DIR TAGLINES: draws every picture of the game, the cursor and the icon,
// and writes them into RESOURCES_DIR: the 96-dpi pictures of record and, drawn again at twice the
// resolution, their "@2x" companions for high-density screens. TAGLINES (po/taglines.txt) holds a
// line "<language><TAB><tagline>" for each language, whose title picture "title_<language>" it
// draws; German's is the program's own and stays "title". Everything is seeded and free of
// time stamps, so running it again gives the same files.
#include "ball_painter.h"
#include "board_painter.h"
#include "cursor_writer.h"
#include "highscore_painter.h"
#include "icon_writer.h"
#include "indexed_picture.h"
#include "logo_painter.h"
#include "title_painter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr int DenseScale = 2;

void savePicture(const QDir& folder, const QString& name, const QImage& image, bool dither) {
    IndexedPicture::fromImage(image, dither).saveBmp(folder.filePath(name));
    std::printf("wrote %s (%d x %d)\n", qPrintable(name), image.width(), image.height());
}

// True colour with alpha, whatever the picture holds, so that every dense picture reads alike.
void savePng(const QDir& folder, const QString& name, const QImage& image) {
    if (!image.convertToFormat(QImage::Format_ARGB32).save(folder.filePath(name), "PNG")) {
        throw std::runtime_error("cannot write " + name.toStdString());
    }
    std::printf("wrote %s (%d x %d)\n", qPrintable(name), image.width(), image.height());
}

// The taglines by language, in the file's order; German's left out.
std::vector<std::pair<QString, QString>> readTaglines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    std::vector<std::pair<QString, QString>> taglines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        if (tab <= 0) {
            throw std::runtime_error("no language and tab in: " + text.toStdString());
        }
        const QString language = text.left(tab);
        if (language != QLatin1String("de")) {
            taglines.emplace_back(language, text.mid(tab + 1).trimmed());
        }
    }
    return taglines;
}

// "board.bmp" for the 96-dpi picture, "board@2x.png" for its dense companion.
QString dense(const char* name) {
    return QString::fromLatin1(name) + "@2x.png";
}

} // namespace

int main(int argc, char** argv) {
    // Fonts need a GUI application; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: rondara_artwork RESOURCES_DIR TAGLINES\n");
        return 2;
    }
    try {
        const QDir folder(QString::fromLocal8Bit(argv[1]));
        if (!folder.exists()) {
            throw std::runtime_error("no folder " + std::string(argv[1]));
        }
        savePicture(folder, "board.bmp", paintBoard(), true);
        savePng(folder, dense("board"), paintBoard(DenseScale));
        for (const BallColor& ball : BallColors) {
            savePicture(folder, QString(ball.smallName) + ".bmp", paintBall(ball.color, 25), false);
            savePicture(folder, QString(ball.largeName) + ".bmp", paintBall(ball.color, 50), false);
            savePng(folder, dense(ball.smallName), paintBallOverlay(ball.color, 25, DenseScale));
            savePng(folder, dense(ball.largeName), paintBallOverlay(ball.color, 50, DenseScale));
        }
        savePicture(folder, "logo.bmp", paintLogo(), false);
        savePng(folder, dense("logo"), paintLogo(DenseScale));
        savePicture(folder, "title.bmp", paintTitle(), true);
        savePng(folder, dense("title"), paintTitle(DenseScale));
        for (const auto& [language, tagline] : readTaglines(QString::fromLocal8Bit(argv[2]))) {
            const QString name = QStringLiteral("title_") + language;
            savePicture(folder, name + ".bmp", paintTitle(1, tagline), true);
            savePng(folder, name + "@2x.png", paintTitle(DenseScale, tagline));
        }
        savePicture(folder, "highscore.bmp", paintHighscore(), true);
        savePng(folder, dense("highscore"), paintHighscore(DenseScale));
        writeHandCursor(folder.filePath("hand.cur"));
        writeDenseHandCursor(folder.filePath("hand@2x.cur"), DenseScale);
        writeIcons(folder.filePath("rondara.ico"), folder.filePath("rondara.png"));
        // The same 16-colour icon as a PNG, which the window and the desktop read without an ICO
        // reader.
        if (!QImage(folder.filePath("rondara.ico"), "ico")
                 .save(folder.filePath("rondara-32.png"))) {
            throw std::runtime_error("cannot write rondara-32.png");
        }
        // The window icon's dense companion, which doubles as the desktop's 64-pixel icon, and the
        // largest size desktops ask for.
        savePng(folder, dense("rondara-32"), paintIcon(32 * DenseScale));
        savePng(folder, "rondara-256.png", paintIcon(256));
        std::printf("wrote hand.cur, hand@2x.cur, rondara.ico, rondara.png, rondara-32.png\n");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "rondara_artwork: %s\n", error.what());
        return 1;
    }
    return 0;
}
