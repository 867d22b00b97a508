// Pictures drawn at a chosen density. The 96-dpi pictures of record are scale 1; the sharper set
// for high-density screens is scale 2, drawn anew rather than enlarged. Painters address such a
// canvas in the logical pixels of the 96-dpi picture, so every layout figure stays as it is.
#pragma once

#include <QImage>
#include <QSize>

// `scale` device pixels per logical pixel; a QPainter on the canvas, and drawImage of another
// canvas onto it, work in logical pixels.
inline QImage makeCanvas(QSize logical, int scale, QImage::Format format) {
    QImage canvas(logical * scale, format);
    canvas.setDevicePixelRatio(scale);
    return canvas;
}

// Where a per-pixel texture samples its pattern for a device pixel: the logical position of the
// pixel's centre, counted so that at scale 1 it is the pixel's own index, as the 96-dpi textures
// have always sampled.
inline double logicalAt(int device, int scale) {
    return (device + 0.5) / scale - 0.5;
}
