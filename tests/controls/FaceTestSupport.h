#pragma once

#include "ButtonRenderer.h"
#include "ControlsTestSupport.h"

#include <QImage>

enum class FaceLook { Up, Down, Disabled };

// One whole drawing of the face, as the button draws it.
inline QImage drawFace(ButtonLook look, FaceLook which) {
    look.enabled = which != FaceLook::Disabled;
    QImage image;
    ButtonRenderer renderer;
    renderer.DrawButton(image, look, which == FaceLook::Down ? FaceState::Down : FaceState::Up,
                        true, true);
    return image;
}

// 0xRRGGBB as the test tables write colours.
inline QRgb rgb(quint32 value) {
    return 0xFF000000u | value;
}
