/*
 * Decides for each picture pixel whether the background stays or what replaces it, and applies
 * that over the area both images share. The checks run in a fixed order, mask first, then
 * silhouette, grey and blend, so an earlier form overrides a later one.
 */
#include "PictureComposition.h"

#include <cmath>

namespace {

// Drops alpha and swaps the byte order, because QRgb keeps red in the high colour byte while the
// mask keeps it in the low one.
quint32 toBgr(QRgb rgb) {
    return quint32(qRed(rgb)) | quint32(qGreen(rgb)) << 8 | quint32(qBlue(rgb)) << 16;
}

QRgb fromBgr(quint32 bgr) {
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Rounds to the nearest integer, halves to even.
int roundEven(double value) {
    return int(std::nearbyint(value));
}

} // namespace

// Red is rounded before the sum, which can change the result: 12, 20, 7 gives 4 + 11.8 + 0.77 =
// 16.57 and so 17, where a single rounding would give 16.
int PictureComposition::greyLevel(int red, int green, int blue) {
    const double level = roundEven(red * 0.3) + green * 0.59 + blue * 0.11;
    return roundEven(level);
}

QRgb PictureComposition::composedPixel(QRgb back, QRgb pic) const {
    if (mask && toBgr(pic) == *mask)
        return back;
    if (silhouette) {
        // A sum of 384 is still drawn; 385 keeps the background.
        if (darkOnly && qRed(pic) + qGreen(pic) + qBlue(pic) > 384)
            return back;
        return fromBgr(*silhouette);
    }
    if (grey) {
        const int g = greyLevel(qRed(pic), qGreen(pic), qBlue(pic));
        return qRgb(g, g, g);
    }
    // A picture channel of 200 over 50 gives (400 + 50) / 3 = 150.
    if (blend) {
        return qRgb((2 * qRed(pic) + qRed(back)) / 3, (2 * qGreen(pic) + qGreen(back)) / 3,
                    (2 * qBlue(pic) + qBlue(back)) / 3);
    }
    return qRgb(qRed(pic), qGreen(pic), qBlue(pic));
}

QImage PictureComposition::composed(const QImage &background, const QImage &picture) const {
    QImage result = background.convertToFormat(QImage::Format_RGB32);
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    const int width = qMin(result.width(), source.width());
    const int height = qMin(result.height(), source.height());
    for (int y = 0; y < height; ++y) {
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = composedPixel(out[x], in[x]);
    }
    return result;
}
