/*
 * Keeps a button's properties and turns them into the image m_surface, which paintEvent copies to
 * the screen. A typical setter stores its value, rebuilds what depends on it (BuildPalette for
 * colours, LayoutCaption for the places of text and picture, ButtonResize for the shape), calls
 * DrawButton and announces the property's key. DrawButton hands the renderer a snapshot from
 * currentLook, and does nothing while painting is off or the height is 0. ReadProperties and
 * WriteProperties load and save the state through a PropertyBag, and changeEvent picks up changes
 * made through the plain widget interface.
 */
#include "Button.h"

#include "ButtonAccessibility.h"
#include "ButtonBackdrop.h"
#include "ButtonPictures.h"
#include "ButtonShape.h"
#include "ColorMath.h"
#include "PropertyBag.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 defaultMaskColor = 12632256; // RGB(192, 192, 192)
constexpr int defaultButtonType = static_cast<int>(FaceStyle::Standard);
constexpr int defaultColorScheme = static_cast<int>(PaletteScheme::System);

// MousePointer values with a meaning of their own; the others name a shape.
constexpr int defaultPointer = 0;
constexpr int arrowPointer = 1;
constexpr int customPointer = 99; // MouseIcon, or the hand for HandPointer

// A stored value that is no number counts as missing and gives the default.
int readInt(const PropertyBag &bag, const QString &key, qint64 defaultValue) {
    bool ok = false;
    const qint64 value = bag.ReadProperty(key, defaultValue).toLongLong(&ok);
    return ok ? static_cast<int>(value) : static_cast<int>(defaultValue);
}

// Reads through 64 bits, so a colour may be stored as a signed or an unsigned number; the cast
// keeps its lower 32 bits either way.
quint32 readColor(const PropertyBag &bag, const QString &key, quint32 defaultValue) {
    bool ok = false;
    const qint64 value = bag.ReadProperty(key, qint64(defaultValue)).toLongLong(&ok);
    return ok ? static_cast<quint32>(value) : defaultValue;
}

bool readFlag(const PropertyBag &bag, const QString &key, bool defaultValue) {
    return bag.ReadProperty(key, defaultValue).toBool();
}

// Takes an image, a pixmap or an icon. A missing key or a value of another type gives a null
// image, which stands for no picture.
QImage readPicture(const PropertyBag &bag, const QString &key) {
    const QVariant value = bag.ReadProperty(key);
    if (value.metaType() == QMetaType::fromType<QImage>())
        return value.value<QImage>();
    if (value.metaType() == QMetaType::fromType<QPixmap>())
        return value.value<QPixmap>().toImage();
    if (value.metaType() == QMetaType::fromType<QIcon>()) {
        const QIcon icon = value.value<QIcon>();
        // An icon is drawn at the first size it offers, or at 32 by 32 when it names none.
        return ButtonPictures::fromIcon(icon, icon.availableSizes().value(0, QSize(32, 32)));
    }
    return {};
}

// Accepts a font or its text form; text that cannot be parsed gives the default font.
QFont readFont(const PropertyBag &bag, const QString &key, const QFont &defaultValue) {
    const QVariant value = bag.ReadProperty(key, defaultValue);
    if (value.metaType() == QMetaType::fromType<QFont>())
        return value.value<QFont>();
    QFont font = defaultValue;
    if (value.metaType() == QMetaType::fromType<QString>() && font.fromString(value.toString()))
        return font;
    return defaultValue;
}

// Numbers without a case, such as 4, give the arrow. The values 0 and 99 do not get here, since
// applyCursor handles them first.
Qt::CursorShape cursorShape(int pointer) {
    switch (pointer) {
    case 2:
        return Qt::CrossCursor;
    case 3:
        return Qt::IBeamCursor;
    case 5:
    case 15:
        return Qt::SizeAllCursor;
    case 6:
        return Qt::SizeBDiagCursor;
    case 7:
        return Qt::SizeVerCursor;
    case 8:
        return Qt::SizeFDiagCursor;
    case 9:
        return Qt::SizeHorCursor;
    case 10:
        return Qt::UpArrowCursor;
    case 11:
        return Qt::WaitCursor;
    case 12:
        return Qt::ForbiddenCursor;
    case 13:
        return Qt::BusyCursor;
    case 14:
        return Qt::WhatsThisCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

Button::Button(QWidget *parent) : QWidget(parent) {
    installButtonAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    // Move events are wanted without a pressed mouse button too.
    setMouseTracking(true);
    // Promises Qt that paintEvent covers the whole area, so the background is not erased first.
    // Each way through paintEvent has to keep that promise.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Button::~Button() = default;

// ---- host steps -----------------------------------------------------------

void Button::InitProperties(const QString &displayName) {
    m_enabled = true;
    m_showFocusRect = true;
    m_useMaskColor = true;
    m_caption = displayName;
    // A button without a parent starts with the application's font.
    applyFont(parentWidget() ? parentWidget()->font() : QApplication::font());
    m_buttonType = defaultButtonType;
    m_colorScheme = defaultColorScheme;
    // Comes after the type and the scheme, which paletteSource reads, and before the colours,
    // which are copied from the result.
    BuildPalette();
    m_backColor = m_palette.FaceColor;
    m_backOver = m_palette.FaceColor;
    m_maskColor = defaultMaskColor;
    m_foreColor = m_palette.TextColor;
    m_foreOver = m_palette.TextColor;
    LayoutCaption();
}

// Loads the stored properties, with a default for each missing key. Members are mostly set
// directly, so that half-loaded values are not drawn; the palette is not built here but in the
// next step that needs it, such as showEvent.
void Button::ReadProperties(const PropertyBag &bag) {
    // The defaults for missing colours follow the widget's current palette instead of fixed
    // values.
    const auto currentSystemColor = [this](SystemColor index) {
        return ColorMath::TranslateColor(ColorMath::systemColor(index), palette());
    };
    // Until it is cleared at the end, changeEvent neither lays out nor draws for a font change.
    m_inLoad = true;
    m_buttonType = readInt(bag, u"BTYPE"_s, defaultButtonType);
    m_caption = bag.ReadProperty(u"TX"_s, QString()).toString();
    m_enabled = readFlag(bag, u"ENAB"_s, true);
    applyFont(readFont(bag, u"FONT"_s, font()));
    m_colorScheme = readInt(bag, u"COLTYPE"_s, defaultColorScheme);
    m_showFocusRect = readFlag(bag, u"FOCUSR"_s, true);
    m_backColor = readColor(bag, u"BCOL"_s, currentSystemColor(SystemColor::ButtonFace));
    // The hover colour defaults to the normal colour just read, so the two reads must keep this
    // order. The text colours below work the same way.
    m_backOver = readColor(bag, u"BCOLO"_s, m_backColor);
    m_foreColor = readColor(bag, u"FCOL"_s, currentSystemColor(SystemColor::ButtonText));
    m_foreOver = readColor(bag, u"FCOLO"_s, m_foreColor);
    m_maskColor = readColor(bag, u"MCOL"_s, defaultMaskColor);
    m_mousePointer = static_cast<qint16>(readInt(bag, u"MPTR"_s, defaultPointer));
    const QVariant icon = bag.ReadProperty(u"MICON"_s);
    m_mouseIcon =
        icon.metaType() == QMetaType::fromType<QPixmap>() ? icon.value<QPixmap>() : QPixmap();
    applyCursor();
    m_pictureNormal = readPicture(bag, u"PICN"_s);
    m_pictureOver = readPicture(bag, u"PICH"_s);
    m_useMaskColor = readFlag(bag, u"UMCOL"_s, true);
    m_softBevel = readFlag(bag, u"SOFT"_s, false);
    m_picturePosition = readInt(bag, u"PICPOS"_s, 0);
    m_useGreyscale = readFlag(bag, u"NGREY"_s, false);
    m_specialEffect = readInt(bag, u"FX"_s, 0);
    setHandPointer(readFlag(bag, u"HAND"_s, false));
    m_checkBoxBehaviour = readFlag(bag, u"CHECK"_s, false);
    m_value = readFlag(bag, u"VALUE"_s, false);

    // The flag tells changeEvent that this change is our own, so it is not announced as one from
    // outside.
    m_settingEnabled = true;
    QWidget::setEnabled(m_enabled);
    m_settingEnabled = false;
    // Measured before the layout, which makes room for the picture by its size.
    MeasurePicture();
    LayoutCaption();
    SetAccessKey();
    m_inLoad = false;
}

// The keys must stay the same as in ReadProperties, or a saved value would come back as its
// default.
void Button::WriteProperties(PropertyBag &bag) const {
    bag.WriteProperty(u"BTYPE"_s, m_buttonType);
    bag.WriteProperty(u"TX"_s, m_caption);
    bag.WriteProperty(u"ENAB"_s, m_enabled);
    bag.WriteProperty(u"FONT"_s, font());
    bag.WriteProperty(u"COLTYPE"_s, m_colorScheme);
    bag.WriteProperty(u"FOCUSR"_s, m_showFocusRect);
    // Colours are stored signed, so one with the top bit set is written as a negative number:
    // 0x8000000F becomes -2147483633, and readColor turns it back into the same bits.
    bag.WriteProperty(u"BCOL"_s, static_cast<qint32>(m_backColor));
    bag.WriteProperty(u"BCOLO"_s, static_cast<qint32>(m_backOver));
    bag.WriteProperty(u"FCOL"_s, static_cast<qint32>(m_foreColor));
    bag.WriteProperty(u"FCOLO"_s, static_cast<qint32>(m_foreOver));
    bag.WriteProperty(u"MCOL"_s, static_cast<qint32>(m_maskColor));
    bag.WriteProperty(u"MPTR"_s, m_mousePointer);
    bag.WriteProperty(u"MICON"_s, m_mouseIcon);
    // A null picture is left out; reading the missing key gives a null image again.
    if (!m_pictureNormal.isNull())
        bag.WriteProperty(u"PICN"_s, m_pictureNormal);
    if (!m_pictureOver.isNull())
        bag.WriteProperty(u"PICH"_s, m_pictureOver);
    bag.WriteProperty(u"UMCOL"_s, m_useMaskColor);
    bag.WriteProperty(u"SOFT"_s, m_softBevel);
    bag.WriteProperty(u"PICPOS"_s, m_picturePosition);
    bag.WriteProperty(u"NGREY"_s, m_useGreyscale);
    bag.WriteProperty(u"FX"_s, m_specialEffect);
    bag.WriteProperty(u"HAND"_s, m_handPointer);
    bag.WriteProperty(u"CHECK"_s, m_checkBoxBehaviour);
    bag.WriteProperty(u"VALUE"_s, m_value);
}

// ---- colour properties ----------------------------------------------------

void Button::setBackColor(quint32 color) {
    m_backColor = color;
    // Outside user mode the hover colour follows the normal one, so a different hover colour has
    // to be set after this. In user mode it is left alone.
    if (!m_userMode)
        m_backOver = color;
    // The palette comes before the drawing, since currentLook copies m_palette as it stands. The
    // state shown does not change, so the draw is forced.
    BuildPalette();
    DrawButton(LastState(), true);
    announce(u"BCOL"_s);
}

void Button::setBackOver(quint32 color) {
    m_backOver = color;
    BuildPalette();
    DrawButton(LastState(), true);
    announce(u"BCOLO"_s);
}

void Button::setForeColor(quint32 color) {
    m_foreColor = color;
    // The hover text colour follows in the same way as the hover face colour in setBackColor.
    if (!m_userMode)
        m_foreOver = color;
    BuildPalette();
    DrawButton(LastState(), true);
    announce(u"FCOL"_s);
}

void Button::setForeOver(quint32 color) {
    m_foreOver = color;
    BuildPalette();
    DrawButton(LastState(), true);
    announce(u"FCOLO"_s);
}

void Button::setMaskColor(quint32 color) {
    m_maskColor = color;
    BuildPalette();
    DrawButton(LastState(), true);
    announce(u"MCOL"_s);
}

// ---- face and caption -----------------------------------------------------

void Button::setButtonType(int type) {
    m_buttonType = type;
    // Choosing this face outside user mode also makes the font bold, and choosing another face
    // later does not undo that. ButtonResize below does the layout for the new font.
    if (faceStyleOf(type) == FaceStyle::Bright && !m_userMode) {
        QFont bold = font();
        bold.setBold(true);
        applyFont(bold);
    } else if (faceStyleOf(type) == FaceStyle::SeeThrough && m_paintEnabled) {
        // Taken before ButtonResize draws, because ButtonResize itself captures only when the size
        // of the stored backdrop differs.
        CaptureBackdrop();
    }
    // The type decides the focus rectangle, the outline and the mask, so all of them are worked
    // out again as after a change of size.
    ButtonResize();
    announce(u"BTYPE"_s);
}

void Button::setCaption(const QString &caption) {
    m_caption = caption;
    SetAccessKey();
    // The layout uses the new text and must precede the drawing, which takes the stored layout.
    LayoutCaption();
    DrawButton(FaceState::Up, true);
    accessibleNameChanged();
    announce(u"TX"_s);
}

void Button::setEnabled(bool enabled) {
    // Stored before the widget is told, so the look is already right when the widget's own change
    // event arrives.
    m_enabled = enabled;
    DrawButton(FaceState::Up, true);
    // setEnabled sends its change event at once, while the flag is up; the property is then
    // announced once, below.
    m_settingEnabled = true;
    QWidget::setEnabled(enabled);
    m_settingEnabled = false;
    announce(u"ENAB"_s);
}

void Button::setColorScheme(int scheme) {
    m_colorScheme = scheme;
    BuildPalette();
    DrawButton(FaceState::Up, true);
    announce(u"COLTYPE"_s);
}

void Button::setShowFocusRect(bool show) {
    m_showFocusRect = show;
    DrawButton(LastState(), true);
    announce(u"FOCUSR"_s);
}

void Button::setSoftBevel(bool soft) {
    m_softBevel = soft;
    BuildPalette();
    DrawButton(LastState(), true);
    announce(u"SOFT"_s);
}

void Button::setSpecialEffect(int effect) {
    m_specialEffect = effect;
    DrawButton(LastState(), true);
    announce(u"FX"_s);
}

void Button::setCheckBoxBehaviour(bool checkBox) {
    m_checkBoxBehaviour = checkBox;
    DrawButton(LastState(), true);
    accessibleCheckedChanged();
    announce(u"CHECK"_s);
}

void Button::setValue(bool value) {
    // Compared before the value is overwritten. Assistive technology hears only of real changes,
    // while the property is announced on each call.
    const bool changed = m_value != value;
    m_value = value;
    // Without check box behaviour the value is only kept; setCheckBoxBehaviour draws when that is
    // turned on.
    if (m_checkBoxBehaviour)
        DrawButton(FaceState::Up, true);
    if (changed)
        accessibleCheckedChanged();
    announce(u"VALUE"_s);
}

QString Button::Version() const {
    return u"2.0.6 B"_s;
}

// ---- font -----------------------------------------------------------------

void Button::applyFont(const QFont &newFont) {
    // setFont sends its change event before it returns. The flag stops changeEvent from laying out
    // and drawing, which the callers do themselves once their other values are ready.
    m_settingFont = true;
    QWidget::setFont(newFont);
    m_settingFont = false;
}

// The common path of the font setters: new font, then the layout, which depends on the font's
// measures, then the drawing.
void Button::fontPropertyChanged(const QFont &newFont) {
    applyFont(newFont);
    LayoutCaption();
    DrawButton(FaceState::Up, true);
}

void Button::setFont(const QFont &newFont) {
    fontPropertyChanged(newFont);
    announce(u"FONT"_s);
}

void Button::setFontBold(bool bold) {
    QFont f = font();
    f.setBold(bold);
    fontPropertyChanged(f);
}

void Button::setFontItalic(bool italic) {
    QFont f = font();
    f.setItalic(italic);
    fontPropertyChanged(f);
}

void Button::setFontUnderline(bool underline) {
    QFont f = font();
    f.setUnderline(underline);
    fontPropertyChanged(f);
}

// The size in whole points: 8.25 and 8.5 give 8, and 9.5 gives 10. A font set in pixels has no
// point size, and Qt then reports -1.
int Button::FontSize() const {
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(font().pointSizeF()));
}

void Button::setFontSize(int points) {
    QFont f = font();
    // Zero or a negative number keeps the present size, though the button is still laid out and
    // drawn again.
    if (points > 0)
        f.setPointSizeF(points);
    fontPropertyChanged(f);
}

void Button::setFontName(const QString &family) {
    QFont f = font();
    f.setFamily(family);
    fontPropertyChanged(f);
}

// ---- pointer --------------------------------------------------------------

void Button::applyCursor() {
    if (m_mousePointer == defaultPointer) {
        // With no cursor of its own the button shows the one of its parent.
        unsetCursor();
    } else if (m_mousePointer == customPointer) {
        // An icon wins over the hand, and without either the arrow is shown.
        if (!m_mouseIcon.isNull())
            setCursor(QCursor(m_mouseIcon));
        else
            setCursor(m_handPointer ? Qt::PointingHandCursor : Qt::ArrowCursor);
    } else {
        setCursor(cursorShape(m_mousePointer));
    }
}

void Button::setMousePointer(int shape) {
    // Numbers outside 16 bits, such as 40000, are ignored: nothing changes and nothing is
    // announced.
    if (shape < std::numeric_limits<qint16>::min() || shape > std::numeric_limits<qint16>::max())
        return;
    m_mousePointer = shape;
    applyCursor();
    announce(u"MPTR"_s);
}

// The icon is kept at once but shows only while the mouse pointer value is 99.
void Button::setMouseIcon(const QPixmap &icon) {
    m_mouseIcon = icon;
    applyCursor();
    announce(u"MICON"_s);
}

void Button::setHandPointer(bool hand) {
    m_handPointer = hand;
    // The hand is the platform's pointing-hand cursor, not a picture.
    m_mouseIcon = QPixmap();
    // Turning the hand off sets the arrow, not the default pointer, so the parent's cursor does
    // not come through.
    m_mousePointer = hand ? customPointer : arrowPointer;
    applyCursor();
    announce(u"HAND"_s);
}

// ---- pictures -------------------------------------------------------------

void Button::setPictureNormal(const QImage &picture) {
    m_pictureNormal = picture;
    // The order matters: the size goes into the layout, and the layout into the drawing.
    MeasurePicture();
    LayoutCaption();
    DrawButton(LastState(), true);
    announce(u"PICN"_s);
}

void Button::setPictureNormal(const QIcon &icon, const QSize &size) {
    setPictureNormal(ButtonPictures::fromIcon(icon, size));
}

void Button::setPictureOver(const QIcon &icon, const QSize &size) {
    setPictureOver(ButtonPictures::fromIcon(icon, size));
}

void Button::setPictureOver(const QImage &picture) {
    m_pictureOver = picture;
    // The hover picture is not visible while the mouse is elsewhere, so drawing can wait. The
    // measured size stays that of the normal picture.
    if (m_isOver)
        DrawButton(LastState(), true);
    announce(u"PICO"_s);
}

void Button::setPicturePosition(int position) {
    m_picturePosition = position;
    announce(u"PICPOS"_s);
    LayoutCaption();
    DrawButton(LastState(), true);
}

void Button::setUseMaskColor(bool use) {
    m_useMaskColor = use;
    // The mask setting concerns pictures, so without a normal picture there is nothing to draw
    // again.
    if (!m_pictureNormal.isNull())
        DrawButton(LastState(), true);
    announce(u"UMCOL"_s);
}

void Button::setUseGreyscale(bool use) {
    m_useGreyscale = use;
    if (!m_pictureNormal.isNull())
        DrawButton(LastState(), true);
    announce(u"NGREY"_s);
}

void Button::MeasurePicture() {
    m_picSize = ButtonPictures::MeasurePicture(m_pictureNormal);
}

// ---- methods and ambient values --------------------------------------------

void Button::DisableRefresh() {
    m_paintEnabled = false;
}

void Button::Refresh() {
    // All inputs of the drawing are renewed first, since they may have changed while painting was
    // off.
    if (faceStyle() == FaceStyle::SeeThrough)
        CaptureBackdrop();
    BuildPalette();
    LayoutCaption();
    // Must be set before DrawButton, which returns at once while painting is off.
    m_paintEnabled = true;
    DrawButton(LastState(), true);
}

void Button::setAmbientUserMode(bool running) {
    // An unchanged value costs no palette and no drawing.
    if (m_userMode == running)
        return;
    // From here on, setBackColor, setForeColor and setButtonType treat the button by the new mode.
    m_userMode = running;
    BuildPalette();
    DrawButton(LastState(), true);
}

void Button::setAmbientDisplayAsDefault(bool asDefault) {
    if (m_displayAsDefault == asDefault)
        return;
    m_displayAsDefault = asDefault;
    BuildPalette();
    DrawButton(LastState(), true);
}

void Button::announce(const QString &name) {
    Q_EMIT PropertyChanged(name);
}

// ---- assistive technology ---------------------------------------------------

void Button::accessiblePressedChanged() {
    QAccessible::State changed;
    // The event names the states that changed, not their new values, so the flag is true on
    // release as well.
    changed.pressed = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void Button::accessibleCheckedChanged() {
    QAccessible::State changed;
    // Both flags are named because setCheckBoxBehaviour, which changes whether the button can be
    // checked, reports through here too.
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

PaletteSource Button::paletteSource() const {
    // Gathers what the palette is worked out from: the button's own colours and type, the widget's
    // palette and the container's colours.
    PaletteSource source;
    source.colorScheme = static_cast<PaletteScheme>(m_colorScheme);
    source.backColor = m_backColor;
    source.foreColor = m_foreColor;
    source.foreOver = m_foreOver;
    source.maskColor = m_maskColor;
    source.buttonType = faceStyle();
    source.softBevel = m_softBevel;
    source.system = palette();
    const QWidget *container = parentWidget();
    // Without a parent the application's palette and the usual window roles stand in for the
    // container.
    const QPalette containerPalette = container ? container->palette() : QApplication::palette();
    const QPalette::ColorRole back = container ? container->backgroundRole() : QPalette::Window;
    const QPalette::ColorRole text = container ? container->foregroundRole() : QPalette::WindowText;
    // The active group is asked for, so the colours do not change when the window loses focus.
    source.containerBack = ColorMath::fromQColor(containerPalette.color(QPalette::Active, back));
    source.containerText = ColorMath::fromQColor(containerPalette.color(QPalette::Active, text));
    return source;
}

// Has to run after a change to anything paletteSource reads; DrawButton uses the stored result and
// does not refresh it.
void Button::BuildPalette() {
    m_palette = ButtonPalette::BuildPalette(paletteSource());
}

// Places the caption first and the picture after it, since the picture's place depends on the
// caption's layout. Needs the current font, picture size and client size, and leaves the drawing
// to the caller.
void Button::LayoutCaption() {
    m_captionLayout =
        CaptionLayout::LayoutCaption(m_caption, font(), picturePlace(), m_clientWidth,
                                     m_clientHeight, m_picSize.width(), m_picSize.height());
    // The old place goes in and the returned one replaces it, so the members always hold the
    // latest place.
    const QPoint place = ButtonPictures::PlacePicture(
        m_pictureNormal, m_pictureOver, m_caption, picturePlace(), m_captionLayout, m_picSize,
        m_clientWidth, m_clientHeight, QPoint(m_picX, m_picY));
    m_picX = place.x();
    m_picY = place.y();
}

void Button::ButtonResize() {
    // A change of size that arrives during a capture is left out, or it could start another
    // capture from within the first.
    if (m_inCapture)
        return;
    // The stored size is what the layout, the shape and the drawing go by, so it is renewed before
    // them.
    m_clientWidth = width();
    m_clientHeight = height();
    m_focusRect = ButtonShape::focusRect(faceStyle(), m_clientWidth, m_clientHeight);
    LayoutCaption();
    m_shape = ButtonShape::BuildShape(faceStyle(), m_clientWidth, m_clientHeight);
    // A rectangular face must drop the mask that an earlier face may have set, or its corners
    // would stay cut off.
    if (ButtonShape::isRectangular(faceStyle()))
        clearMask();
    else
        setMask(m_shape);
    // A shown see-through face needs the parent's pixels at its new size.
    if (faceStyle() == FaceStyle::SeeThrough && m_paintEnabled && isVisible() &&
        m_clientHeight != 0 && m_backdrop.size() != size())
        CaptureBackdrop();
    // A button without height has nothing to draw. Any other comes back in the Up state after a
    // change of size.
    if (m_clientHeight != 0)
        DrawButton(FaceState::Up, true);
}

void Button::CaptureBackdrop() {
    // Seen by ButtonResize, which does nothing while it is set.
    m_inCapture = true;
    const QImage captured = ButtonBackdrop::CaptureBackdrop(this);
    // A failed capture keeps the earlier backdrop instead of replacing it with an empty image.
    if (!captured.isNull())
        m_backdrop = captured;
    m_inCapture = false;
}

// Copies all that the drawing depends on into one value, so the renderer needs no access to the
// button. A new property that affects the look has to be added here as well.
ButtonLook Button::currentLook() const {
    ButtonLook look;
    look.width = m_clientWidth;
    look.height = m_clientHeight;
    look.buttonType = faceStyle();
    look.colorScheme = static_cast<PaletteScheme>(m_colorScheme);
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
    // Gathered afresh, while the palette above is the one from the last BuildPalette.
    look.paletteSource = paletteSource();
    look.backOver = m_backOver;
    look.pictureNormal = m_pictureNormal;
    look.pictureOver = m_pictureOver;
    look.picturePosition = picturePlace();
    look.useMaskColor = m_useMaskColor;
    look.useGreyscale = m_useGreyscale;
    look.picX = m_picX;
    look.picY = m_picY;
    look.picWidth = m_picSize.width();
    look.picHeight = m_picSize.height();
    look.backdrop = m_backdrop;
    return look;
}

void Button::DrawButton(FaceState state, bool forced) {
    // Nothing is recorded either: LastState stays as it was, so the callers that turn painting on
    // draw again themselves.
    if (m_clientHeight == 0 || !m_paintEnabled)
        return;
    ButtonLook look = currentLook();
    // Remembered because the renderer may change it; the comparison after the drawing tells
    // whether the pressed state has to be reported.
    const FaceState before = LastState();
    // A screen update is requested only when the renderer says that it drew.
    if (m_renderer.DrawButton(m_surface, look, state, forced, m_paintEnabled))
        update();
    if (LastState() != before)
        accessiblePressedChanged();
}

// ---- host notifications ---------------------------------------------------

void Button::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    // Before the first drawing there is no image, and the area is filled with the plain button
    // colour, as an opaque widget must paint all of it.
    if (m_surface.isNull()) {
        painter.fillRect(event->rect(), palette().color(QPalette::Button));
        return;
    }
    // The surface has the widget's own coordinates, so the damaged rectangle is both source and
    // target.
    painter.drawImage(event->rect().topLeft(), m_surface, event->rect());
}

void Button::resizeEvent(QResizeEvent *event) {
    Q_UNUSED(event);
    ButtonResize();
}

void Button::showEvent(QShowEvent *event) {
    // A spontaneous event comes from the window system, for example when a minimised window
    // returns; the image is still valid then.
    if (event->spontaneous())
        return;
    // The backdrop is taken before the first drawing, which needs it.
    if (faceStyle() == FaceStyle::SeeThrough)
        CaptureBackdrop();
    m_paintEnabled = true;
    // Colours loaded while the button was hidden take effect here.
    BuildPalette();
    DrawButton(FaceState::Up, true);
}

void Button::hideEvent(QHideEvent *event) {
    if (event->spontaneous())
        return;
    // Setters called on a hidden button then only store their values, and showEvent draws the
    // result.
    m_paintEnabled = false;
    // A control hidden under the mouse gets a leave event (leaveEvent).
}

void Button::changeEvent(QEvent *event) {
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::ParentChange:
        // Both events can change the container's colours, which are part of the palette's input.
        BuildPalette();
        DrawButton(LastState(), true);
        break;
    case QEvent::FontChange:
        // A font inherited from the container; the font setters lay out and
        // draw themselves.
        if (!m_settingFont && !m_inLoad) {
            LayoutCaption();
            DrawButton(LastState(), true);
        }
        break;
    // WA_ForceDisabled is set only when this widget itself was disabled. A disabled parent
    // therefore changes neither m_enabled nor what is announced.
    case QEvent::EnabledChange:
        // Enabled changed through the plain widget interface.
        if (!m_settingEnabled && !testAttribute(Qt::WA_ForceDisabled) != m_enabled) {
            m_enabled = !testAttribute(Qt::WA_ForceDisabled);
            DrawButton(FaceState::Up, true);
            announce(u"ENAB"_s);
        }
        break;
    default:
        break;
    }
    // Reached by all cases, so the base class sees each event, including those handled above.
    QWidget::changeEvent(event);
}
