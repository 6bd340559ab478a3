/*
 * Turns Qt mouse, keyboard and focus events into the button's signals, redraws and clicks. Mouse
 * and key events are translated to plain numbers and handed to the handle methods, which emit the
 * raw signal before they touch state or look. Mouse release, performClick and the access key meet
 * in handleClick, which needs m_lastMouseButton to be Left; Space clicks through handleKeyUp.
 * m_isOver says that the hover look is on, m_overTracking that a MouseOut is still owed.
 * m_pressedInside and m_afterDoubleClick decide whether a release counts as a click.
 */
#include "Button.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QTimer>

namespace {

// The classic virtual-key codes the button reacts to.
namespace VirtualKey {
constexpr int Space = 32;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
} // namespace VirtualKey

// The Button argument of the mouse events.
namespace MouseBit {
constexpr int None = 0;
constexpr int Left = 1;
constexpr int Right = 2;
} // namespace MouseBit

// The Shift argument of the mouse and key events.
namespace ShiftBit {
constexpr int None = 0;
constexpr int Shift = 1;
constexpr int Ctrl = 2;
constexpr int Alt = 4;
} // namespace ShiftBit

bool isArrowKey(int keyCode) {
    // Works because the four arrow codes are consecutive, 37 to 40.
    return keyCode >= VirtualKey::Left && keyCode <= VirtualKey::Down;
}

// The bits add up, so Shift with Alt gives 5. Other modifiers, such as Meta or the keypad flag,
// are dropped.
int shiftBits(Qt::KeyboardModifiers modifiers) {
    int bits = ShiftBit::None;
    if (modifiers & Qt::ShiftModifier)
        bits |= ShiftBit::Shift;
    if (modifiers & Qt::ControlModifier)
        bits |= ShiftBit::Ctrl;
    if (modifiers & Qt::AltModifier)
        bits |= ShiftBit::Alt;
    return bits;
}

// Lists the unshifted symbols only: a key that Qt reports as Key_Colon, for example, ends in the
// default and yields 0.
int punctuationKeyCode(int key) {
    switch (key) {
    case Qt::Key_Semicolon:
        return 186;
    case Qt::Key_Equal:
        return 187;
    case Qt::Key_Comma:
        return 188;
    case Qt::Key_Minus:
        return 189;
    case Qt::Key_Period:
        return 190;
    case Qt::Key_Slash:
        return 191;
    case Qt::Key_QuoteLeft:
        return 192;
    case Qt::Key_BracketLeft:
        return 219;
    case Qt::Key_Backslash:
        return 220;
    case Qt::Key_BracketRight:
        return 221;
    case Qt::Key_Apostrophe:
        return 222;
    default:
        return 0;
    }
}

int editingKeyCode(int key) {
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return VirtualKey::Space;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return VirtualKey::Left;
    case Qt::Key_Up:
        return VirtualKey::Up;
    case Qt::Key_Right:
        return VirtualKey::Right;
    case Qt::Key_Down:
        return VirtualKey::Down;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Menu:
        return 93;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_ScrollLock:
        return 145;
    default:
        return punctuationKeyCode(key);
    }
}

// The classic virtual-key code of a Qt key (0 when it has none).
int virtualKeyCode(const QKeyEvent *event) {
    const int key = event->key();
    // Qt's values for digits and letters equal the classic codes, so they pass unchanged. Keypad
    // digits move to their own range: keypad 5 becomes 101, the 5 of the main row stays 53.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (event->modifiers() & Qt::KeypadModifier) ? 96 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    // The function keys are consecutive on both sides, so F5 becomes 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    return editingKeyCode(key);
}

bool fitsByte(int value) {
    return value >= 0 && value <= 255;
}

} // namespace

bool Button::IsMouseOver(const QPoint &local) const {
    if (!rect().contains(local))
        return false;
    // An empty mask means that the widget has no mask, not that it has no area, so it must not
    // exclude the point.
    if (!mask().isEmpty() && !mask().contains(local))
        return false;
    // Another widget lying over the control counts as outside.
    const QWidget *top = window();
    // childAt finds children only and never returns the window itself, so a button that is its own
    // window has to be accepted before that test.
    if (top == this)
        return true;
    return top->childAt(mapTo(top, local)) == this;
}

// ---- mouse ----------------------------------------------------------------

void Button::handleMouseDown(int button, int shift, float x, float y) {
    Q_EMIT MouseDown(button, shift, x, y);
    // Values outside a byte are still reported by the signal but change neither the remembered
    // button nor the look.
    if (!fitsByte(button))
        return;
    m_lastMouseButton = button;
    if (button != MouseBit::Right)
        DrawButton(FaceState::Down, false);
}

void Button::handleMouseMove(int button, int shift, float x, float y, const QPoint &local) {
    Q_EMIT MouseMove(button, shift, x, y);
    // A move with the right or middle button held leaves the look alone.
    if (button >= MouseBit::Right)
        return;
    if (!IsMouseOver(local)) {
        DrawButton(FaceState::Up, false);
    } else if (button == MouseBit::None && !m_isOver) {
        // Reached once per entry, since m_isOver then blocks it on further moves. The flags are
        // set before the redraw and the signal, so both see the hover state.
        m_overTracking = true;
        m_isOver = true;
        DrawButton(FaceState::Up, true);
        Q_EMIT MouseOver();
    } else if (button == MouseBit::Left) {
        // Hover is switched on just for the pressed drawing. Leaving it off means that the first
        // move after the release counts as a new entry and brings back the hover look, along with
        // another MouseOver.
        m_isOver = true;
        DrawButton(FaceState::Down, false);
        m_isOver = false;
    }
}

void Button::handleMouseUp(int button, int shift, float x, float y) {
    Q_EMIT MouseUp(button, shift, x, y);
    if (button != MouseBit::Right)
        DrawButton(FaceState::Up, false);
}

void Button::handleMouseLeft() {
    m_overTracking = false;
    m_isOver = false;
    DrawButton(FaceState::Up, true);
    Q_EMIT MouseOut();
}

void Button::handleClick() {
    // A right or middle click ends here, since handleMouseDown has recorded that button.
    if (m_lastMouseButton != MouseBit::Left || !m_enabled)
        return;
    if (m_checkBoxBehaviour)
        toggleValue();
    DrawButton(FaceState::Up, true);
    // The value is toggled and the released look painted at once, before Click is emitted, so a
    // slow receiver does not leave the button looking pressed and already finds the new value.
    repaint();
    Q_EMIT Click();
}

void Button::toggleValue() {
    m_value = !m_value;
    accessibleCheckedChanged();
}

void Button::performClick() {
    // A disabled control gets no mouse notifications.
    if (!isEnabled() || !m_enabled)
        return;
    const float x = float(width()) / 2;
    const float y = float(height()) / 2;
    // handleClick depends on this call, which records Left as the last button. Receivers see the
    // same order as for a real click: MouseDown, MouseUp, Click.
    handleMouseDown(MouseBit::Left, ShiftBit::None, x, y);
    handleMouseUp(MouseBit::Left, ShiftBit::None, x, y);
    handleClick();
}

void Button::handleDoubleClick() {
    if (m_lastMouseButton != MouseBit::Left)
        return;
    // The second press of a double click is reported as another MouseDown, but at (0, 0) instead
    // of the pointer position.
    handleMouseDown(MouseBit::Left, ShiftBit::None, 0.0f, 0.0f);
    // The widget already holds the mouse until the release.
}

void Button::mousePressEvent(QMouseEvent *event) {
    m_pressedInside = true;
    m_afterDoubleClick = false;
    const QPointF pos = event->position();
    handleMouseDown(int(event->button()), shiftBits(event->modifiers()), float(pos.x()),
                    float(pos.y()));
}

void Button::mouseMoveEvent(QMouseEvent *event) {
    const QPointF pos = event->position();
    const QPoint local = pos.toPoint();
    handleMouseMove(int(event->buttons()), shiftBits(event->modifiers()), float(pos.x()),
                    float(pos.y()), local);
    // A press dragged out of the control is noticed here, after the move
    // has been reported: no leave event arrives while the mouse is held.
    if (m_overTracking && !IsMouseOver(local))
        handleMouseLeft();
}

void Button::mouseReleaseEvent(QMouseEvent *event) {
    const QPointF pos = event->position();
    handleMouseUp(int(event->button()), shiftBits(event->modifiers()), float(pos.x()),
                  float(pos.y()));
    // The second click of a double click is reported as the double click.
    const bool click = m_pressedInside && !m_afterDoubleClick && IsMouseOver(pos.toPoint());
    // The flags last until the final button is up. They are read before being cleared, and
    // handleClick comes last, when the state is already reset for whatever its receivers do.
    if (event->buttons() == Qt::NoButton) {
        m_pressedInside = false;
        m_afterDoubleClick = false;
    }
    if (click)
        handleClick();
}

void Button::mouseDoubleClickEvent(QMouseEvent *event) {
    Q_UNUSED(event);
    m_pressedInside = true;
    m_afterDoubleClick = true;
    handleDoubleClick();
}

void Button::leaveEvent(QEvent *event) {
    QWidget::leaveEvent(event);
    if (!m_overTracking)
        return;
    if (isVisible()) {
        handleMouseLeft();
        return;
    }
    // Left because the control is being hidden or destroyed: noticed a moment
    // later, never from inside the hiding code.
    QTimer::singleShot(0, this, [this] {
        if (m_overTracking && !isVisible())
            handleMouseLeft();
    });
}

// ---- keyboard -------------------------------------------------------------

void Button::handleKeyDown(int keyCode, int shift) {
    Q_EMIT KeyDown(keyCode, shift);
    if (!fitsByte(keyCode))
        return;
    // handleKeyUp compares against this. Pressing another key while Space is held replaces the
    // value, so releasing Space then produces no Click.
    m_lastKeyCode = keyCode;
    switch (keyCode) {
    case VirtualKey::Space:
        DrawButton(FaceState::Down, false);
        break;
    case VirtualKey::Left:
    case VirtualKey::Up:
        focusNextPrevChild(false);
        break;
    case VirtualKey::Right:
    case VirtualKey::Down:
        focusNextPrevChild(true);
        break;
    default:
        break;
    }
}

void Button::handleKeyUp(int keyCode, int shift) {
    Q_EMIT KeyUp(keyCode, shift);
    if (m_lastKeyCode != VirtualKey::Space || keyCode != VirtualKey::Space)
        return;
    if (m_checkBoxBehaviour)
        toggleValue();
    DrawButton(FaceState::Up, false);
    repaint();
    Q_EMIT Click();
}

void Button::keyPressEvent(QKeyEvent *event) {
    const int code = virtualKeyCode(event);
    handleKeyDown(code, shiftBits(event->modifiers()));
    if (!event->text().isEmpty()) {
        // Only the first UTF-16 unit of the typed text is reported, and keys that produce no text
        // emit no KeyPress.
        int keyAscii = event->text().at(0).unicode();
        Q_EMIT KeyPress(keyAscii);
    }
    // Keys the button does not use go on to the container (Enter, Escape).
    const bool used = code == VirtualKey::Space || isArrowKey(code);
    // Arrow keys count as used because handleKeyDown has already moved the focus; passing them on
    // could let the container act on them again.
    event->setAccepted(used);
}

void Button::keyReleaseEvent(QKeyEvent *event) {
    // Held keys repeat their key-down only, as on the classic platform.
    if (event->isAutoRepeat())
        return;
    const int code = virtualKeyCode(event);
    handleKeyUp(code, shiftBits(event->modifiers()));
    event->setAccepted(code == VirtualKey::Space);
}

// ---- focus and access key -------------------------------------------------

void Button::focusInEvent(QFocusEvent *event) {
    // Set before the redraw, so that drawing code which reads the flag shows the new focus. The
    // last state is kept, whether up or down.
    m_hasFocus = true;
    DrawButton(LastState(), true);
    QWidget::focusInEvent(event);
}

void Button::focusOutEvent(QFocusEvent *event) {
    m_hasFocus = false;
    DrawButton(LastState(), true);
    QWidget::focusOutEvent(event);
}

void Button::handleAccessKey() {
    // handleClick accepts only the left button, and the last real press may have been another one.
    // The access key thus gives a Click without MouseDown or MouseUP.
    m_lastMouseButton = MouseBit::Left;
    handleClick();
}

void Button::SetAccessKey() {
    m_accessKey = QChar();
    // The old shortcut is released before the caption is examined, so each early return below
    // leaves the button without an access key and not with a stale one.
    if (m_shortcutId != 0) {
        releaseShortcut(m_shortcutId);
        m_shortcutId = 0;
    }
    const QString &c = m_caption;
    if (c.size() < 2)
        return;
    const qsizetype p = c.indexOf(QLatin1Char('&'));
    if (p < 0 || p >= c.size() - 1)
        return;
    qsizetype keyAt = p + 1;
    // In "A && &B" the first "&" is at 2 and followed by another at 3, so the search resumes at 4,
    // finds the "&" at 5 and takes the B at 6. A second "&&" ends the search without a key.
    if (c.at(keyAt) == QLatin1Char('&')) {
        // "&&" shows one "&"; the access key may follow a later "&".
        const qsizetype p2 = c.indexOf(QLatin1Char('&'), p + 2);
        if (p2 < 0 || p2 + 1 >= c.size() || c.at(p2 + 1) == QLatin1Char('&'))
            return;
        keyAt = p2 + 1;
    }
    m_accessKey = c.at(keyAt).toLower();
    m_shortcutId = grabShortcut(QKeySequence::mnemonic(QStringLiteral("&") + m_accessKey));
}
