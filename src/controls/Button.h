#pragma once

#include "ButtonRenderer.h"

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPainterPath>
#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

class PropertyBag;

// Owner-drawn push button. It draws its whole face into its own persistent
// image (DrawButton) and paintEvent only shows that image. Colours are
// 0x00BBGGRR values or system-colour references 0x800000nn.
//
// The window creates an instance, loads it with ReadProperties() from its
// design-time values, then only uses setEnabled(), setVisible() and Click.
//
// Every property is also a Qt property under its own name. ButtonType,
// ColorScheme and PicturePosition are enums there (FaceStyle, PaletteScheme,
// PicturePlace), read and written by name or number; their numeric forms
// below keep values outside the enums as they are.
class Button : public QWidget {
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 BackOver READ BackOver WRITE setBackOver)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(quint32 ForeOver READ ForeOver WRITE setForeOver)
    Q_PROPERTY(quint32 MaskColor READ MaskColor WRITE setMaskColor)
    Q_PROPERTY(ButtonEnums::FaceStyle ButtonType READ faceStyle WRITE setFaceStyle)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(bool FontBold READ FontBold WRITE setFontBold)
    Q_PROPERTY(bool FontItalic READ FontItalic WRITE setFontItalic)
    Q_PROPERTY(bool FontUnderline READ FontUnderline WRITE setFontUnderline)
    Q_PROPERTY(int FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(ButtonEnums::PaletteScheme ColorScheme READ paletteScheme WRITE setPaletteScheme)
    Q_PROPERTY(bool ShowFocusRect READ ShowFocusRect WRITE setShowFocusRect)
    Q_PROPERTY(int MousePointer READ MousePointer WRITE setMousePointer)
    Q_PROPERTY(QPixmap MouseIcon READ MouseIcon WRITE setMouseIcon)
    Q_PROPERTY(bool HandPointer READ HandPointer WRITE setHandPointer)
    Q_PROPERTY(bool SoftBevel READ SoftBevel WRITE setSoftBevel)
    Q_PROPERTY(QImage PictureNormal READ PictureNormal WRITE setPictureNormal)
    Q_PROPERTY(QImage PictureOver READ PictureOver WRITE setPictureOver)
    Q_PROPERTY(ButtonEnums::PicturePlace PicturePosition READ picturePlace WRITE setPicturePlace)
    Q_PROPERTY(bool UseMaskColor READ UseMaskColor WRITE setUseMaskColor)
    Q_PROPERTY(bool UseGreyscale READ UseGreyscale WRITE setUseGreyscale)
    Q_PROPERTY(int SpecialEffect READ SpecialEffect WRITE setSpecialEffect)
    Q_PROPERTY(bool CheckBoxBehaviour READ CheckBoxBehaviour WRITE setCheckBoxBehaviour)
    Q_PROPERTY(bool Value READ Value WRITE setValue)
    Q_PROPERTY(QString Version READ Version CONSTANT)

public:
    explicit Button(QWidget *parent = nullptr);
    ~Button() override;

    // Room for the caption on one line and the picture where it is placed,
    // inside the style's focus inset.
    QSize sizeHint() const override;

    // Host steps: a new instance placed at design time, load and save
    // (ButtonPersistence.cpp).
    void InitProperties(const QString &displayName);
    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;

    // Properties (ButtonProperties.cpp). A setter given the value the
    // property already has draws nothing but still announces it; only
    // Caption lays out and draws every time.

    // Colours (0x00BBGGRR or 0x800000nn).
    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 color);
    quint32 BackOver() const { return m_backOver; }
    void setBackOver(quint32 color);
    quint32 ForeColor() const { return m_foreColor; }
    void setForeColor(quint32 color);
    quint32 ForeOver() const { return m_foreOver; }
    void setForeOver(quint32 color);
    quint32 MaskColor() const { return m_maskColor; }
    void setMaskColor(quint32 color);

    FaceStyle faceStyle() const { return m_faceStyle; }
    void setFaceStyle(FaceStyle style);
    int ButtonType() const { return static_cast<int>(m_faceStyle); }
    void setButtonType(int type) { setFaceStyle(faceStyleOf(type)); }
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // The caption font is the widget's own font.
    QFont Font() const { return font(); }
    void setFont(const QFont &font);
    bool FontBold() const { return font().bold(); }
    void setFontBold(bool bold);
    bool FontItalic() const { return font().italic(); }
    void setFontItalic(bool italic);
    bool FontUnderline() const { return font().underline(); }
    void setFontUnderline(bool underline);
    // Whole points, halves rounded to even (9.75 reads as 10).
    int FontSize() const;
    void setFontSize(int points);
    QString FontName() const { return font().family(); }
    void setFontName(const QString &family);

    PaletteScheme paletteScheme() const { return m_paletteScheme; }
    void setPaletteScheme(PaletteScheme scheme);
    int ColorScheme() const { return static_cast<int>(m_paletteScheme); }
    void setColorScheme(int scheme) { setPaletteScheme(static_cast<PaletteScheme>(scheme)); }
    bool ShowFocusRect() const { return m_showFocusRect; }
    void setShowFocusRect(bool show);

    // Pointer shape numbers: 0 default, 1 arrow, 2 cross, 3 I-beam, 5 and 15
    // size all, 6 to 9 sizing, 10 up arrow, 11 wait, 12 forbidden, 13 busy,
    // 14 help, 99 custom (MouseIcon, or the pointing hand for HandPointer).
    // A value outside the 16-bit range changes nothing.
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int shape);
    QPixmap MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QPixmap &icon);
    bool HandPointer() const { return m_handPointer; }
    void setHandPointer(bool hand);
    // The native window handle when the widget has one, otherwise 0.
    WId hwnd() const { return internalWinId(); }

    bool SoftBevel() const { return m_softBevel; }
    void setSoftBevel(bool soft);
    // Pictures: a null image means none. An image with an alpha channel is
    // drawn like an icon, its transparent pixels showing MaskColor.
    QImage PictureNormal() const { return m_pictureNormal; }
    void setPictureNormal(const QImage &picture);
    QImage PictureOver() const { return m_pictureOver; }
    void setPictureOver(const QImage &picture);
    // A bitmap picture, or an icon drawn at `size` pixels.
    void setPictureNormal(const QPixmap &bitmap) { setPictureNormal(bitmap.toImage()); }
    void setPictureNormal(const QIcon &icon, const QSize &size);
    void setPictureOver(const QPixmap &bitmap) { setPictureOver(bitmap.toImage()); }
    void setPictureOver(const QIcon &icon, const QSize &size);
    // A place outside Left to Behind is kept as set and laid out as Behind.
    PicturePlace picturePlace() const { return m_picturePlace; }
    void setPicturePlace(PicturePlace place);
    int PicturePosition() const { return static_cast<int>(m_picturePlace); }
    void setPicturePosition(int position) { setPicturePlace(static_cast<PicturePlace>(position)); }
    bool UseMaskColor() const { return m_useMaskColor; }
    void setUseMaskColor(bool use);
    bool UseGreyscale() const { return m_useGreyscale; }
    void setUseGreyscale(bool use);
    int SpecialEffect() const { return m_specialEffect; }
    void setSpecialEffect(int effect);
    bool CheckBoxBehaviour() const { return m_checkBoxBehaviour; }
    void setCheckBoxBehaviour(bool checkBox);
    bool Value() const { return m_value; }
    void setValue(bool value);
    QString Version() const;

    // Methods.
    void DisableRefresh();
    void Refresh();
    // Clicks the button as a left mouse click does, with the same events:
    // MouseDown, MouseUp, then the click handling (check-box toggle, up
    // look, Click). Does nothing while the button is disabled. This is the
    // press action offered to assistive technology.
    void performClick();

    // Ambient values of the container. Run mode is the default; design mode
    // only changes what the BackColor, ForeColor and ButtonType setters do.
    bool ambientUserMode() const { return m_userMode; }
    void setAmbientUserMode(bool running);
    bool ambientDisplayAsDefault() const { return m_displayAsDefault; }
    void setAmbientDisplayAsDefault(bool asDefault);

    // Drawing. DrawButton(state, forced) is the only way to draw; an
    // unforced request with unchanged state and caption is skipped.
    void DrawButton(FaceState state, bool forced);
    // The numeric form of the control's interface: 0 up, 2 down.
    void DrawButton(int state, bool forced) { DrawButton(static_cast<FaceState>(state), forced); }
    // The drawn face, at the widget's device pixel ratio.
    const QImage &surface() const { return m_surface; }
    const ButtonPalette &buttonPalette() const { return m_palette; }
    // The window shape, in device-independent pixels (the widget's mask).
    QRegion shapeRegion() const { return m_shape; }
    // The window shape in the pixels of surface().
    QRegion surfaceShape() const { return m_surfaceShape; }

    // Run-time state, read-only.
    int ClientWidth() const { return m_clientWidth; }
    int ClientHeight() const { return m_clientHeight; }
    QRect FocusRect() const { return m_focusRect; }
    QRect TextRect() const { return m_captionLayout.TextRect; }
    QRect PressedTextRect() const { return m_captionLayout.PressedTextRect; }
    int PicX() const { return m_picX; }
    int PicY() const { return m_picY; }
    int PicWidth() const { return m_picSize.width(); }
    int PicHeight() const { return m_picSize.height(); }
    FaceState LastState() const { return m_renderer.LastState(); }
    bool IsOver() const { return m_isOver; }
    bool HasFocus() const { return m_hasFocus; }
    bool PaintEnabled() const { return m_paintEnabled; }
    // The character of the caption's access key (lower case), or none.
    QChar accessKey() const { return m_accessKey; }
    // Number of drawings actually made; skipped requests do not count.
    int drawCount() const { return m_renderer.drawCount(); }

Q_SIGNALS:
    // Arguments are passed by reference: a directly connected handler may
    // change them and the control goes on with the changed values.
    // Button bits: 1 left, 2 right, 4 middle. Shift bits: 1 Shift, 2 Ctrl,
    // 4 Alt. X and Y are pixels. KeyCode uses the classic virtual-key codes
    // (space 32, arrows 37 to 40, letters 65 to 90).
    void MouseDown(int &Button, int &Shift, float &X, float &Y);
    void MouseMove(int &Button, int &Shift, float &X, float &Y);
    void MouseUp(int &Button, int &Shift, float &X, float &Y);
    void KeyPress(int &KeyAscii);
    void KeyDown(int &KeyCode, int &Shift);
    void KeyUp(int &KeyCode, int &Shift);
    void MouseOver();
    void MouseOut();
    void Click();
    // A property changed; name is its saved-properties key ("BTYPE", ...).
    void PropertyChanged(const QString &name);

protected:
    // The widget's own events (ButtonEvents.cpp).
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Mouse, keyboard and focus (ButtonInput.cpp).
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // MousePointer values with a meaning of their own; the others name a shape.
    static constexpr int defaultPointer = 0;
    static constexpr int arrowPointer = 1;
    static constexpr int customPointer = 99; // MouseIcon, or the hand for HandPointer

    // Drawing glue (Button.cpp).
    void BuildPalette();
    void ButtonResize();
    void applyShape();
    void LayoutCaption();
    void MeasurePicture();
    // The cached look brought up to date after a change, then drawn once.
    void rebuildPaletteAndDraw(FaceState state);
    void layOutAndDraw(FaceState state);
    ButtonLook currentLook() const;
    // A position outside 0 to 4 is treated as behind the caption throughout
    // (layout, placement, drawing), so the caption is drawn over the picture.
    PicturePlace effectivePicturePlace() const;
    PaletteSource paletteSource() const;
    void announce(const QString &name);
    void CaptureBackdrop();

    // Property glue (ButtonProperties.cpp).
    void applyCursor();
    void applyFont(const QFont &font);
    void applyEnabled(bool enabled);
    void fontPropertyChanged(const QFont &font);

    // Input (ButtonInput.cpp).
    void handleMouseDown(int button, int shift, float x, float y);
    void handleMouseMove(int button, int shift, float x, float y, const QPoint &local);
    void handleMouseUp(int button, int shift, float x, float y);
    void handleClick();
    void handleDoubleClick();
    void handleKeyDown(int keyCode, int shift);
    void handleKeyUp(int keyCode, int shift);
    void handleAccessKey();
    void handleMouseLeft();
    void SetAccessKey();
    bool IsMouseOver(const QPoint &local) const;
    void toggleValue();

    // Tells assistive technology what changed (Button.cpp).
    void accessiblePressedChanged();
    void accessibleCheckedChanged();
    void accessibleNameChanged();

    quint32 m_backColor = 0;
    quint32 m_backOver = 0;
    quint32 m_foreColor = 0;
    quint32 m_foreOver = 0;
    quint32 m_maskColor = 0;
    FaceStyle m_faceStyle{};
    QString m_caption;
    bool m_enabled = false;
    PaletteScheme m_paletteScheme{};
    bool m_showFocusRect = false;
    int m_mousePointer = 0;
    QPixmap m_mouseIcon;
    bool m_handPointer = false;
    bool m_softBevel = false;
    QImage m_pictureNormal;
    QImage m_pictureOver;
    PicturePlace m_picturePlace{};
    bool m_useMaskColor = false;
    bool m_useGreyscale = false;
    int m_specialEffect = 0;
    bool m_checkBoxBehaviour = false;
    bool m_value = false;

    bool m_userMode = true;
    bool m_displayAsDefault = false;

    int m_clientWidth = 0;
    int m_clientHeight = 0;
    QRect m_focusRect;
    CaptionLayout m_captionLayout;
    QSize m_picSize;
    int m_picX = 0;
    int m_picY = 0;
    QRegion m_shape;
    QRegion m_surfaceShape;
    // Where the mask is coarser than the face's pixels (an ellipse on a
    // scaled screen), painting is clipped to the shape at full resolution.
    QPainterPath m_surfaceClip;
    ButtonPalette m_palette;
    ButtonRenderer m_renderer;
    QImage m_surface;

    int m_lastMouseButton = 0;
    int m_lastKeyCode = 0;
    bool m_hasFocus = false;
    bool m_isOver = false;
    // Armed from the mouse's entry until it is seen outside; stands in for
    // the hover timer, but driven by leave and move events instead.
    bool m_overTracking = false;
    bool m_paintEnabled = true;
    bool m_inCapture = false;
    bool m_inLoad = false;
    bool m_settingFont = false;
    bool m_settingEnabled = false;
    QImage m_backdrop;
    bool m_pressedInside = false;
    bool m_afterDoubleClick = false;
    QChar m_accessKey;
    int m_shortcutId = 0;
};
