// Button: construction, its size hint, methods, ambient values and the
// glue between its properties and its drawing.

#include "Button.h"

#include "BrushColor.h"
#include "ButtonAccessibility.h"
#include "ButtonBackdrop.h"
#include "ButtonPictures.h"
#include "ButtonShape.h"
#include "ColorMath.h"

#include <QAccessible>
#include <QApplication>

namespace {

// Room the size hint leaves between the caption or picture and the style's
// focus inset.
constexpr int hintMarginX = 4;
// Smaller than the horizontal margin; both are added once on each side, so they count twice in the
// hint's total.
constexpr int hintMarginY = 2;

} // namespace

// Mouse tracking delivers move events with no button held down. The opaque-paint attribute set
// here is only a starting value: applyShape() decides it anew from the clip each time it runs.
Button::Button(QWidget *parent) : QWidget(parent) {
    installButtonAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Button::~Button() = default;

// Measures the caption and the picture, joins them as the picture's place demands, then adds the
// focus inset and the margins on both sides. It reads only properties and the font, not the
// laid-out caption, so it can be asked before the first resize.
QSize Button::sizeHint() const {
    const bool showsCaption = faceStyle() != FaceStyle::FaceOnly && !m_caption.isEmpty();
    const QSize text =
        showsCaption ? fontMetrics().size(Qt::TextShowMnemonic, m_caption) : QSize(0, 0);
    const QSize picture = m_picSize;
    // The larger of the two in each direction is already right when one of them is missing or the
    // picture lies behind the caption. The switch replaces only the direction in which they stand
    // side by side: a 60x16 caption with a 20x24 picture at the left stays 24 high and becomes 80
    // plus the gap wide.
    QSize content = text.expandedTo(picture);
    if (showsCaption && !picture.isEmpty()) {
        switch (effectivePicturePlace()) {
        case PicturePlace::Left:
        case PicturePlace::Right:
            content.setWidth(text.width() + ButtonPictures::captionGapX + picture.width());
            break;
        case PicturePlace::Above:
        case PicturePlace::Below:
            content.setHeight(text.height() + ButtonPictures::captionGapY + picture.height());
            break;
        case PicturePlace::Behind:
            break;
        }
    }
    // Only the left edge is read, so the rectangle can be asked for at size 0 by 0; the same inset
    // then serves all four sides.
    const int inset = ButtonShape::focusRect(faceStyle(), 0, 0).left();
    return content + QSize(2 * (inset + hintMarginX), 2 * (inset + hintMarginY));
}

// ---- methods and ambient values --------------------------------------------

void Button::DisableRefresh() {
    // DrawButton() returns at once while this is false, until Refresh() sets it again. Palette and
    // layout may still be rebuilt in between.
    m_paintEnabled = false;
}

void Button::Refresh() {
    // The backdrop, palette and layout come before the draw because currentLook() copies them, and
    // painting is enabled before it because DrawButton() would otherwise return without drawing.
    if (faceStyle() == FaceStyle::SeeThrough)
        CaptureBackdrop();
    BuildPalette();
    LayoutCaption();
    m_paintEnabled = true;
    DrawButton(LastState(), true);
}

void Button::setAmbientUserMode(bool running) {
    if (m_userMode == running)
        return;
    m_userMode = running;
    rebuildPaletteAndDraw(LastState());
}

void Button::setAmbientDisplayAsDefault(bool asDefault) {
    if (m_displayAsDefault == asDefault)
        return;
    m_displayAsDefault = asDefault;
    rebuildPaletteAndDraw(LastState());
}

void Button::announce(const QString &name) {
    Q_EMIT PropertyChanged(name);
}

// ---- assistive technology ---------------------------------------------------

void Button::accessiblePressedChanged() {
    // In a state change event the bits name the states that changed, not their new values, so
    // pressed is set for a release as well.
    QAccessible::State changed;
    changed.pressed = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void Button::accessibleCheckedChanged() {
    QAccessible::State changed;
    changed.checked = true;
    changed.checkable = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void Button::accessibleNameChanged() {
    // A name given by the container stays the name.
    if (!accessibleName().isEmpty())
        return;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

// ---- drawing glue ---------------------------------------------------------

PicturePlace Button::effectivePicturePlace() const {
    // The range test relies on Left being the first place and Behind the last. Any value outside
    // counts as Behind, and size hint, layout and drawing all ask here so that they agree.
    const bool known =
        m_picturePlace >= PicturePlace::Left && m_picturePlace <= PicturePlace::Behind;
    return known ? m_picturePlace : PicturePlace::Behind;
}

PaletteSource Button::paletteSource() const {
    PaletteSource source;
    source.colorScheme = paletteScheme();
    source.backColor = m_backColor;
    source.foreColor = m_foreColor;
    source.foreOver = m_foreOver;
    source.maskColor = m_maskColor;
    source.buttonType = faceStyle();
    source.softBevel = m_softBevel;
    source.system = palette();
    const QWidget *container = parentWidget();
    // A button without a parent takes the application's palette and the window roles instead.
    const QPalette containerPalette = container ? container->palette() : QApplication::palette();
    const QPalette::ColorRole back = container ? container->backgroundRole() : QPalette::Window;
    const QPalette::ColorRole text = container ? container->foregroundRole() : QPalette::WindowText;
    // The colours the container shows, even where a texture or gradient
    // fills its background.
    source.containerBack =
        ColorMath::fromQColor(BrushColor::of(containerPalette.brush(QPalette::Active, back)));
    source.containerText =
        ColorMath::fromQColor(BrushColor::of(containerPalette.brush(QPalette::Active, text)));
    return source;
}

void Button::BuildPalette() {
    m_palette = ButtonPalette::BuildPalette(paletteSource());
}

// For changes that affect colours but leave the caption and picture where they are;
// layOutAndDraw() is the counterpart for changes that move them and leave the palette alone.
void Button::rebuildPaletteAndDraw(FaceState state) {
    BuildPalette();
    DrawButton(state, true);
}

void Button::layOutAndDraw(FaceState state) {
    LayoutCaption();
    DrawButton(state, true);
}

void Button::LayoutCaption() {
    // The caption goes first, since placing the picture needs the finished caption layout. m_picX
    // and m_picY are both input and result: the last place is handed in and then overwritten.
    m_captionLayout =
        CaptionLayout::LayoutCaption(m_caption, font(), effectivePicturePlace(), m_clientWidth,
                                     m_clientHeight, m_picSize.width(), m_picSize.height());
    const QPoint place = ButtonPictures::PlacePicture(
        m_pictureNormal, m_pictureOver, m_caption, effectivePicturePlace(), m_captionLayout,
        m_picSize, m_clientWidth, m_clientHeight, QPoint(m_picX, m_picY));
    m_picX = place.x();
    m_picY = place.y();
}

void Button::ButtonResize() {
    // CaptureBackdrop() holds this flag while it works, so a resize arriving during a capture is
    // ignored and cannot start another one.
    if (m_inCapture)
        return;
    // Stored before anything else, because the caption layout, the shape and the drawing read
    // these members rather than the widget's size.
    m_clientWidth = width();
    m_clientHeight = height();
    m_focusRect = ButtonShape::focusRect(faceStyle(), m_clientWidth, m_clientHeight);
    LayoutCaption();
    applyShape();
    // A shown see-through face needs the parent's pixels at its new size.
    const bool backdropFits = m_backdrop.deviceIndependentSize().toSize() == size() &&
                              m_backdrop.devicePixelRatio() == devicePixelRatioF();
    // The ratio is compared as well as the size: a 200x60 pixel backdrop at ratio 2 fits a 100x30
    // button, but no longer once the button is shown at ratio 1.
    if (faceStyle() == FaceStyle::SeeThrough && m_paintEnabled && isVisible() &&
        m_clientHeight != 0 && !backdropFits)
        CaptureBackdrop();
    // A resize draws the face up, whatever state it showed before.
    if (m_clientHeight != 0)
        DrawButton(FaceState::Up, true);
}

void Button::applyShape() {
    const qreal ratio = devicePixelRatioF();
    const FaceStyle style = faceStyle();
    m_shape = ButtonShape::windowMask(style, m_clientWidth, m_clientHeight, ratio);
    m_surfaceShape = ButtonShape::deviceShape(style, m_clientWidth, m_clientHeight, ratio);
    // An empty clip means that the mask alone bounds the face, so an earlier ellipse's clip must
    // not survive a change of style or ratio.
    m_surfaceClip.clear();
    const bool rectangular = ButtonShape::isRectangular(style);
    // Clearing matters when the style changes, or the mask of a former shape would go on cutting
    // the face.
    if (rectangular)
        clearMask();
    else
        setMask(m_shape);
    // Only the ellipse is followed more finely than the mask can be.
    if (style == FaceStyle::Ellipse && ratio != 1.0) {
        // Device pixels become fractional widget coordinates, which a mask of whole numbers cannot
        // hold: at ratio 2 a run at x 3, 5 wide and 1 high, becomes x 1.5, 2.5 wide and 0.5 high.
        for (const QRect &r : m_surfaceShape)
            m_surfaceClip.addRect(
                QRectF(r.x() / ratio, r.y() / ratio, r.width() / ratio, r.height() / ratio));
    }
    // The face covers its whole mask unless it is clipped finer than that.
    setAttribute(Qt::WA_OpaquePaintEvent, m_surfaceClip.isEmpty());
}

void Button::CaptureBackdrop() {
    m_inCapture = true;
    const QImage captured = ButtonBackdrop::CaptureBackdrop(this);
    // A capture that yields no image leaves the former backdrop in place.
    if (!captured.isNull())
        m_backdrop = captured;
    m_inCapture = false;
}

// Gathers all the renderer is given about the button in one value. The palette is the one
// BuildPalette() last made, while its source is collected afresh, so a colour change needs
// BuildPalette() before the draw.
ButtonLook Button::currentLook() const {
    ButtonLook look;
    look.width = m_clientWidth;
    look.height = m_clientHeight;
    look.devicePixelRatio = devicePixelRatioF();
    look.buttonType = faceStyle();
    look.colorScheme = paletteScheme();
    look.enabled = m_enabled;
    look.isOver = m_isOver;
    look.hasFocus = m_hasFocus;
    look.showFocusRect = m_showFocusRect;
    look.defaultLook = m_displayAsDefault;
    look.checkBoxBehaviour = m_checkBoxBehaviour;
    look.value = m_value;
    look.specialEffect = m_specialEffect;
    look.caption = m_caption;
    look.font = font();
    look.text = m_captionLayout;
    look.focusRect = m_focusRect;
    look.palette = m_palette;
    look.paletteSource = paletteSource();
    look.backOver = m_backOver;
    look.pictureNormal = m_pictureNormal;
    look.pictureOver = m_pictureOver;
    look.picturePosition = effectivePicturePlace();
    look.useMaskColor = m_useMaskColor;
    look.useGreyscale = m_useGreyscale;
    look.picX = m_picX;
    look.picY = m_picY;
    look.picWidth = m_picSize.width();
    look.picHeight = m_picSize.height();
    look.backdrop = m_backdrop;
    return look;
}

// Draws into m_surface, not onto the screen; update() asks for the repaint only when the renderer
// returns true.
void Button::DrawButton(FaceState state, bool forced) {
    if (m_clientHeight == 0 || !m_paintEnabled)
        return;
    ButtonLook look = currentLook();
    // Read before the renderer runs, so that the comparison afterwards reports a press or release
    // once, and a redraw in the same state not at all.
    const FaceState before = LastState();
    if (m_renderer.DrawButton(m_surface, look, state, forced, m_paintEnabled))
        update();
    if (LastState() != before)
        accessiblePressedChanged();
}
