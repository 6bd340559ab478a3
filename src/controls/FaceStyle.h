#pragma once

#include "ButtonEnums.h"

// The style of a ButtonType value, unknown values included.
constexpr FaceStyle faceStyleOf(int buttonType) {
    return static_cast<FaceStyle>(buttonType);
}
