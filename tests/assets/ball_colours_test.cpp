// The four ball colours as players with each kind of dichromacy see them: every pair of balls
// must stay clearly apart, in both sizes and in both picture sets. A ball's colour is the mean of
// its pixels (the 96-dpi picture's non-black ones; the dense picture's weighted by their alpha),
// turned into what a dichromat sees with the simulation of Machado, Oliveira and Fernandes (2009)
// at full severity, applied to linear RGB, and compared as CIE L*a*b* distance (CIE76, D65).
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Triple = std::array<double, 3>;

struct Vision {
    const char* name;
    Matrix simulation; // applied to linear RGB
    double least;      // smallest distance allowed between two balls
};

void PrintTo(const Vision& vision, std::ostream* out) {
    *out << vision.name;
}

const Vision Visions[] = {
    {"normal", {{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}}, 50.0},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}},
     30.0},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}},
     30.0},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}},
     30.0},
};

// Yellow, green, red, blue.
struct BallSet {
    const char* name;
    std::array<const char*, 4> files;
};

const BallSet BallSets[] = {
    {"small", {"kgelb.bmp", "kgruen.bmp", "krot.bmp", "kblau.bmp"}},
    {"large", {"ggelb.bmp", "ggruen.bmp", "grot.bmp", "gblau.bmp"}},
    {"small@2x", {"kgelb@2x.png", "kgruen@2x.png", "krot@2x.png", "kblau@2x.png"}},
    {"large@2x", {"ggelb@2x.png", "ggruen@2x.png", "grot@2x.png", "gblau@2x.png"}},
};

const char* const BallNames[] = {"yellow", "green", "red", "blue"};

// The mean sRGB colour of the ball, 0 to 255 per channel.
Triple meanColour(const char* file) {
    const QImage image = QImage(QStringLiteral(RONDARA_RESOURCES_DIR "/") + file)
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_FALSE(image.isNull()) << file;
    // The 96-dpi balls lie on black, the colour left out; the dense ones have alpha instead.
    const bool keyed = QString::fromLatin1(file).endsWith(QLatin1String(".bmp"));
    Triple sum{0.0, 0.0, 0.0};
    double weight = 0.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (keyed && (pixel & 0xFFFFFF) == 0) {
                continue;
            }
            // Premultiplied: the channels already carry the pixel's alpha as their weight.
            sum[0] += qRed(pixel);
            sum[1] += qGreen(pixel);
            sum[2] += qBlue(pixel);
            weight += qAlpha(pixel) / 255.0;
        }
    }
    return {sum[0] / weight, sum[1] / weight, sum[2] / weight};
}

double toLinear(double channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Triple seenAsLab(const Triple& srgb, const Matrix& simulation) {
    const Triple linear{toLinear(srgb[0]), toLinear(srgb[1]), toLinear(srgb[2])};
    Triple seen{};
    for (int i = 0; i < 3; ++i) {
        double sum = 0.0;
        for (int j = 0; j < 3; ++j) {
            sum += simulation[i][j] * linear[j];
        }
        seen[i] = std::clamp(sum, 0.0, 1.0);
    }
    const double x = 0.4124564 * seen[0] + 0.3575761 * seen[1] + 0.1804375 * seen[2];
    const double y = 0.2126729 * seen[0] + 0.7151522 * seen[1] + 0.0721750 * seen[2];
    const double z = 0.0193339 * seen[0] + 0.1191920 * seen[1] + 0.9503041 * seen[2];
    auto f = [](double t) {
        constexpr double delta = 6.0 / 29.0;
        return t > delta * delta * delta ? std::cbrt(t) : t / (3.0 * delta * delta) + 4.0 / 29.0;
    };
    const double fx = f(x / 0.95047);
    const double fy = f(y / 1.0);
    const double fz = f(z / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

class BallColours : public ::testing::TestWithParam<Vision> {};

TEST_P(BallColours, EveryPairStaysApartInBothSizesAndSets) {
    const Vision& vision = GetParam();
    for (const BallSet& set : BallSets) {
        std::array<Triple, 4> lab;
        for (std::size_t k = 0; k < 4; ++k) {
            lab[k] = seenAsLab(meanColour(set.files[k]), vision.simulation);
        }
        std::ostringstream distances;
        double least = 1e9;
        for (std::size_t a = 0; a < 4; ++a) {
            for (std::size_t b = a + 1; b < 4; ++b) {
                const double distance =
                    std::hypot(lab[a][0] - lab[b][0], lab[a][1] - lab[b][1], lab[a][2] - lab[b][2]);
                least = std::min(least, distance);
                distances << " " << BallNames[a] << "-" << BallNames[b] << " " << distance;
            }
        }
        EXPECT_GE(least, vision.least) << set.name << ":" << distances.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Media, BallColours, ::testing::ValuesIn(Visions),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
