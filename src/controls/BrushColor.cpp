/*
 * Reduces a brush to one colour. The brush's style picks the way: a texture is averaged over its
 * pixels, a gradient over its positions from 0 to 1, and for the rest the brush's own colour is
 * taken.
 */
#include "BrushColor.h"

#include <QGradient>
#include <QImage>

QColor BrushColor::of(const QBrush &brush) {
    switch (brush.style()) {
    case Qt::TexturePattern: {
        const QImage texture = brush.textureImage();
        // A one-bit texture is a pattern drawn in the brush's colour.
        if (texture.isNull() || texture.depth() == 1)
            return brush.color();
        return meanOfTexture(texture);
    }
    case Qt::LinearGradientPattern:
    case Qt::RadialGradientPattern:
    case Qt::ConicalGradientPattern:
        // A brush without gradient data falls back on its plain colour.
        return brush.gradient() ? meanOfGradient(*brush.gradient()) : brush.color();
    default:
        return brush.color();
    }
}

QColor BrushColor::meanOfTexture(const QImage &texture) {
    // In this format each pixel is one QRgb, which the cast of the scan line below relies on.
    const QImage pixels = texture.convertToFormat(QImage::Format_RGB32);
    // An int would overflow: 4096 by 4096 white pixels already add up to 4278190080 for each
    // channel.
    qint64 red = 0;
    qint64 green = 0;
    qint64 blue = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            red += qRed(line[x]);
            green += qGreen(line[x]);
            blue += qBlue(line[x]);
        }
    }
    const qint64 count = qint64(pixels.width()) * pixels.height();
    // An image without pixels would otherwise divide by zero.
    if (count == 0)
        return Qt::black;
    // Adding half the count rounds to the nearest value: a sum of 5 over 2 pixels gives (5 + 1) /
    // 2 = 3.
    return QColor(int((red + count / 2) / count), int((green + count / 2) / count),
                  int((blue + count / 2) / count));
}

QColor BrushColor::meanOfGradient(const QGradient &gradient) {
    const QGradientStops stops = gradient.stops();
    if (stops.isEmpty())
        return Qt::black;
    // The colour runs linearly between stops and stays at the end colours
    // before the first and after the last stop, over positions 0 to 1.
    double sum[3] = {};
    // Adds the mean of the two end colours, weighted by the length of the stretch. The lengths add
    // up to 1, so no division follows. Red at 0.25 and blue at 0.75 give red 0.25 + 0.25 and blue
    // 0.25 + 0.25, half of each.
    auto add = [&sum](const QColor &a, const QColor &b, double length) {
        sum[0] += length * (a.redF() + b.redF()) / 2;
        sum[1] += length * (a.greenF() + b.greenF()) / 2;
        sum[2] += length * (a.blueF() + b.blueF()) / 2;
    };
    add(stops.first().second, stops.first().second, stops.first().first);
    for (qsizetype i = 1; i < stops.size(); ++i)
        add(stops.at(i - 1).second, stops.at(i).second, stops.at(i).first - stops.at(i - 1).first);
    add(stops.last().second, stops.last().second, 1.0 - stops.last().first);
    // Rounding can push a sum just above 1, for which fromRgbF gives an extended colour; toRgb
    // turns it back into a plain one.
    return QColor::fromRgbF(float(sum[0]), float(sum[1]), float(sum[2])).toRgb();
}
