/*
 * Turns icons into images, then sizes, places and paints the picture on a button. Nothing is kept
 * here: callers hold the measured size and position, and drawing reads them from the canvas's
 * ButtonLook. Positions and sizes are in device-independent pixels, while the images carry their
 * own pixel ratio. Drawing picks one routine by state, and the order of copies within it decides
 * which one ends up on top.
 */
#include "ButtonPictures.h"

#include "ButtonCanvas.h"
#include "ButtonEffects.h"
#include "ColorMath.h"
#include "DevicePixels.h"

#include <QIcon>
#include <QPainter>

// An image of 64 x 64 pixels at ratio 2 measures 32 x 32. A null image gives an explicit 0 x 0,
// since a default QSize is -1 x -1 and would skew the placement sums.
QSize ButtonPictures::MeasurePicture(const QImage &picture) {
    if (picture.isNull())
        return {0, 0};
    return picture.deviceIndependentSize().toSize();
}

QPoint ButtonPictures::PlacePicture(const QImage &pictureNormal, const QImage &pictureOver,
                                    const QString &caption, PicturePlace picturePosition,
                                    const CaptionLayout &text, QSize pictureSize, int width,
                                    int height, QPoint current) {
    if (pictureNormal.isNull() && pictureOver.isNull())
        return current;
    const int picW = pictureSize.width();
    const int picH = pictureSize.height();
    const QRect &r = text.TextRect;
    // Relies on the enum's order, with the places beside the caption running from Left up to, but
    // not including, Behind. A caption of spaces alone counts as empty.
    if (!caption.trimmed().isEmpty() && picturePosition >= PicturePlace::Left &&
        picturePosition < PicturePlace::Behind) {
        switch (picturePosition) {
        case PicturePlace::Left:
            // With the text starting at 40, a 16 x 16 picture and a height of 30, this gives x =
            // 40 - 16 - 4 = 20 and y = 14 / 2 = 7.
            return {r.left() - picW - captionGapX, (height - picH) / 2};
        case PicturePlace::Right:
            // Uses left + width because QRect::right() is one less: a text at 10 with width 50
            // ends at 60, and the picture starts at 64.
            return {r.left() + r.width() + captionGapX, (height - picH) / 2};
        case PicturePlace::Above:
            return {(width - picW) / 2, r.top() - picH - captionGapY};
        default:
            return {(width - picW) / 2, r.top() + r.height() + captionGapY};
        }
    }
    // A picture larger than the face gets a negative position and overhangs both sides: width 10
    // and picture 16 give x = -3.
    return {(width - picW) / 2, (height - picH) / 2};
}

QImage ButtonPictures::fromIcon(const QIcon &icon, QSize size, qreal ratio) {
    if (icon.isNull() || size.isEmpty())
        return {};
    QImage picture(DevicePixels{ratio}.size(size), QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so that the painter scales and `size` can be used in
    // device-independent pixels below.
    picture.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised pixels; without the fill they would show through the icon's
    // transparent parts.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    icon.paint(&painter, QRect(QPoint(0, 0), size));
    return picture;
}

namespace {

void drawUp(ButtonCanvas &c) {
    const ButtonLook &look = c.look();
    const QPoint at(look.picX, look.picY);
    const bool flat = look.buttonType == FaceStyle::FlatHover;
    if (!look.isOver) {
        ButtonEffects::DrawPictureEffect(c, 0, look.pictureNormal);
        // Of the three branches, this is the one that passes useGreyscale on, so the setting
        // applies while the pointer is elsewhere.
        c.BlitPicture(look.pictureNormal, at, look.useGreyscale, flat);
    } else if (flat) {
        // The picture lifts up-left over its own shadow.
        ButtonEffects::DrawPictureEffect(c, -1, look.pictureNormal);
        // With the picture placed at 10, the shadow lies at 11 and the picture at 9. The shadow
        // comes first so that the picture covers it.
        c.BlitSilhouette(look.pictureNormal, at + QPoint(1, 1), c.palette().ShadowColor, false);
        c.BlitPicture(look.pictureNormal, at - QPoint(1, 1));
    } else {
        const QImage &picture = look.pictureOver.isNull() ? look.pictureNormal : look.pictureOver;
        ButtonEffects::DrawPictureEffect(c, 0, picture);
        c.BlitPicture(picture, at);
    }
}

void drawDown(ButtonCanvas &c) {
    const ButtonLook &look = c.look();
    const QPoint at(look.picX, look.picY);
    const FaceStyle style = look.buttonType;
    // The bright and flat styles keep their pressed picture in place.
    const bool staysInPlace = style == FaceStyle::Bright || style == FaceStyle::FlatHover;
    // Other styles shift the pressed picture by one pixel right and down.
    const int d = staysInPlace ? 0 : 1;
    if (look.pictureOver.isNull() || style == FaceStyle::FlatHover) {
        ButtonEffects::DrawPictureEffect(c, d, look.pictureNormal);
        c.BlitPicture(look.pictureNormal, at + QPoint(d, d));
    } else {
        c.BlitPicture(look.pictureOver, at + QPoint(d, d));
    }
}

void drawDisabled(ButtonCanvas &c) {
    const ButtonLook &look = c.look();
    const ButtonPalette &p = c.palette();
    const QPoint at(look.picX, look.picY);
    const FaceStyle style = look.buttonType;
    if (style == FaceStyle::BlueGradient) {
        c.BlitPicture(look.pictureNormal, at + QPoint(1, 1), true);
    } else if (style == FaceStyle::Bright || style == FaceStyle::Soft ||
               style == FaceStyle::FlatHover) {
        // FlatHover lightens the shadow colour: a channel of 128 becomes 141, clamped at the top,
        // while a soft bevel halves the step first.
        const quint32 color =
            style == FaceStyle::FlatHover
                ? ColorMath::ShiftColor(p.ShadowColor, 13, false, look.paletteSource.softBevel)
                : p.ShadowColor;
        c.BlitSilhouette(look.pictureNormal, at, color, true);
    } else {
        // Embossed: a highlight copy below-right under the shadow-coloured one.
        c.BlitSilhouette(look.pictureNormal, at + QPoint(1, 1), p.HighlightColor, true);
        c.BlitSilhouette(look.pictureNormal, at, p.ShadowColor, true);
    }
}

} // namespace

// The check on the normal picture guards all three routines, which blit it without testing; an
// over picture alone draws nothing.
void ButtonPictures::DrawPicture(ButtonCanvas &canvas, PictureState state) {
    if (canvas.look().pictureNormal.isNull())
        return;
    switch (state) {
    case PictureState::Up:
        drawUp(canvas);
        break;
    case PictureState::Down:
        drawDown(canvas);
        break;
    case PictureState::Disabled:
        drawDisabled(canvas);
        break;
    }
}
