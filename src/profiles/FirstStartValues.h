#pragma once

#include "ConversionRequest.h"

#include <QString>

// The profile the window shows on first start (an empty settings store).
inline QString firstStartProfileName() {
    return QStringLiteral("AVI (MPEG4-XviD-Best Quality)");
}

// The advanced panel's values on first start (an empty settings store).
CustomFormatValues firstStartCustomFormat();
