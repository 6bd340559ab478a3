// The properties of Button: what each setter does after storing its value.

#include "Button.h"

#include "ButtonPictures.h"

#include <QCursor>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Stores value in field; true when that changed the field.
template <typename T> bool storeChanged(T &field, const T &value) {
    // The setters use the result to skip layout and drawing when a value is set again, although
    // they still announce the property.
    if (field == value)
        return false;
    field = value;
    return true;
}

// Pictures draw the same when their pixels, format and pixel ratio agree.
bool storeChangedPicture(QImage &field, const QImage &picture) {
    // Comparing images does not cover the pixel ratio, so it is tested separately: the same 32 x
    // 32 pixels measure 32 at ratio 1 but 16 at ratio 2.
    if (field == picture && field.devicePixelRatio() == picture.devicePixelRatio())
        return false;
    field = picture;
    return true;
}

// Numbers without a case give the arrow. The default and custom pointers are handled by
// applyCursor before it gets here.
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

// ---- colours --------------------------------------------------------------

void Button::setBackColor(quint32 color) {
    const bool backChanged = storeChanged(m_backColor, color);
    // Outside user mode the hover colour follows the back colour. The two stores are separate
    // statements because joining them with || would skip the second one whenever the first reports
    // a change.
    const bool overChanged = !m_userMode && storeChanged(m_backOver, color);
    if (backChanged || overChanged)
        rebuildPaletteAndDraw(LastState());
    announce(u"BCOL"_s);
}

void Button::setBackOver(quint32 color) {
    if (storeChanged(m_backOver, color))
        rebuildPaletteAndDraw(LastState());
    announce(u"BCOLO"_s);
}

void Button::setForeColor(quint32 color) {
    const bool foreChanged = storeChanged(m_foreColor, color);
    // Kept apart from the store above for the same reason as in setBackColor: both fields must be
    // written before the results are combined.
    const bool overChanged = !m_userMode && storeChanged(m_foreOver, color);
    if (foreChanged || overChanged)
        rebuildPaletteAndDraw(LastState());
    announce(u"FCOL"_s);
}

void Button::setForeOver(quint32 color) {
    if (storeChanged(m_foreOver, color))
        rebuildPaletteAndDraw(LastState());
    announce(u"FCOLO"_s);
}

void Button::setMaskColor(quint32 color) {
    if (storeChanged(m_maskColor, color))
        rebuildPaletteAndDraw(LastState());
    announce(u"MCOL"_s);
}

void Button::setPaletteScheme(PaletteScheme scheme) {
    // Redraws face up, whereas the colour setters keep the state last drawn.
    if (storeChanged(m_paletteScheme, scheme))
        rebuildPaletteAndDraw(FaceState::Up);
    announce(u"COLTYPE"_s);
}

void Button::setSoftBevel(bool soft) {
    if (storeChanged(m_softBevel, soft))
        rebuildPaletteAndDraw(LastState());
    announce(u"SOFT"_s);
}

// ---- face and caption -----------------------------------------------------

void Button::setFaceStyle(FaceStyle style) {
    if (storeChanged(m_faceStyle, style)) {
        // Choosing Bright outside user mode also makes the font bold, and nothing here takes that
        // back when another style follows. It uses applyFont, not fontPropertyChanged, so that the
        // font change does not cause a layout and drawing of its own before ButtonResize.
        if (style == FaceStyle::Bright && !m_userMode) {
            QFont bold = font();
            bold.setBold(true);
            applyFont(bold);
        } else if (style == FaceStyle::SeeThrough && m_paintEnabled) {
            CaptureBackdrop();
        }
        ButtonResize();
        updateGeometry();
    }
    announce(u"BTYPE"_s);
}

void Button::setCaption(const QString &caption) {
    // Every caption setting lays out and draws the face afresh, face up,
    // even for the caption already shown.
    m_caption = caption;
    // Needs the new caption already stored, since the access key comes from its text.
    SetAccessKey();
    layOutAndDraw(FaceState::Up);
    updateGeometry();
    accessibleNameChanged();
    announce(u"TX"_s);
}

void Button::setEnabled(bool enabled) {
    // Forced, because the state and caption may equal those last drawn and ButtonRenderer skips an
    // unforced repeat. The same holds for the other setters that change only the look.
    if (storeChanged(m_enabled, enabled))
        DrawButton(FaceState::Up, true);
    // The widget follows even when the property was already so: it may
    // have been disabled through the plain widget interface meanwhile.
    applyEnabled(enabled);
    announce(u"ENAB"_s);
}

// Calls the QWidget version by name, as a plain setEnabled would re-enter the property setter.
// QWidget sends its change event during the call, so the flag is up while that event is handled
// and marks the change as the button's own.
void Button::applyEnabled(bool enabled) {
    m_settingEnabled = true;
    QWidget::setEnabled(enabled);
    m_settingEnabled = false;
}

void Button::setShowFocusRect(bool show) {
    if (storeChanged(m_showFocusRect, show))
        DrawButton(LastState(), true);
    announce(u"FOCUSR"_s);
}

void Button::setSpecialEffect(int effect) {
    if (storeChanged(m_specialEffect, effect))
        DrawButton(LastState(), true);
    announce(u"FX"_s);
}

void Button::setCheckBoxBehaviour(bool checkBox) {
    // Switching the behaviour can change whether the stored value shows, so the face is redrawn in
    // its current state.
    if (storeChanged(m_checkBoxBehaviour, checkBox))
        DrawButton(LastState(), true);
    accessibleCheckedChanged();
    announce(u"CHECK"_s);
}

void Button::setValue(bool value) {
    if (storeChanged(m_value, value)) {
        // Without check-box behaviour the value is stored and reported, but the face is not
        // redrawn.
        if (m_checkBoxBehaviour)
            DrawButton(FaceState::Up, true);
        accessibleCheckedChanged();
    }
    announce(u"VALUE"_s);
}

QString Button::Version() const {
    return u"2.0.6 B"_s;
}

// ---- font -----------------------------------------------------------------

void Button::applyFont(const QFont &newFont) {
    // Works like m_settingEnabled: the font-change event arrives inside QWidget::setFont, while
    // the flag is up.
    m_settingFont = true;
    QWidget::setFont(newFont);
    m_settingFont = false;
}

void Button::fontPropertyChanged(const QFont &newFont) {
    // The font is applied even when it draws the same, so that it stays
    // the widget's own rather than one inherited from the container.
    const QFont before = font();
    applyFont(newFont);
    // Compares the widget's font before and after, not newFont, because QWidget fills attributes
    // missing from newFont with inherited ones. Only a difference in the resolved font costs a new
    // layout.
    if (font() != before)
        layOutAndDraw(FaceState::Up);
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

// So 8.5 gives 8 and 9.5 gives 10. A font sized in pixels has no point size and gives -1.
int Button::FontSize() const {
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(font().pointSizeF()));
}

void Button::setFontSize(int points) {
    QFont f = font();
    // QFont needs a size above zero, so zero or a negative number keeps the current size; the font
    // is still applied.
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
    // The default pointer removes the button's own cursor, so the parent's shows. The custom
    // pointer uses the icon if there is one, otherwise the hand or arrow according to
    // m_handPointer. Any other number goes through cursorShape.
    if (m_mousePointer == defaultPointer) {
        unsetCursor();
    } else if (m_mousePointer == customPointer) {
        if (!m_mouseIcon.isNull())
            setCursor(QCursor(m_mouseIcon));
        else
            setCursor(m_handPointer ? Qt::PointingHandCursor : Qt::ArrowCursor);
    } else {
        setCursor(cursorShape(m_mousePointer));
    }
}

void Button::setMousePointer(int shape) {
    // A number outside 16 bits, such as 40000, is ignored: the pointer stays as it was and nothing
    // is announced.
    if (shape < std::numeric_limits<qint16>::min() || shape > std::numeric_limits<qint16>::max())
        return;
    m_mousePointer = shape;
    applyCursor();
    announce(u"MPTR"_s);
}

void Button::setMouseIcon(const QPixmap &icon) {
    // Stored whatever the pointer is, but it shows only while m_mousePointer is customPointer.
    m_mouseIcon = icon;
    applyCursor();
    announce(u"MICON"_s);
}

void Button::setHandPointer(bool hand) {
    m_handPointer = hand;
    // The hand is the platform's pointing-hand cursor, not a picture.
    m_mouseIcon = QPixmap();
    // The custom pointer with no icon makes applyCursor fall back to m_handPointer, which is why
    // the flag is set and the icon cleared first.
    m_mousePointer = hand ? customPointer : arrowPointer;
    applyCursor();
    announce(u"HAND"_s);
}

// ---- pictures -------------------------------------------------------------

void Button::setPictureNormal(const QImage &picture) {
    if (storeChangedPicture(m_pictureNormal, picture)) {
        // The size must be refreshed before the layout, which would otherwise leave room for the
        // previous picture.
        MeasurePicture();
        layOutAndDraw(LastState());
        updateGeometry();
    }
    announce(u"PICN"_s);
}

void Button::setPictureNormal(const QIcon &icon, const QSize &size) {
    // Rendered at the widget's current pixel ratio, so the stored image is sharp on that screen
    // and measures `size`.
    setPictureNormal(ButtonPictures::fromIcon(icon, size, devicePixelRatioF()));
}

void Button::setPictureOver(const QIcon &icon, const QSize &size) {
    setPictureOver(ButtonPictures::fromIcon(icon, size, devicePixelRatioF()));
}

void Button::setPictureOver(const QImage &picture) {
    // The store stands on the left of && so that it happens even when the button is not hovered.
    // No layout follows, because m_picSize comes from the normal picture alone.
    if (storeChangedPicture(m_pictureOver, picture) && m_isOver)
        DrawButton(LastState(), true);
    announce(u"PICO"_s);
}

void Button::setPicturePlace(PicturePlace place) {
    // The result is kept because the announcement here goes out before the layout and drawing.
    const bool changed = storeChanged(m_picturePlace, place);
    announce(u"PICPOS"_s);
    if (changed) {
        layOutAndDraw(LastState());
        updateGeometry();
    }
}

void Button::setUseMaskColor(bool use) {
    // The store comes first, so the setting is kept even without a picture; only the drawing is
    // skipped then.
    if (storeChanged(m_useMaskColor, use) && !m_pictureNormal.isNull())
        DrawButton(LastState(), true);
    announce(u"UMCOL"_s);
}

void Button::setUseGreyscale(bool use) {
    if (storeChanged(m_useGreyscale, use) && !m_pictureNormal.isNull())
        DrawButton(LastState(), true);
    announce(u"NGREY"_s);
}

// Has to run after each change of m_pictureNormal, as m_picSize is a cached copy; without a
// picture it becomes 0 x 0.
void Button::MeasurePicture() {
    m_picSize = ButtonPictures::MeasurePicture(m_pictureNormal);
}
