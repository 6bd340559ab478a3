// The widget's own events: the access key's shortcut, painting, size,
// screen, visibility and the changes the container passes down.

#include "Button.h"

#include <QPaintEvent>
#include <QPainter>
#include <QShortcutEvent>

using namespace Qt::StringLiterals;

bool Button::event(QEvent *event) {
    // Moved to a screen of another pixel density: shape and draw anew.
    if (event->type() == QEvent::ScreenChangeInternal && !m_surface.isNull() &&
        m_surface.devicePixelRatio() != devicePixelRatioF())
        ButtonResize();
    if (event->type() == QEvent::Shortcut) {
        auto *shortcut = static_cast<QShortcutEvent *>(event);
        if (shortcut->shortcutId() == m_shortcutId && m_shortcutId != 0) {
            handleAccessKey();
            return true;
        }
    }
    return QWidget::event(event);
}

void Button::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    if (m_surface.isNull()) {
        painter.fillRect(event->rect(), palette().color(QPalette::Button));
        return;
    }
    if (!m_surfaceClip.isEmpty())
        painter.setClipPath(m_surfaceClip, Qt::IntersectClip);
    painter.drawImage(QPointF(0, 0), m_surface);
}

void Button::resizeEvent(QResizeEvent *event) {
    Q_UNUSED(event);
    ButtonResize();
}

void Button::showEvent(QShowEvent *event) {
    if (event->spontaneous())
        return;
    if (faceStyle() == FaceStyle::SeeThrough)
        CaptureBackdrop();
    m_paintEnabled = true;
    rebuildPaletteAndDraw(FaceState::Up);
}

void Button::hideEvent(QHideEvent *event) {
    if (event->spontaneous())
        return;
    m_paintEnabled = false;
    // A control hidden under the mouse gets a leave event (leaveEvent).
}

void Button::changeEvent(QEvent *event) {
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::ParentChange:
        rebuildPaletteAndDraw(LastState());
        break;
    case QEvent::FontChange:
        // A font inherited from the container; the font setters lay out and
        // draw themselves.
        if (!m_settingFont && !m_inLoad)
            layOutAndDraw(LastState());
        break;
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
    QWidget::changeEvent(event);
}
