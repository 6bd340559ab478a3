#pragma once

#include "ButtonLook.h"

#include <QImage>
#include <QString>

// Draws whole faces and remembers the last drawing, so that an unforced
// request for the look already shown is skipped.
class ButtonRenderer {
public:
    // Draws the face for state (0 up, 2 down) into image, which must be
    // look.width x look.height. Returns false when the request was skipped:
    // unforced with the same state and caption as last time, height 0, or
    // painting disabled.
    bool DrawButton(QImage &image, ButtonLook &look, int state, bool forced, bool paintEnabled);

    int LastState() const { return m_lastState; }
    QString LastCaption() const { return m_lastCaption; }
    int LastTextStyle() const { return m_lastTextStyle; }
    int drawCount() const { return m_drawCount; }

private:
    int m_lastState = 0;
    QString m_lastCaption;
    int m_lastTextStyle = 0;
    int m_drawCount = 0;
};
