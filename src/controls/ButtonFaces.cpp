#include "ButtonFaces.h"

#include "ButtonCanvas.h"
#include "ColorMath.h"

namespace {

// Caption style of the up looks: 1 while hovered, 0 otherwise.
int hoverStyle(const ButtonLook &look) {
    return look.isOver ? 1 : 0;
}

// Style 9: flat, tinted fill and accent border while hovered.
void flatHoverUp(ButtonCanvas &c) {
    ButtonLook &look = c.look();
    const ButtonPalette &p = look.palette;
    if (look.isOver)
        c.FillBox(1, 1, look.width, look.height, p.AccentLightColor);
    c.DrawCaption(hoverStyle(look));
    if (look.isOver)
        c.FrameBox(0, 0, look.width, look.height, p.AccentColor);
    c.DrawFocus();
}

void flatHoverDown(ButtonCanvas &c) {
    ButtonLook &look = c.look();
    const ButtonPalette &p = look.palette;
    if (look.isOver) {
        const quint32 fill = look.colorScheme == 2
                                 ? ColorMath::ShiftColor(p.AccentLightColor, -32, false,
                                                         look.paletteSource.softBevel)
                                 : ColorMath::BlendWithWhite(p.AccentColor, 128);
        c.FillBox(0, 0, look.width, look.height, fill);
    }
    c.DrawCaption(2);
    c.FrameBox(0, 0, look.width, look.height, p.AccentColor);
    c.DrawFocus();
}

void flatHoverDisabled(ButtonCanvas &c) {
    c.DrawCaption(4);
}

} // namespace

// Styles other than 9 draw only the face fill so far.
void ButtonFaces::drawUp(ButtonCanvas &canvas) {
    switch (canvas.look().buttonType) {
    case 9:
        flatHoverUp(canvas);
        break;
    default:
        break;
    }
}

void ButtonFaces::drawDown(ButtonCanvas &canvas) {
    switch (canvas.look().buttonType) {
    case 9:
        flatHoverDown(canvas);
        break;
    default:
        break;
    }
}

void ButtonFaces::drawDisabled(ButtonCanvas &canvas) {
    switch (canvas.look().buttonType) {
    case 9:
        flatHoverDisabled(canvas);
        break;
    default:
        break;
    }
}
