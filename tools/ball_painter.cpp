// Ray-traced sphere shading: diffuse light from the upper left, a sharp and a soft highlight, the
// light that passes through the glass glowing at the lower right, and a darker rim.
#include "ball_painter.h"

#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Shading adds and averages light, which is only right in linear values, so channels are decoded
// with exponent 2.2 first: 255 becomes 1.0 and 128 about 0.22.
double toLinear(int channel) {
    return std::pow(channel / 255.0, 2.2);
}

// The inverse of toLinear. Negative light is raised to 0 before the power, which would otherwise
// give NaN, and highlights brighter than 1.0 end at 255.
int toDevice(double linear) {
    const double device = std::pow(std::max(0.0, linear), 1.0 / 2.2) * 255.0;
    return std::clamp(static_cast<int>(std::lround(device)), 0, 255);
}

struct Vec {
    double x, y, z;
    // The length must not be zero, since nothing here guards the division.
    Vec normalized() const {
        const double length = std::sqrt(x * x + y * y + z * z);
        return {x / length, y / length, z / length};
    }
    double dot(const Vec& o) const { return x * o.x + y * o.y + z * o.z; }
};

// The shaded colour of each pixel (linear light) and how much of the pixel the ball covers.
struct SpherePixel {
    double rgb[3];
    double coverage;
};

// `size` logical pixels across, `scale` device pixels each; the pixels are the device pixels.
std::vector<SpherePixel> renderSphere(const QColor& color, int size, int scale) {
    const int across = size * scale;
    std::vector<SpherePixel> pixels(static_cast<std::size_t>(across * across), {{0, 0, 0}, 0.0});
    const double base[3] = {toLinear(color.red()), toLinear(color.green()), toLinear(color.blue())};
    // Image rows grow downwards, so negative x and y point to the upper left; positive z points at
    // the viewer.
    const Vec light = Vec{-0.45, -0.65, 0.62}.normalized();
    // Halfway between the light and the viewing direction (0, 0, 1). The highlight peaks where the
    // surface normal meets it.
    const Vec halfway = Vec{light.x, light.y, light.z + 1.0}.normalized();
    const Vec glowFrom = Vec{0.45, 0.7, 0.35}.normalized();
    const double centre = across / 2.0;
    // The ball stops 0.6 logical pixels short of the picture's edge. Size 25 gives 11.9 device
    // pixels at scale 1 and 23.8 at scale 2, so the proportions hold.
    const double radius = (size / 2.0 - 0.6) * scale;
    constexpr int Samples = 6;

    for (int py = 0; py < across; ++py) {
        for (int px = 0; px < across; ++px) {
            double sum[3] = {0.0, 0.0, 0.0};
            int covered = 0;
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    const double nx = (px + (sx + 0.5) / Samples - centre) / radius;
                    const double ny = (py + (sy + 0.5) / Samples - centre) / radius;
                    const double r2 = nx * nx + ny * ny;
                    // Besides leaving out samples beside the ball, this keeps the square root
                    // below from going negative.
                    if (r2 > 1.0) {
                        continue;
                    }
                    ++covered;
                    const Vec normal{nx, ny, std::sqrt(1.0 - r2)};
                    const double diffuse = std::max(0.0, normal.dot(light));
                    const double glow = std::pow(std::max(0.0, normal.dot(glowFrom)), 2.0);
                    // normal.z falls from 1 at the middle to 0 at the outline, so rim rises from 0
                    // to 1 and takes up to 45% of the lit colour.
                    const double rim = std::pow(1.0 - normal.z, 3.0);
                    const double facing = std::max(0.0, normal.dot(halfway));
                    const double specular =
                        0.95 * std::pow(facing, 80.0) + 0.10 * std::pow(facing, 10.0);
                    for (int c = 0; c < 3; ++c) {
                        const double lit =
                            base[c] * (0.06 + 0.9 * std::pow(diffuse, 1.2)) + base[c] * 0.45 * glow;
                        // The highlight is added after the rim and without the base colour, so it
                        // is white on every ball.
                        sum[c] += lit * (1.0 - 0.45 * rim) + specular;
                    }
                }
            }
            SpherePixel& out = pixels[static_cast<std::size_t>(py * across + px)];
            out.coverage = covered / double(Samples * Samples);
            for (int c = 0; c < 3; ++c) {
                // Divided by the covered samples, not all 36, so an edge pixel keeps its full
                // colour; the callers apply the coverage in their own way. The test avoids 0 / 0.
                out.rgb[c] = covered > 0 ? sum[c] / covered : 0.0;
            }
        }
    }
    return pixels;
}

} // namespace

QImage paintBall(const QColor& color, int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::black);
    const std::vector<SpherePixel> pixels = renderSphere(color, size, 1);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            const SpherePixel& pixel = pixels[static_cast<std::size_t>(py * size + px)];
            // Without alpha a pixel is either ball or black ground: 11 of 36 samples (0.306) keep
            // it, 10 (0.278) leave it black.
            if (pixel.coverage < 0.3) {
                continue;
            }
            // Partly covered edge pixels darken towards the board instead of turning black.
            const double edge = pixel.coverage >= 1.0 ? 1.0 : 0.3 + 0.7 * pixel.coverage;
            int rgb[3];
            for (int c = 0; c < 3; ++c) {
                // A channel may come out as 0, such as blue in pure yellow away from the
                // highlight. The floor of 1 keeps a dark ball pixel from matching the black
                // ground.
                rgb[c] = std::max(1, toDevice(pixel.rgb[c] * edge * edge));
            }
            image.setPixel(px, py, qRgb(rgb[0], rgb[1], rgb[2]));
        }
    }
    return image;
}

QImage paintBallOverlay(const QColor& color, int size, int scale) {
    QImage image = makeCanvas({size, size}, scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const std::vector<SpherePixel> pixels = renderSphere(color, size, scale);
    const int across = size * scale;
    for (int py = 0; py < across; ++py) {
        for (int px = 0; px < across; ++px) {
            const SpherePixel& pixel = pixels[static_cast<std::size_t>(py * across + px)];
            const double a = pixel.coverage;
            // Premultiplied pixels hold the encoded channel times alpha, so coverage is applied
            // after toDevice. At coverage 0.5 a channel of 200 is stored as 100 with alpha 128,
            // and no channel can exceed its alpha.
            auto channel = [a](double linear) { return int(std::lround(toDevice(linear) * a)); };
            image.setPixel(px, py,
                           qRgba(channel(pixel.rgb[0]), channel(pixel.rgb[1]),
                                 channel(pixel.rgb[2]), int(std::lround(255 * a))));
        }
    }
    return image;
}
