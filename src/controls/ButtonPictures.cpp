#include "ButtonPictures.h"

#include "ButtonCanvas.h"
#include "CaptionLayout.h"

QSize ButtonPictures::MeasurePicture(const QImage &picture) {
    if (picture.isNull())
        return {0, 0};
    return picture.deviceIndependentSize().toSize();
}

QPoint ButtonPictures::PlacePicture(const QImage &pictureNormal, const QImage &pictureOver,
                                    const QString &caption, int picturePosition,
                                    const CaptionLayout &text, QSize pictureSize, int width,
                                    int height, QPoint current) {
    if (pictureNormal.isNull() && pictureOver.isNull())
        return current;
    const int picW = pictureSize.width();
    const int picH = pictureSize.height();
    const QRect &r = text.TextRect;
    if (!caption.trimmed().isEmpty() && picturePosition >= 0 && picturePosition < 4) {
        switch (picturePosition) {
        case 0:
            return {r.left() - picW - 4, (height - picH) / 2};
        case 1:
            return {r.left() + r.width() + 4, (height - picH) / 2};
        case 2:
            return {(width - picW) / 2, r.top() - picH - 2};
        default:
            return {(width - picW) / 2, r.top() + r.height() + 2};
        }
    }
    return {(width - picW) / 2, (height - picH) / 2};
}

void ButtonPictures::DrawPicture(ButtonCanvas &canvas, int pictureState) {
    // Picture drawing is not built yet: the face shows no picture.
    Q_UNUSED(canvas);
    Q_UNUSED(pictureState);
}
