// The saved properties of Button: a new instance's values, load and save.

#include "Button.h"

#include "ButtonPictures.h"
#include "ColorMath.h"
#include "PropertyBag.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 defaultMaskColor = 12632256; // RGB(192, 192, 192)
constexpr int defaultButtonType = static_cast<int>(FaceStyle::Standard);
constexpr int defaultColorScheme = static_cast<int>(PaletteScheme::System);
constexpr int defaultPicturePosition = static_cast<int>(PicturePlace::Left);

// A value that does not convert to a number, such as the text "abc", yields the default. The range
// is not checked: the cast keeps the low 32 bits, so 4294967295 comes back as -1.
int readInt(const PropertyBag &bag, const QString &key, qint64 defaultValue) {
    bool ok = false;
    const qint64 value = bag.ReadProperty(key, defaultValue).toLongLong(&ok);
    return ok ? static_cast<int>(value) : static_cast<int>(defaultValue);
}

// Goes through a signed 64-bit number because WriteProperties stores colours as qint32. The
// system-colour reference 0x8000000F is saved as -2147483633, and the cast to quint32 restores the
// same bits.
quint32 readColor(const PropertyBag &bag, const QString &key, quint32 defaultValue) {
    bool ok = false;
    const qint64 value = bag.ReadProperty(key, qint64(defaultValue)).toLongLong(&ok);
    return ok ? static_cast<quint32>(value) : defaultValue;
}

bool readFlag(const PropertyBag &bag, const QString &key, bool defaultValue) {
    return bag.ReadProperty(key, defaultValue).toBool();
}

// Accepts a stored QImage, QPixmap or QIcon by exact type; a missing key or another type gives a
// null image, which means no picture. The ratio matters only for an icon, which has to be rendered
// first.
QImage readPicture(const PropertyBag &bag, const QString &key, qreal ratio) {
    const QVariant value = bag.ReadProperty(key);
    if (value.metaType() == QMetaType::fromType<QImage>())
        return value.value<QImage>();
    if (value.metaType() == QMetaType::fromType<QPixmap>())
        return value.value<QPixmap>().toImage();
    if (value.metaType() == QMetaType::fromType<QIcon>()) {
        const QIcon icon = value.value<QIcon>();
        // The icon is drawn at the first size it lists. A scalable icon may list none, and then 32
        // x 32 is used.
        return ButtonPictures::fromIcon(icon, icon.availableSizes().value(0, QSize(32, 32)), ratio);
    }
    return {};
}

// Takes a QFont as it is, or text in the form that QFont::fromString parses. Text that fails to
// parse gives the default, not the half-filled copy.
QFont readFont(const PropertyBag &bag, const QString &key, const QFont &defaultValue) {
    const QVariant value = bag.ReadProperty(key, defaultValue);
    if (value.metaType() == QMetaType::fromType<QFont>())
        return value.value<QFont>();
    QFont font = defaultValue;
    if (value.metaType() == QMetaType::fromType<QString>() && font.fromString(value.toString()))
        return font;
    return defaultValue;
}

} // namespace

// Gives a new instance its values. The colours are seeded from the computed palette, so they start
// as plain RGB that matches the container's surroundings instead of fixed constants.
void Button::InitProperties(const QString &displayName) {
    m_enabled = true;
    m_showFocusRect = true;
    m_useMaskColor = true;
    m_caption = displayName;
    applyFont(parentWidget() ? parentWidget()->font() : QApplication::font());
    m_faceStyle = faceStyleOf(defaultButtonType);
    m_paletteScheme = static_cast<PaletteScheme>(defaultColorScheme);
    // Must follow the face style and scheme, which the palette is computed from, and precede the
    // four colours copied out of it below.
    BuildPalette();
    m_backColor = m_palette.FaceColor;
    m_backOver = m_palette.FaceColor;
    m_maskColor = defaultMaskColor;
    m_foreColor = m_palette.TextColor;
    m_foreOver = m_palette.TextColor;
    LayoutCaption();
    updateGeometry();
}

// Assigns most fields directly instead of through the setters, so that loading does not draw or
// announce once per property. The dependent steps (enabled state, picture size, layout, access
// key) run once at the end, when their inputs are in place.
void Button::ReadProperties(const PropertyBag &bag) {
    // Resolves the reference to plain RGB, so a colour missing from the bag becomes a fixed colour
    // and not a reference that follows later palette changes.
    const auto currentSystemColor = [this](SystemColor index) {
        return ColorMath::TranslateColor(ColorMath::systemColor(index), palette());
    };
    m_inLoad = true;
    m_faceStyle = faceStyleOf(readInt(bag, u"BTYPE"_s, defaultButtonType));
    m_caption = bag.ReadProperty(u"TX"_s, QString()).toString();
    m_enabled = readFlag(bag, u"ENAB"_s, true);
    applyFont(readFont(bag, u"FONT"_s, font()));
    m_paletteScheme = static_cast<PaletteScheme>(readInt(bag, u"COLTYPE"_s, defaultColorScheme));
    m_showFocusRect = readFlag(bag, u"FOCUSR"_s, true);
    m_backColor = readColor(bag, u"BCOL"_s, currentSystemColor(SystemColor::ButtonFace));
    // The default is the back colour read just before, so the order matters: a bag holding only
    // BCOL = 255 gives 255 for both. FCOL and FCOLO work the same way.
    m_backOver = readColor(bag, u"BCOLO"_s, m_backColor);
    m_foreColor = readColor(bag, u"FCOL"_s, currentSystemColor(SystemColor::ButtonText));
    m_foreOver = readColor(bag, u"FCOLO"_s, m_foreColor);
    m_maskColor = readColor(bag, u"MCOL"_s, defaultMaskColor);
    m_mousePointer = static_cast<qint16>(readInt(bag, u"MPTR"_s, defaultPointer));
    const QVariant icon = bag.ReadProperty(u"MICON"_s);
    m_mouseIcon =
        icon.metaType() == QMetaType::fromType<QPixmap>() ? icon.value<QPixmap>() : QPixmap();
    applyCursor();
    m_pictureNormal = readPicture(bag, u"PICN"_s, devicePixelRatioF());
    m_pictureOver = readPicture(bag, u"PICH"_s, devicePixelRatioF());
    m_useMaskColor = readFlag(bag, u"UMCOL"_s, true);
    m_softBevel = readFlag(bag, u"SOFT"_s, false);
    m_picturePlace = static_cast<PicturePlace>(readInt(bag, u"PICPOS"_s, defaultPicturePosition));
    m_useGreyscale = readFlag(bag, u"NGREY"_s, false);
    m_specialEffect = readInt(bag, u"FX"_s, 0);
    setHandPointer(readFlag(bag, u"HAND"_s, false));
    m_checkBoxBehaviour = readFlag(bag, u"CHECK"_s, false);
    m_value = readFlag(bag, u"VALUE"_s, false);

    applyEnabled(m_enabled);
    // Measured before LayoutCaption, because the caption is centred in the space that the picture
    // leaves free.
    MeasurePicture();
    LayoutCaption();
    SetAccessKey();
    updateGeometry();
    m_inLoad = false;
}

// Writes under the keys that ReadProperties looks up; a key changed on one side alone would make
// that property load as its default.
void Button::WriteProperties(PropertyBag &bag) const {
    bag.WriteProperty(u"BTYPE"_s, ButtonType());
    bag.WriteProperty(u"TX"_s, m_caption);
    bag.WriteProperty(u"ENAB"_s, m_enabled);
    bag.WriteProperty(u"FONT"_s, font());
    bag.WriteProperty(u"COLTYPE"_s, ColorScheme());
    bag.WriteProperty(u"FOCUSR"_s, m_showFocusRect);
    // The cast to signed changes how the number reads but not its bits; readColor reverses it.
    bag.WriteProperty(u"BCOL"_s, static_cast<qint32>(m_backColor));
    bag.WriteProperty(u"BCOLO"_s, static_cast<qint32>(m_backOver));
    bag.WriteProperty(u"FCOL"_s, static_cast<qint32>(m_foreColor));
    bag.WriteProperty(u"FCOLO"_s, static_cast<qint32>(m_foreOver));
    bag.WriteProperty(u"MCOL"_s, static_cast<qint32>(m_maskColor));
    bag.WriteProperty(u"MPTR"_s, m_mousePointer);
    bag.WriteProperty(u"MICON"_s, m_mouseIcon);
    // A null picture is left out, and readPicture turns the missing key back into a null image.
    if (!m_pictureNormal.isNull())
        bag.WriteProperty(u"PICN"_s, m_pictureNormal);
    if (!m_pictureOver.isNull())
        bag.WriteProperty(u"PICH"_s, m_pictureOver);
    bag.WriteProperty(u"UMCOL"_s, m_useMaskColor);
    bag.WriteProperty(u"SOFT"_s, m_softBevel);
    bag.WriteProperty(u"PICPOS"_s, PicturePosition());
    bag.WriteProperty(u"NGREY"_s, m_useGreyscale);
    bag.WriteProperty(u"FX"_s, m_specialEffect);
    bag.WriteProperty(u"HAND"_s, m_handPointer);
    bag.WriteProperty(u"CHECK"_s, m_checkBoxBehaviour);
    bag.WriteProperty(u"VALUE"_s, m_value);
}
