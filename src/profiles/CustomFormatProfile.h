#pragma once

#include "ConversionRequest.h"
#include "OutputProfile.h"

// The profile that keeps the "Custom Format" values under a name of its own:
// the values given (an empty text is left out), the boxes that are checked,
// and the extension with its leading dot.
OutputProfile customFormatProfile(const QString &name, const CustomFormatValues &custom);
