#include "ButtonPictures.h"

#include "ButtonCanvas.h"
#include "ButtonEffects.h"
#include "CaptionLayout.h"
#include "ColorMath.h"

#include <QIcon>
#include <QPainter>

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

QImage ButtonPictures::fromIcon(const QIcon &icon, QSize size) {
    if (icon.isNull() || size.isEmpty())
        return {};
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    icon.paint(&painter, QRect(QPoint(0, 0), size));
    return picture;
}

QImage ButtonPictures::sourcePixels(const QImage &picture, QSize size, quint32 fill) {
    const QSize used = size.boundedTo(picture.deviceIndependentSize().toSize());
    QImage source(used, QImage::Format_RGB32);
    if (source.isNull())
        return source;
    source.fill(ColorMath::toQColor(fill));
    QPainter painter(&source);
    painter.drawImage(QPoint(0, 0), picture);
    return source;
}

void ButtonPictures::BlitPicture(QImage &surface, QPoint at, QSize size, const QImage &picture,
                                 quint32 fill, const PictureComposition &composition) {
    if (size.isEmpty() || picture.isNull())
        return;
    const QImage source = sourcePixels(picture, size, fill);
    if (source.isNull())
        return;
    const QRect area(at, source.size());
    const QImage background = surface.copy(area);
    const QImage composed = composition.composed(background, source);

    QPainter painter(&surface);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft(), composed);
}

namespace {

PictureComposition baseComposition(ButtonCanvas &c) {
    PictureComposition composition;
    if (c.look().useMaskColor)
        composition.mask = c.palette().MaskRGB;
    return composition;
}

void blit(ButtonCanvas &c, const QImage &picture, QPoint at,
          const PictureComposition &composition) {
    const ButtonLook &look = c.look();
    ButtonPictures::BlitPicture(c.image(), at, QSize(look.picWidth, look.picHeight), picture,
                                c.palette().MaskRGB, composition);
}

void drawUp(ButtonCanvas &c) {
    const ButtonLook &look = c.look();
    const QPoint at(look.picX, look.picY);
    if (!look.isOver) {
        ButtonEffects::DrawPictureEffect(c, 0, look.pictureNormal);
        ButtonPictures::plain(c, look.pictureNormal, at, look.useGreyscale, look.buttonType == 9);
    } else if (look.buttonType == 9) {
        // The picture lifts up-left over its own shadow.
        ButtonEffects::DrawPictureEffect(c, -1, look.pictureNormal);
        ButtonPictures::silhouette(c, look.pictureNormal, at + QPoint(1, 1),
                                   c.palette().ShadowColor, false);
        ButtonPictures::plain(c, look.pictureNormal, at - QPoint(1, 1));
    } else {
        const QImage &picture = look.pictureOver.isNull() ? look.pictureNormal : look.pictureOver;
        ButtonEffects::DrawPictureEffect(c, 0, picture);
        ButtonPictures::plain(c, picture, at);
    }
}

void drawDown(ButtonCanvas &c) {
    const ButtonLook &look = c.look();
    const QPoint at(look.picX, look.picY);
    const int type = look.buttonType;
    if (look.pictureOver.isNull() || type == 9) {
        const int d = (type == 5 || type == 9) ? 0 : 1;
        ButtonEffects::DrawPictureEffect(c, d, look.pictureNormal);
        ButtonPictures::plain(c, look.pictureNormal, at + QPoint(d, d));
    } else {
        const int d = type == 5 ? 0 : 1;
        ButtonPictures::plain(c, look.pictureOver, at + QPoint(d, d));
    }
}

void drawDisabled(ButtonCanvas &c) {
    const ButtonLook &look = c.look();
    const ButtonPalette &p = c.palette();
    const QPoint at(look.picX, look.picY);
    const int type = look.buttonType;
    if (type == 3) {
        ButtonPictures::plain(c, look.pictureNormal, at + QPoint(1, 1), true);
    } else if (type == 5 || type == 6 || type == 9) {
        const quint32 color = type == 9 ? ColorMath::ShiftColor(p.ShadowColor, 13, false,
                                                                look.paletteSource.softBevel)
                                        : p.ShadowColor;
        ButtonPictures::silhouette(c, look.pictureNormal, at, color, true);
    } else {
        ButtonPictures::silhouette(c, look.pictureNormal, at + QPoint(1, 1), p.HighlightColor,
                                   true);
        ButtonPictures::silhouette(c, look.pictureNormal, at, p.ShadowColor, true);
    }
}

} // namespace

void ButtonPictures::plain(ButtonCanvas &canvas, const QImage &picture, QPoint at, bool grey,
                           bool blend) {
    PictureComposition composition = baseComposition(canvas);
    composition.grey = grey;
    composition.blend = blend;
    blit(canvas, picture, at, composition);
}

void ButtonPictures::silhouette(ButtonCanvas &canvas, const QImage &picture, QPoint at,
                                quint32 color, bool darkOnly) {
    PictureComposition composition = baseComposition(canvas);
    composition.silhouette = color;
    composition.darkOnly = darkOnly;
    blit(canvas, picture, at, composition);
}

void ButtonPictures::DrawPicture(ButtonCanvas &canvas, int pictureState) {
    const ButtonLook &look = canvas.look();
    if (look.pictureNormal.isNull())
        return;
    switch (pictureState) {
    case 0:
        drawUp(canvas);
        break;
    case 1:
        drawDown(canvas);
        break;
    case 2:
        drawDisabled(canvas);
        break;
    default:
        break;
    }
    // A caption behind which the picture sits goes on top of it again; the
    // face-only style never shows a caption.
    if (look.picturePosition == 4 && look.buttonType != 10)
        canvas.DrawCaption(canvas.lastTextStyle());
}
