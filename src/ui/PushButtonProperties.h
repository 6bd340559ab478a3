#pragma once

#include <QString>

class PropertyBag;

// The design-time properties of the window's push buttons, as the window's
// layout stores them (lower-case keys). `backColor` is 0x00BBGGRR or a
// system-colour reference.
PropertyBag pushButtonProperties(const QString &caption, quint32 backColor);

// The face colour RGB(212, 208, 200) of Convert, Cancel and the output Browse.
constexpr quint32 pushButtonFaceColor = 13160660u;
// System colour 0 (the scroll bar colour) of the input Browse.
constexpr quint32 scrollBarSystemColor = 0x80000000u;
