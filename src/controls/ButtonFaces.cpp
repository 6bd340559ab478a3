/*
 * Paints the fill, caption and borders of each face style in its up, down and disabled looks. The
 * public entry points pass the look's buttonType to stylesOf, which returns three drawing
 * functions, and call the one for the wanted state. The drawings share nothing but the canvas and
 * its look, from which they read colours, size, hover and focus. Later strokes cover earlier ones,
 * so the order inside a drawing is part of its result: full fills come before the caption.
 * roundedDown and boldCaption change the look for the length of one caption call and then restore
 * it.
 */
#include "ButtonFaces.h"

#include "ButtonCanvas.h"
#include "ButtonCaption.h"
#include "ColorMath.h"

#include <QPainter>

#include <array>
#include <cmath>

namespace {

// A colour lighter (positive offset) or darker (negative) by offset in
// every channel, halved for a soft bevel.
quint32 shade(ButtonCanvas &c, quint32 color, int offset) {
    return ColorMath::ShiftColor(color, offset, false, c.look().paletteSource.softBevel);
}

// The same, but blue moves in proportion to its own value, which keeps
// bluish faces bluish.
quint32 shadeKeepingBlue(ButtonCanvas &c, quint32 color, int offset) {
    return ColorMath::ShiftColor(color, offset, true, c.look().paletteSource.softBevel);
}

// The caption takes its colours, font and layout from the canvas at the moment of the call.
// roundedDown and boldCaption rely on this when they swap values in the look just before calling.
void caption(ButtonCanvas &c, CaptionStyle style) {
    ButtonCaption::DrawCaption(c, style);
}

// The caption style of an up drawing.
CaptionStyle hoverStyle(ButtonCanvas &c) {
    return c.look().isOver ? CaptionStyle::Hover : CaptionStyle::Normal;
}

// ---- Classic: raised button ------------------------------------------------

void classicUp(ButtonCanvas &c) {
    const ButtonPalette &p = c.palette();
    // The caption goes down before the bevel and frame, so where long text reaches the edge the
    // border pixels win.
    caption(c, hoverStyle(c));
    c.DrawBevel(p.HighlightColor, p.ShadowColor, p.HighlightColor, p.ShadowColor, -1, false);
    c.FrameBox(0, 0, c.width(), c.height(), p.DarkShadowColor);
    c.DrawFocus();
}

void classicDown(ButtonCanvas &c) {
    const ButtonPalette &p = c.palette();
    caption(c, CaptionStyle::Pressed);
    // The raised bevel of classicUp with highlight and shadow exchanged in both colour pairs,
    // which turns the light around and makes the face look sunken.
    c.DrawBevel(p.ShadowColor, p.HighlightColor, p.ShadowColor, p.HighlightColor, -1, false);
    c.FrameBox(0, 0, c.width(), c.height(), p.DarkShadowColor);
    c.DrawFocus();
}

void classicDisabled(ButtonCanvas &c) {
    const ButtonPalette &p = c.palette();
    caption(c, CaptionStyle::Embossed);
    // A disabled button keeps the raised bevel; only the caption style tells it from the up look,
    // and DrawFocus is left out.
    c.DrawBevel(p.HighlightColor, p.ShadowColor, p.HighlightColor, p.ShadowColor, -1, false);
    c.FrameBox(0, 0, c.width(), c.height(), p.DarkShadowColor);
}

// ---- Standard: 3-D push button ---------------------------------------------

bool showsDefaultLook(ButtonCanvas &c) {
    // Both flags are needed: a default button with showFocusRect off gets the same edge as an
    // ordinary one.
    return c.look().showFocusRect && c.look().defaultLook;
}

void standardUp(ButtonCanvas &c) {
    const ButtonPalette &p = c.palette();
    caption(c, hoverStyle(c));
    if (showsDefaultLook(c)) {
        c.DrawBevel(p.HighlightColor, p.DarkShadowColor, p.LightColor, p.ShadowColor, -1, false);
        c.DrawFocus();
        // Drawn after the bevel and DrawFocus so that the dark frame wins on the outermost pixels.
        c.FrameBox(0, 0, c.width(), c.height(), p.DarkShadowColor);
    } else {
        c.DrawBevel(p.HighlightColor, p.DarkShadowColor, p.LightColor, p.ShadowColor, 0, false);
    }
}

void standardDown(ButtonCanvas &c) {
    const ButtonPalette &p = c.palette();
    caption(c, CaptionStyle::Pressed);
    if (showsDefaultLook(c)) {
        // A pressed default button shows two flat nested frames instead of a sunken bevel. The
        // second starts at 1 and is 2 smaller in each direction, so it sits one pixel inside the
        // first on all four sides.
        c.FrameBox(0, 0, c.width(), c.height(), p.DarkShadowColor);
        c.FrameBox(1, 1, c.width() - 2, c.height() - 2, p.ShadowColor);
        c.DrawFocus();
    } else {
        c.DrawBevel(p.DarkShadowColor, p.HighlightColor, p.ShadowColor, p.LightColor, 0, false);
    }
}

void standardDisabled(ButtonCanvas &c) {
    const ButtonPalette &p = c.palette();
    caption(c, CaptionStyle::Embossed);
    c.DrawBevel(p.HighlightColor, p.DarkShadowColor, p.LightColor, p.ShadowColor, 0, false);
}

// ---- BlueGradient: gradient face with a dark blue frame --------------------

constexpr quint32 FrameBlue = 0x733C00;
// Fixed like the frame colour, so neither follows the palette although the gradient inside them
// does. gradientDisabled derives its frame and corners from the palette instead.
constexpr quint32 CornerBlue = 0x7B4D10;

// Frame, border lines and the two side lines of the hover and focus sets.
using BorderSet = std::array<quint32, 6>;
// blueBorderSet fixes the meaning of each index: 0 is the frame, 1 the bottom line, 2 the top
// line, 3 the line below the top, 4 the left side and 5 the right side. Reordering the values
// moves colours to other edges.
constexpr BorderSet HoverSet{0x31B2FF, 0x0096E7, 0xCEF3FF, 0x8CDBFF, 0x6BCBFF, 0x6BCBFF};
constexpr BorderSet FocusSet{0xE7AE8C, 0xEF826B, 0xFFE7CE, 0xF7D7BD, 0xF0D1B5, 0xF0D1B5};

// Rows 1 to h, darkening by 25 over the height; `downward` lays row i at
// y = i (light top), otherwise at y = h - i (dark top).
void blueGradient(ButtonCanvas &c, quint32 base, bool downward) {
    const int w = c.width();
    const int h = c.height();
    for (int i = 1; i <= h; ++i) {
        // Laid downward, the rows run from y = 1 to y = h and leave y = 0 unpainted; the frame
        // that gradientUp draws later covers that row. Laid upward they run from y = h - 1 to y =
        // 0, so the darkest row is at the top.
        const int y = downward ? i : h - i;
        c.DrawLine(0, y, w, y, shadeKeepingBlue(c, base, ButtonFaces::gradientOffset(25, h, i)));
    }
}

void blueFrame(ButtonCanvas &c) {
    const int w = c.width();
    const int h = c.height();
    c.FrameBox(0, 0, w, h, FrameBlue);
    // One pixel inside each corner of the frame is tinted as well, which makes the square outline
    // look slightly rounded.
    for (const QPoint &corner :
         {QPoint(1, 1), QPoint(1, h - 2), QPoint(w - 2, 1), QPoint(w - 2, h - 2)})
        c.PutPixel(corner.x(), corner.y(), CornerBlue);
}

void blueBorderSet(ButtonCanvas &c, const BorderSet &set) {
    const int w = c.width();
    const int h = c.height();
    // The lines that follow complete this frame to a border two pixels thick. With h = 24 it spans
    // rows 2 to 21, the top line takes row 1 and the bottom line row 22, which closes the space to
    // the outer frame at rows 0 and 23. The line at row 2 must come after it, as it recolours the
    // frame's own top row.
    c.FrameBox(1, 2, w - 2, h - 4, set[0]);
    c.DrawLine(2, h - 2, w - 2, h - 2, set[1]);
    c.DrawLine(2, 1, w - 2, 1, set[2]);
    c.DrawLine(1, 2, w - 1, 2, set[3]);
    c.DrawLine(2, 3, 2, h - 3, set[4]);
    c.DrawLine(w - 3, 3, w - 3, h - 3, set[5]);
}

void blueRestBorder(ButtonCanvas &c) {
    const int w = c.width();
    const int h = c.height();
    const quint32 base = c.palette().BaseLightColor;
    // All offsets here start from the base colour, not from the gradient row underneath. The
    // gradient has fallen by about 25 at the bottom, so -48 and -32 still stand out there as
    // darker lines, while +16 and +10 brighten the top edge.
    c.DrawLine(2, h - 2, w - 2, h - 2, shadeKeepingBlue(c, base, -48));
    c.DrawLine(1, h - 3, w - 2, h - 3, shadeKeepingBlue(c, base, -32));
    c.DrawLine(w - 2, 2, w - 2, h - 2, shadeKeepingBlue(c, base, -36));
    c.DrawLine(w - 3, 3, w - 3, h - 3, shadeKeepingBlue(c, base, -24));
    c.DrawLine(2, 1, w - 2, 1, shadeKeepingBlue(c, base, 16));
    c.DrawLine(1, 2, w - 2, 2, shadeKeepingBlue(c, base, 10));
    c.DrawLine(1, 2, 1, h - 2, shadeKeepingBlue(c, base, -5));
    c.DrawLine(2, 3, 2, h - 3, shadeKeepingBlue(c, base, -10));
}

void gradientUp(ButtonCanvas &c) {
    const ButtonLook &look = c.look();
    blueGradient(c, c.palette().BaseLightColor, true);
    caption(c, hoverStyle(c));
    blueFrame(c);
    // Hover takes precedence over focus, and a default button counts as focused. The focus colours
    // need showFocusRect as well; otherwise the resting border is drawn. The border set is the
    // focus mark of this style, so DrawFocus is not called.
    if (look.isOver)
        blueBorderSet(c, HoverSet);
    else if (look.showFocusRect && (look.hasFocus || look.defaultLook))
        blueBorderSet(c, FocusSet);
    else
        blueRestBorder(c);
}

void gradientDown(ButtonCanvas &c) {
    const int w = c.width();
    const int h = c.height();
    const quint32 base = c.palette().BaseLightColor;
    // The pressed face starts 32 below the base, and all but one of the edge lines are offset from
    // this darker tone. With a full bevel the top gradient row lands about 57 below the base (32 +
    // 25) in the channels that move by the plain offset.
    const quint32 dark = shadeKeepingBlue(c, base, -32);
    blueGradient(c, dark, false);
    caption(c, CaptionStyle::Pressed);
    blueFrame(c);
    // The edge light is reversed against the resting border: bottom and right are lighter than the
    // dark tone, top and left are darker, so the face appears pushed in.
    c.DrawLine(2, h - 2, w - 2, h - 2, shadeKeepingBlue(c, dark, 16));
    c.DrawLine(1, h - 3, w - 2, h - 3, shadeKeepingBlue(c, dark, 10));
    c.DrawLine(w - 2, 2, w - 2, h - 2, shadeKeepingBlue(c, dark, 5));
    c.DrawLine(w - 3, 3, w - 3, h - 3, base);
    c.DrawLine(2, 1, w - 2, 1, shadeKeepingBlue(c, dark, -32));
    c.DrawLine(1, 2, w - 2, 2, shadeKeepingBlue(c, dark, -24));
    c.DrawLine(1, 2, 1, h - 2, shadeKeepingBlue(c, dark, -32));
    c.DrawLine(2, 2, 2, h - 2, shadeKeepingBlue(c, dark, -22));
}

void gradientDisabled(ButtonCanvas &c) {
    const int w = c.width();
    const int h = c.height();
    const quint32 base = c.palette().BaseLightColor;
    // A flat fill replaces the gradient, so hover, focus and default state have no influence on
    // the disabled face. It has to precede the caption, which it would otherwise cover.
    c.FillBox(0, 0, w, h, shadeKeepingBlue(c, base, -24));
    caption(c, CaptionStyle::DarkenedBase);
    c.FrameBox(0, 0, w, h, shadeKeepingBlue(c, base, -84));
    for (const QPoint &corner :
         {QPoint(1, 1), QPoint(1, h - 2), QPoint(w - 2, 1), QPoint(w - 2, h - 2)})
        c.PutPixel(corner.x(), corner.y(), shadeKeepingBlue(c, base, -72));
}

// ---- Rounded: 3-D button on a light fill -----------------------------------

void darkCorners(ButtonCanvas &c, quint32 color) {
    const int w = c.width();
    const int h = c.height();
    for (const QPoint &corner :
         {QPoint(1, 1), QPoint(1, h - 2), QPoint(w - 2, 1), QPoint(w - 2, h - 2)})
        c.PutPixel(corner.x(), corner.y(), color);
}

void roundedRaised(ButtonCanvas &c, CaptionStyle captionStyle) {
    const ButtonPalette &p = c.palette();
    const int w = c.width();
    const int h = c.height();
    // The fill leaves out the outermost pixel ring because the frame is drawn there after the
    // caption. Up and disabled share this whole drawing and differ in caption style alone.
    c.FillBox(1, 1, w - 2, h - 2, p.LightColor);
    caption(c, captionStyle);
    c.FrameBox(0, 0, w, h, p.DarkShadowColor);
    darkCorners(c, p.DarkShadowColor);
    c.DrawLine(1, 2, 2, 0, p.FaceColor);
    c.DrawLine(3, 2, w - 3, 2, p.HighlightColor);
    c.DrawLine(2, 2, 2, h - 3, p.HighlightColor);
    // One extra pixel in the angle of the two highlight lines softens the inner corner; the
    // face-coloured pixel near the bottom right does the same for the opposite corner.
    c.PutPixel(3, 3, p.HighlightColor);
    c.DrawLine(w - 3, 1, w - 3, h - 3, p.FaceColor);
    c.DrawLine(1, h - 3, w - 3, h - 3, p.FaceColor);
    c.PutPixel(w - 4, h - 4, p.FaceColor);
    c.DrawLine(w - 2, 2, w - 2, h - 2, p.ShadowColor);
    c.DrawLine(2, h - 2, w - 2, h - 2, p.ShadowColor);
    // Has to follow the two face-coloured lines, since they meet at this pixel and would otherwise
    // decide its colour.
    c.PutPixel(w - 3, h - 3, p.ShadowColor);
}

void roundedUp(ButtonCanvas &c) {
    roundedRaised(c, hoverStyle(c));
}

void roundedDisabled(ButtonCanvas &c) {
    roundedRaised(c, CaptionStyle::Embossed);
}

void roundedDown(ButtonCanvas &c) {
    ButtonLook &look = c.look();
    const ButtonPalette &p = c.palette();
    const int w = c.width();
    const int h = c.height();
    // Three steps below the shadow colour, by 16, 32 and 64: the first fills the face, the other
    // two draw the top and left edges.
    const quint32 sunk = shade(c, p.ShadowColor, -16);
    const quint32 deep = shade(c, p.ShadowColor, -32);
    const quint32 deepest = shade(c, p.ShadowColor, -64);
    c.FillBox(1, 1, w - 2, h - 2, sunk);
    // The caption's effect copies take the sunken fill as their base.
    const quint32 baseLight = look.palette.BaseLightColor;
    // The old value must be put back right after the caption, or later drawings from the same look
    // would start from the sunken shade.
    look.palette.BaseLightColor = sunk;
    caption(c, CaptionStyle::Pressed);
    look.palette.BaseLightColor = baseLight;
    c.FrameBox(0, 0, w, h, p.DarkShadowColor);
    // These two nested frames run round all four sides, but only their top and left parts last:
    // the lines drawn further down at w - 3, w - 2, h - 3 and h - 2 repaint the right and bottom
    // sides in lighter tones.
    c.FrameBox(1, 1, w - 2, h - 2, deepest);
    c.FrameBox(2, 2, w - 4, h - 4, deep);
    c.PutPixel(2, 2, deepest);
    c.PutPixel(3, 3, deep);
    darkCorners(c, p.DarkShadowColor);
    c.DrawLine(w - 3, 1, w - 3, h - 3, p.ShadowColor);
    c.DrawLine(1, h - 3, w - 2, h - 3, p.ShadowColor);
    c.PutPixel(w - 4, h - 4, p.ShadowColor);
    c.DrawLine(w - 2, 3, w - 2, h - 2, sunk);
    c.DrawLine(3, h - 2, w - 2, h - 2, sunk);
    c.DrawLine(w - 2, h - 3, w - 4, h - 1, deep);
    c.PutPixel(2, h - 2, deep);
    c.PutPixel(w - 2, 2, deep);
}

// ---- Bright: flat brightened face ------------------------------------------

constexpr quint32 CaptionFocusFrame = 0xCC9999;

// Marks focus around the caption text instead of the face, with 2 pixels of room left and right
// and 1 above and below. Text of 40 by 12 at (20, 6) gets a box of 44 by 14 at (18, 5).
void captionFocusMark(ButtonCanvas &c) {
    const ButtonLook &look = c.look();
    if (!look.hasFocus || !look.showFocusRect)
        return;
    const QRect &r = look.text.TextRect;
    c.FrameBox(r.left() - 2, r.top() - 1, look.text.TextWidth + 4, look.text.TextHeight + 2,
               CaptionFocusFrame);
}

void brightUp(ButtonCanvas &c) {
    const ButtonPalette &p = c.palette();
    const int w = c.width();
    const int h = c.height();
    c.FillBox(1, 1, w - 1, h - 1, shade(c, p.FaceColor, 12));
    caption(c, hoverStyle(c));
    // Two frames of equal size, shifted by one pixel, give an etched edge. With w = 80 the
    // highlight frame covers columns 1 to 79 and the dark one columns 0 to 78. The dark frame
    // comes second and wins where they cross.
    c.FrameBox(1, 1, w - 1, h - 1, p.HighlightColor);
    c.FrameBox(0, 0, w - 1, h - 1, shade(c, p.ShadowColor, -26));
    // The two frames cross at (1, h - 2) and (w - 2, 1); a lighter shadow tone on these pixels
    // softens the step between dark and highlight.
    c.PutPixel(1, h - 2, shade(c, p.ShadowColor, 26));
    c.PutPixel(w - 2, 1, shade(c, p.ShadowColor, 26));
    captionFocusMark(c);
}

void brightDown(ButtonCanvas &c) {
    const ButtonPalette &p = c.palette();
    const int w = c.width();
    const int h = c.height();
    c.FillBox(1, 1, w - 2, h - 2, shade(c, p.ShadowColor, 16));
    c.FrameBox(0, 0, w - 1, h - 1, shade(c, p.ShadowColor, -26));
    // The highlight remains only on the right and bottom, outside the dark frame. The inner
    // highlight at the top and left of the up look is missing, which makes the face look lowered.
    c.DrawLine(w - 1, 1, w - 1, h, p.HighlightColor);
    c.DrawLine(1, h - 1, w - 1, h - 1, p.HighlightColor);
    // The pressed caption stays in place and has no effect copies.
    c.drawCaptionText(c.look().text.TextRect, p.TextOverColor);
    captionFocusMark(c);
}

void brightDisabled(ButtonCanvas &c) {
    // No fill of its own: the face fill made earlier stays visible behind the greyed caption.
    caption(c, CaptionStyle::Greyed);
    c.FrameBox(0, 0, c.width(), c.height(), c.palette().ShadowColor);
}

// ---- Soft: soft 3-D --------------------------------------------------------

quint32 softLight(ButtonCanvas &c) {
    // Shared by the three soft drawings so that their light edges stay the same tone.
    return shade(c, c.palette().LightColor, 8);
}

void softUp(ButtonCanvas &c) {
    const quint32 light = softLight(c);
    const quint32 shadow = c.palette().ShadowColor;
    caption(c, hoverStyle(c));
    // Both pairs of bevel colours get the same two tones, so this edge has no darker outer step as
    // the Standard one has.
    c.DrawBevel(light, shadow, light, shadow, 0, false);
    c.DrawFocus();
}

void softDown(ButtonCanvas &c) {
    const quint32 light = softLight(c);
    const quint32 shadow = c.palette().ShadowColor;
    caption(c, CaptionStyle::Pressed);
    c.DrawBevel(shadow, light, shadow, light, 0, false);
    c.DrawFocus();
}

void softDisabled(ButtonCanvas &c) {
    const quint32 light = softLight(c);
    const quint32 shadow = c.palette().ShadowColor;
    caption(c, CaptionStyle::Greyed);
    c.DrawBevel(light, shadow, light, shadow, 0, false);
}

// ---- ThinBorder, ThinBorderOnHover, FullBorderOnHover ----------------------

void thinRaised(ButtonCanvas &c) {
    // thinSunken makes the same call with the two colours exchanged, so a change to the other
    // arguments belongs in both.
    c.DrawBevel(c.palette().HighlightColor, c.palette().ShadowColor, 0, 0, 0, true);
}

void thinSunken(ButtonCanvas &c) {
    c.DrawBevel(c.palette().ShadowColor, c.palette().HighlightColor, 0, 0, 0, true);
}

void thinUp(ButtonCanvas &c) {
    caption(c, hoverStyle(c));
    thinRaised(c);
    c.DrawFocus();
}

void thinHoverUp(ButtonCanvas &c) {
    caption(c, hoverStyle(c));
    // At rest only the caption and focus are drawn on the face fill; the border appears with the
    // pointer.
    if (c.look().isOver)
        thinRaised(c);
    c.DrawFocus();
}

// Serves ThinBorder and ThinBorderOnHover alike. The sunken edge does not depend on hover, so a
// press from the keyboard shows it too.
void thinDown(ButtonCanvas &c) {
    caption(c, CaptionStyle::Pressed);
    thinSunken(c);
    c.DrawFocus();
}

void thinDisabled(ButtonCanvas &c) {
    caption(c, CaptionStyle::Embossed);
    thinRaised(c);
}

// The disabled drawing of three styles: the two that show their border on hover, which have none
// to show here, and Ellipse, which is left without its ellipse.
void embossedCaptionOnly(ButtonCanvas &c) {
    caption(c, CaptionStyle::Embossed);
}

void fullHoverUp(ButtonCanvas &c) {
    const ButtonPalette &p = c.palette();
    caption(c, hoverStyle(c));
    // Same colours as the plain Standard edge, but only while hovered. fullHoverDown draws its
    // sunken counterpart without asking for hover.
    if (c.look().isOver)
        c.DrawBevel(p.HighlightColor, p.DarkShadowColor, p.LightColor, p.ShadowColor, 0, false);
    c.DrawFocus();
}

void fullHoverDown(ButtonCanvas &c) {
    const ButtonPalette &p = c.palette();
    caption(c, CaptionStyle::Pressed);
    c.DrawBevel(p.DarkShadowColor, p.HighlightColor, p.ShadowColor, p.LightColor, 0, false);
    c.DrawFocus();
}

// ---- FlatHover: tinted fill and accent border while hovered ----------------

void flatHoverUp(ButtonCanvas &c) {
    ButtonLook &look = c.look();
    const ButtonPalette &p = look.palette;
    // Hover is tested twice because the caption belongs between the two steps: above the tinted
    // fill, below the accent border.
    if (look.isOver)
        c.FillBox(1, 1, look.width, look.height, p.AccentLightColor);
    caption(c, hoverStyle(c));
    if (look.isOver)
        c.FrameBox(0, 0, look.width, look.height, p.AccentColor);
    c.DrawFocus();
}

void flatHoverDown(ButtonCanvas &c) {
    ButtonLook &look = c.look();
    const ButtonPalette &p = look.palette;
    // Only the fill depends on hover. A button pressed without the pointer over it still gets the
    // pressed caption and the accent border.
    if (look.isOver) {
        // With its own colours the button darkens the light accent tone by 32; every other scheme
        // derives the pressed fill from the full accent colour mixed with white.
        const quint32 fill = look.colorScheme == PaletteScheme::OwnColors
                                 ? shade(c, p.AccentLightColor, -32)
                                 : ColorMath::BlendWithWhite(p.AccentColor, 128);
        c.FillBox(0, 0, look.width, look.height, fill);
    }
    caption(c, CaptionStyle::Pressed);
    c.FrameBox(0, 0, look.width, look.height, p.AccentColor);
    c.DrawFocus();
}

void flatHoverDisabled(ButtonCanvas &c) {
    caption(c, CaptionStyle::Greyed);
}

// ---- FaceOnly: face and picture only ---------------------------------------

void nothing(ButtonCanvas &) {}

// ---- SeeThrough: the parent's pixels ---------------------------------------

// Without a backdrop (no parent to show through) the face fill stays.
void copyBackdrop(ButtonCanvas &c) {
    const QImage &backdrop = c.look().backdrop;
    if (backdrop.isNull())
        return;
    // The painter is local so that it ends before the caption is drawn: a QImage accepts only one
    // active painter at a time. Source mode replaces the pixels, alpha included, where the default
    // mode would blend a translucent backdrop with the face fill.
    QPainter painter(&c.image());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), backdrop);
}

void seeThroughUp(ButtonCanvas &c) {
    copyBackdrop(c);
    caption(c, hoverStyle(c));
    c.DrawFocus();
}

void seeThroughDown(ButtonCanvas &c) {
    copyBackdrop(c);
    caption(c, CaptionStyle::Pressed);
    c.DrawFocus();
}

void seeThroughDisabled(ButtonCanvas &c) {
    copyBackdrop(c);
    caption(c, CaptionStyle::Embossed);
}

// ---- Ellipse ---------------------------------------------------------------

void ellipseUp(ButtonCanvas &c) {
    const ButtonPalette &p = c.palette();
    // At rest the outline has the same colour as the fill and so cannot be seen; hover makes it
    // visible by switching to the shadow colour.
    const quint32 outline = c.look().isOver ? p.ShadowColor : p.FaceColor;
    c.DrawEllipse(0, 0, c.width(), c.height(), outline, p.FaceColor);
    caption(c, hoverStyle(c));
}

void ellipseDown(ButtonCanvas &c) {
    const ButtonPalette &p = c.palette();
    c.DrawEllipse(0, 0, c.width(), c.height(), p.DarkShadowColor, shade(c, p.FaceColor, -32));
    caption(c, CaptionStyle::Pressed);
}

// ---- VerticalGradient ------------------------------------------------------

void greyGradient(ButtonCanvas &c) {
    const int w = c.width();
    const int h = c.height();
    const quint32 top = c.palette().HighlightColor;
    // Darkens by 58 from the highlight colour: with h = 29 each row drops by 2, from -2 in row 1
    // to -58 in row 29. Row 0 is not painted here, so the callers rely on greyEdge to cover it.
    for (int i = 1; i <= h; ++i)
        c.DrawLine(0, i, w, i, shade(c, top, ButtonFaces::gradientOffset(58, h, i)));
}

void greyEdge(ButtonCanvas &c) {
    const ButtonPalette &p = c.palette();
    const int w = c.width();
    const int h = c.height();
    c.FrameBox(0, 0, w, h, shade(c, p.ShadowColor, -50));
    c.FrameBox(1, 1, w - 2, h - 2, shade(c, p.FaceColor, -9));
    // Two highlight strips, each 2 pixels thick, lie inside the two frames. The left one starts at
    // y = 4, below the top strip, and with h = 24 its 18 rows end at 21, just above the inner
    // frame's bottom row 22.
    c.FillBox(2, 2, w - 4, 2, p.HighlightColor);
    c.FillBox(2, 4, 2, h - 6, p.HighlightColor);
}

// The default button shows its caption bold without changing the font
// property: the caption is laid out and drawn with a bold copy of the font.
void boldCaption(ButtonCanvas &c, CaptionStyle style) {
    ButtonLook &look = c.look();
    // Both values are saved as copies because the font and the layout are replaced together: bold
    // text has other measurements, so the old layout would misplace it. Restoring both lets
    // whatever is drawn next use the regular caption again.
    const QFont font = look.font;
    const CaptionLayout text = look.text;
    look.font.setBold(true);
    look.text =
        CaptionLayout::LayoutCaption(look.caption, look.font, look.picturePosition, look.width,
                                     look.height, look.picWidth, look.picHeight);
    caption(c, style);
    look.font = font;
    look.text = text;
}

void greyUp(ButtonCanvas &c) {
    // While hovered, a flat light fill takes the place of the gradient. The caption and the edges
    // are the same in both cases.
    if (c.look().isOver)
        c.FillBox(0, 0, c.width(), c.height(), c.palette().LightColor);
    else
        greyGradient(c);
    if (c.look().defaultLook)
        boldCaption(c, hoverStyle(c));
    else
        caption(c, hoverStyle(c));
    greyEdge(c);
    c.DrawFocus();
}

void greyDown(ButtonCanvas &c) {
    const ButtonPalette &p = c.palette();
    const int w = c.width();
    const int h = c.height();
    c.FillBox(1, 1, w, h, shade(c, p.FaceColor, -9));
    c.FrameBox(0, 0, w, h, shade(c, p.ShadowColor, -48));
    // The highlight moves to the bottom and right, opposite to the strips of greyEdge, so the face
    // looks pressed in.
    c.DrawLine(2, h - 2, w - 2, h - 2, p.HighlightColor);
    c.DrawLine(w - 2, 2, w - 2, h - 1, p.HighlightColor);
    caption(c, CaptionStyle::LightOnShadow);
    c.DrawFocus();
}

void greyDisabled(ButtonCanvas &c) {
    greyGradient(c);
    greyEdge(c);
    caption(c, CaptionStyle::FaceEmbossed);
}

// ---- Dispatch --------------------------------------------------------------

using Drawing = void (*)(ButtonCanvas &);

// The entry points call these pointers without a check, so each slot must hold a function; a state
// with nothing to draw uses `nothing`, not a null pointer.
struct StyleDrawings {
    Drawing up;
    Drawing down;
    Drawing disabled;
};

// Unknown styles keep the plain face fill.
StyleDrawings stylesOf(FaceStyle style) {
    // With no default label, a compiler that checks enum switches can report a FaceStyle added
    // without a case here. A value outside the enum leaves the switch and reaches the last return.
    switch (style) {
    case FaceStyle::Classic:
        return {classicUp, classicDown, classicDisabled};
    case FaceStyle::Standard:
        return {standardUp, standardDown, standardDisabled};
    case FaceStyle::BlueGradient:
        return {gradientUp, gradientDown, gradientDisabled};
    case FaceStyle::Rounded:
        return {roundedUp, roundedDown, roundedDisabled};
    case FaceStyle::Bright:
        return {brightUp, brightDown, brightDisabled};
    case FaceStyle::Soft:
        return {softUp, softDown, softDisabled};
    case FaceStyle::ThinBorder:
        return {thinUp, thinDown, thinDisabled};
    case FaceStyle::ThinBorderOnHover:
        return {thinHoverUp, thinDown, embossedCaptionOnly};
    case FaceStyle::FlatHover:
        return {flatHoverUp, flatHoverDown, flatHoverDisabled};
    case FaceStyle::FaceOnly:
        return {nothing, nothing, nothing};
    case FaceStyle::SeeThrough:
        return {seeThroughUp, seeThroughDown, seeThroughDisabled};
    case FaceStyle::FullBorderOnHover:
        return {fullHoverUp, fullHoverDown, embossedCaptionOnly};
    case FaceStyle::Ellipse:
        return {ellipseUp, ellipseDown, embossedCaptionOnly};
    case FaceStyle::VerticalGradient:
        return {greyUp, greyDown, greyDisabled};
    }
    return {nothing, nothing, nothing};
}

} // namespace

void ButtonFaces::drawUp(ButtonCanvas &canvas) {
    // Hover, focus and default variants have no slot of their own; the up drawing chooses between
    // them from the look.
    stylesOf(canvas.look().buttonType).up(canvas);
}

void ButtonFaces::drawDown(ButtonCanvas &canvas) {
    stylesOf(canvas.look().buttonType).down(canvas);
}

void ButtonFaces::drawDisabled(ButtonCanvas &canvas) {
    stylesOf(canvas.look().buttonType).disabled(canvas);
}

int ButtonFaces::gradientOffset(int span, int height, int row) {
    // Guards the division below; an empty face gets no offset.
    if (height <= 0)
        return 0;
    // The step is rounded to single precision before it is multiplied. Computing span * row /
    // height instead could move a value across a rounding boundary and shift a gradient row by one
    // level.
    const float step = float(span) / float(height);
    const float offset = -step * float(row);
    // Under the default rounding mode halves go to the even neighbour. For span 25 and height 50
    // the step is 0.5: row 1 gives -0.5 and so 0, row 2 gives -1, and row 3 gives -1.5 and so -2.
    return int(std::nearbyint(offset));
}
