/*
 * Runs one draw request for a button: it decides whether anything must be repainted, prepares the
 * image at the device pixel ratio, then paints in layers: face fill, style face, picture and, for
 * a picture behind the caption, the caption again. The state, caption and text style kept between
 * calls drive the skip test and seed the next canvas, so each button needs its own renderer.
 */
#include "ButtonRenderer.h"

#include "ButtonCanvas.h"
#include "ButtonCaption.h"
#include "ButtonFaces.h"
#include "ButtonPictures.h"
#include "DevicePixels.h"

namespace {

// The picture, then the caption once more when it sits behind the caption,
// so that the caption lies on top; the face-only style never shows a caption.
void drawPicture(ButtonCanvas &canvas, PictureState state) {
    const ButtonLook &look = canvas.look();
    if (look.pictureNormal.isNull())
        return;
    ButtonPictures::DrawPicture(canvas, state);
    if (look.picturePosition == PicturePlace::Behind && look.buttonType != FaceStyle::FaceOnly)
        ButtonCaption::DrawCaption(canvas, canvas.lastTextStyle());
}

} // namespace

bool ButtonRenderer::DrawButton(QImage &image, ButtonLook &look, FaceState state, bool forced,
                                bool paintEnabled) {
    // Runs before the comparison below, so a set check box is remembered as Down and a later
    // unforced Up request counts as unchanged.
    if (look.checkBoxBehaviour && look.value)
        state = FaceState::Down;
    // Compares caption and state alone; after a change of colours, size or picture the caller has
    // to force the drawing.
    const bool unchanged = !forced && look.caption == m_lastCaption && state == m_lastState;
    if (unchanged || look.height == 0 || !paintEnabled)
        return false;
    m_lastState = state;
    m_lastCaption = look.caption;
    ++m_drawCount;

    // Each side is rounded by itself: 75 x 25 at ratio 1.5 gives 112 x 37.
    const QSize pixels = DevicePixels{look.devicePixelRatio}.size(QSize(look.width, look.height));
    if (image.size() != pixels || image.format() != QImage::Format_RGB32 ||
        image.devicePixelRatio() != look.devicePixelRatio) {
        image = QImage(pixels, QImage::Format_RGB32);
        image.setDevicePixelRatio(look.devicePixelRatio);
    }
    // A zero width ends here, after the request has been remembered and counted.
    if (image.isNull())
        return true;

    // Own colours show BackOver as the face while hovered, for this drawing only.
    if (look.isOver && look.colorScheme == PaletteScheme::OwnColors) {
        look.paletteSource.backColor = look.backOver;
        look.palette = ButtonPalette::BuildPalette(look.paletteSource);
    }

    ButtonCanvas canvas(image, look, state, m_lastTextStyle);
    canvas.FillBox(0, 0, look.width, look.height, look.palette.FaceColor);
    if (!look.enabled) {
        ButtonFaces::drawDisabled(canvas);
        drawPicture(canvas, PictureState::Disabled);
    } else if (state == FaceState::Up) {
        ButtonFaces::drawUp(canvas);
        drawPicture(canvas, PictureState::Up);
    } else if (state == FaceState::Down) {
        ButtonFaces::drawDown(canvas);
        drawPicture(canvas, PictureState::Down);
    }
    m_lastTextStyle = canvas.lastTextStyle();
    return true;
}
