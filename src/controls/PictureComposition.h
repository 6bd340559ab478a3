#pragma once

#include <QImage>
#include <QtGlobal>

#include <optional>

// Composes a button picture pixel by pixel onto the pixels behind it.
//
// Colours are the control's 0x00BBGGRR values. A picture pixel equal to the
// mask colour leaves the background as it is. Every other pixel is drawn in
// one of these forms:
//  - its own colour, or a grey of it, or a 2:1 blend of picture and background;
//  - a silhouette: the pixel is replaced by one flat colour, optionally only
//    where the picture is dark (red + green + blue at most 384).
class PictureComposition {
public:
    std::optional<quint32> mask;       // no value: no pixel is transparent
    std::optional<quint32> silhouette; // no value: the picture's own pixels
    bool darkOnly = false;
    bool grey = false;
    bool blend = false;

    // Returns `background` with `picture` composed over it; both images are
    // read from their top-left corner and the result has the background's
    // size. Picture pixels beyond the picture's own size leave the
    // background unchanged.
    QImage composed(const QImage &background, const QImage &picture) const;

    // Grey level of a pixel as the picture's grey form shows it.
    static int greyLevel(int red, int green, int blue);

private:
    QRgb composedPixel(QRgb back, QRgb pic) const;
};
