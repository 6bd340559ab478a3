/*
 * Splits colour values into channels, changes them and packs them again, and turns system-colour
 * references into plain RGB through a palette. References have to go through TranslateColor before
 * any channel work, because their low byte is an index and would be read as red.
 */
#include "ColorMath.h"

#include <array>
#include <utility>

namespace {

// Channels as the classic arithmetic reads them: integer division that
// truncates toward zero and a remainder that keeps the dividend's sign.
qint32 asSigned(quint32 color) {
    return static_cast<qint32>(color);
}

// System colour index -> palette role (the indexes the control uses).
constexpr std::array<std::pair<int, QPalette::ColorRole>, 11> systemRoles{{
    {0, QPalette::Mid},
    {4, QPalette::Window},
    {5, QPalette::Base},
    {8, QPalette::WindowText},
    {13, QPalette::Highlight},
    {15, QPalette::Button},
    {16, QPalette::Dark},
    {18, QPalette::ButtonText},
    {20, QPalette::Light},
    {21, QPalette::Shadow},
    {22, QPalette::Midlight},
}};

} // namespace

int ColorMath::red(quint32 color) {
    return asSigned(color) & 255;
}

// Signed division matters when the top byte is set: 0xFFFFFFFF is -1, which gives green 0 here,
// although red still reads 255.
int ColorMath::green(quint32 color) {
    return (asSigned(color) / 256) % 256;
}

int ColorMath::blue(quint32 color) {
    return (asSigned(color) / 65536) % 256;
}

// Expects channels from 0 to 255; a green of 256 would carry into blue as 1.
quint32 ColorMath::pack(int red, int green, int blue) {
    return static_cast<quint32>(red + 256 * green + 65536 * blue);
}

// In proportional mode a blue of 96 moved by 48 gains 96 * 48 / 192 = 24 and becomes 120; above
// 192 blue moves further than the offset. Halving truncates toward zero, so 13 becomes 6 and -13
// becomes -6.
quint32 ColorMath::ShiftColor(quint32 color, int offset, bool proportionalBlue, bool softBevel) {
    if (softBevel)
        offset /= 2;
    int g = green(color) + offset;
    int r = red(color) + offset;
    const int b0 = blue(color);
    int b = proportionalBlue ? b0 + (b0 * offset) / 192 : b0 + offset;
    if (offset > 0) {
        r = qMin(r, 255);
        g = qMin(g, 255);
        b = qMin(b, 255);
    } else if (offset < 0) {
        r = qMax(r, 0);
        g = qMax(g, 0);
        b = qMax(b, 0);
    }
    return pack(r, g, b);
}

// Amount 0 keeps the colour and 255 gives white; amount 51 turns a channel of 100 into 51 + 204 *
// 100 / 255 = 131.
quint32 ColorMath::BlendWithWhite(quint32 color, int amount) {
    auto blend = [amount](int channel) {
        return qMin(255, amount + ((255 - amount) * channel) / 255);
    };
    return pack(blend(red(color)), blend(green(color)), blend(blue(color)));
}

bool ColorMath::isSystemColor(quint32 color) {
    return (color & 0xFF000000u) == 0x80000000u;
}

// 0x8000000F has index 15 and takes the palette's Button colour; an index absent from the table
// ends as black, like a value with any other top byte.
quint32 ColorMath::TranslateColor(quint32 color, const QPalette &palette) {
    if ((color & 0xFF000000u) == 0)
        return color;
    if (!isSystemColor(color))
        return 0;
    const quint32 index = color & 0x00FFFFFFu;
    for (const auto &[number, role] : systemRoles) {
        if (quint32(number) == index)
            return fromQColor(palette.color(QPalette::Active, role));
    }
    return 0;
}

QColor ColorMath::toQColor(quint32 rgb) {
    return QColor(int(rgb & 255), int((rgb >> 8) & 255), int((rgb >> 16) & 255));
}

quint32 ColorMath::fromQColor(const QColor &color) {
    return pack(color.red(), color.green(), color.blue());
}
