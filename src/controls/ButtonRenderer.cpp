#include "ButtonRenderer.h"

#include "ButtonCanvas.h"
#include "ButtonFaces.h"
#include "ButtonPictures.h"

bool ButtonRenderer::DrawButton(QImage &image, ButtonLook &look, int state, bool forced,
                                bool paintEnabled) {
    if (look.checkBoxBehaviour && look.value)
        state = 2;
    const bool unchanged = !forced && look.caption == m_lastCaption && state == m_lastState;
    if (unchanged || look.height == 0 || !paintEnabled)
        return false;
    m_lastState = state;
    m_lastCaption = look.caption;
    ++m_drawCount;

    if (image.size() != QSize(look.width, look.height) || image.format() != QImage::Format_RGB32)
        image = QImage(look.width, look.height, QImage::Format_RGB32);
    if (image.isNull())
        return true;

    // Scheme 2 shows BackOver as the face while hovered, for this drawing only.
    if (look.isOver && look.colorScheme == 2) {
        look.paletteSource.backColor = look.backOver;
        look.palette = ButtonPalette::BuildPalette(look.paletteSource);
    }

    ButtonCanvas canvas(image, look, state, m_lastTextStyle);
    canvas.FillBox(0, 0, look.width, look.height, look.palette.FaceColor);
    if (!look.enabled) {
        ButtonFaces::drawDisabled(canvas);
        ButtonPictures::DrawPicture(canvas, 2);
    } else if (state == 0) {
        ButtonFaces::drawUp(canvas);
        ButtonPictures::DrawPicture(canvas, 0);
    } else if (state == 2) {
        ButtonFaces::drawDown(canvas);
        ButtonPictures::DrawPicture(canvas, 1);
    }
    m_lastTextStyle = canvas.lastTextStyle();
    return true;
}
