#pragma once

#include "ButtonLook.h"
#include "DrawingStates.h"

#include <QImage>
#include <QString>

// Draws whole faces and remembers the last drawing, so that an unforced
// request for the look already shown is skipped.
class ButtonRenderer {
public:
    // Draws the face for state into image, which becomes look.width x
    // look.height device-independent pixels at look.devicePixelRatio.
    // Returns false when the request was skipped: unforced with the same
    // state and caption as last time, height 0, or painting disabled.
    bool DrawButton(QImage &image, ButtonLook &look, FaceState state, bool forced,
                    bool paintEnabled);

    FaceState LastState() const { return m_lastState; }
    QString LastCaption() const { return m_lastCaption; }
    CaptionStyle LastTextStyle() const { return m_lastTextStyle; }
    int drawCount() const { return m_drawCount; }

private:
    FaceState m_lastState = FaceState::Up;
    QString m_lastCaption;
    CaptionStyle m_lastTextStyle = CaptionStyle::Normal;
    int m_drawCount = 0;
};
