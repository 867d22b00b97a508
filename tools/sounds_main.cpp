// rondara_sounds RESOURCES_DIR [PLOT.png]: synthesises the seven sound effects into
// RESOURCES_DIR, prints length, peak and loudness of each, and on request draws their waveforms
// into one picture, since the sounds cannot always be listened to where they are made.
#include "sound_designs.h"
#include "wave_file.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

// Goes through the table of sound designs once and does everything for a sound in that pass:
// render it, write its WAV file, measure it and draw its row of the plot. The picture is painted
// on every such run but saved only when a second argument names a file. Wrong arguments end the
// program with 2; a standard exception from rendering, writing or saving ends it with 1 and leaves
// the files already written in place.
int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is built, so this must come first;
    // with it no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: rondara_sounds RESOURCES_DIR [PLOT.png]\n");
        return 2;
    }
    try {
        const QDir folder(QString::fromLocal8Bit(argv[1]));
        constexpr int RowHeight = 90;
        QImage plot(1000, RowHeight * int(SoundDesigns.size()), QImage::Format_RGB32);
        plot.fill(QColor(20, 22, 28));
        QPainter painter(&plot);
        int row = 0;
        for (const SoundDesign& design : SoundDesigns) {
            // The table stores bytes: 64466 bytes at 16 bits are 32233 samples, while at 8 bits
            // both numbers are equal.
            const int sampleCount = design.dataBytes / (design.bitsPerSample / 8);
            const std::vector<double> samples = design.render(sampleCount);
            // The folder must exist already, since opening a file for writing does not create it.
            writeWave(folder.filePath(QString(design.name) + ".wav"), samples,
                      design.bitsPerSample);
            double peak = 0.0;
            double power = 0.0;
            for (const double s : samples) {
                peak = std::max(peak, std::abs(s));
                power += s * s;
            }
            const double rms = std::sqrt(power / double(samples.size()));
            std::printf("%-8s %2d bit %6d bytes %5.2f s  peak %.3f (%5.1f dBFS)  rms %.3f  "
                        "ends %.4f\n",
                        design.name, design.bitsPerSample, design.dataBytes,
                        double(sampleCount) / SampleRate, peak, 20.0 * std::log10(peak), rms,
                        std::abs(samples.back()));

            // One column per 1/400 s on a common time scale, so lengths compare at a glance.
            const int top = row * RowHeight;
            const double middle = top + RowHeight / 2.0;
            painter.setPen(QColor(60, 64, 76));
            painter.drawLine(QPointF(0, middle), QPointF(plot.width(), middle));
            painter.setPen(QColor(120, 200, 255));
            // Integer division gives 55 samples a column, so the longest sound, 54852 samples,
            // takes 998 of the 1000 columns.
            const int perColumn = SampleRate / 400;
            for (int column = 0; column * perColumn < sampleCount && column < plot.width();
                 ++column) {
                double low = 0.0;
                double high = 0.0;
                for (int i = column * perColumn;
                     i < std::min(sampleCount, (column + 1) * perColumn); ++i) {
                    low = std::min(low, samples[static_cast<std::size_t>(i)]);
                    high = std::max(high, samples[static_cast<std::size_t>(i)]);
                }
                // Full scale reaches 43.2 pixels from the middle of the 90-pixel row, which leaves
                // a small gap to the next row.
                painter.drawLine(QPointF(column, middle - high * RowHeight * 0.48),
                                 QPointF(column, middle - low * RowHeight * 0.48));
            }
            painter.setPen(Qt::white);
            painter.drawText(6, top + 14, design.name);
            ++row;
        }
        painter.end();
        if (argc == 3 && !plot.save(QString::fromLocal8Bit(argv[2]))) {
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "rondara_sounds: %s\n", error.what());
        return 1;
    }
    return 0;
}
