/*
 * Holds one table of system colours and gives it out in two forms: palette() turns it into a
 * QPalette for drawing, and describe() into the text shown by --help. Since both walk the same
 * table, the help cannot drift from the colours in use.
 */
#include "GalleryPalette.h"

#include <QStringList>

#include <array>

namespace {

// rgb is 0xRRGGBB, the reverse byte order of the colour options. The index and name serve only the
// help text, the role only the palette.
struct SystemEntry {
    int index;
    const char *name;
    QPalette::ColorRole role;
    QRgb rgb;
};

constexpr std::array<SystemEntry, 11> entries{{
    {0, "COLOR_SCROLLBAR", QPalette::Mid, 0xD4D0C8},
    {4, "COLOR_MENU", QPalette::Window, 0xD4D0C8},
    {5, "COLOR_WINDOW", QPalette::Base, 0xFFFFFF},
    {8, "COLOR_WINDOWTEXT", QPalette::WindowText, 0x000000},
    {13, "COLOR_HIGHLIGHT", QPalette::Highlight, 0x0A246A},
    {15, "COLOR_BTNFACE", QPalette::Button, 0xD4D0C8},
    {16, "COLOR_BTNSHADOW", QPalette::Dark, 0x808080},
    {18, "COLOR_BTNTEXT", QPalette::ButtonText, 0x000000},
    {20, "COLOR_BTNHIGHLIGHT", QPalette::Light, 0xFFFFFF},
    {21, "COLOR_3DDKSHADOW", QPalette::Shadow, 0x404040},
    {22, "COLOR_3DLIGHT", QPalette::Midlight, 0xD4D0C8},
}};

} // namespace

QPalette GalleryPalette::palette() {
    QPalette result;
    for (const SystemEntry &entry : entries) {
        // Setting all three groups gives disabled and inactive widgets the same colours as active
        // ones. Roles outside the table stay as the default-constructed QPalette has them.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            result.setColor(group, entry.role, QColor(entry.rgb));
    }
    return result;
}

QString GalleryPalette::describe() {
    QStringList lines;
    for (const SystemEntry &entry : entries) {
        // For COLOR_HIGHLIGHT, 0x0A246A splits into 10, 36, 106 and is put together again as
        // 0x6a240a.
        const QColor c(entry.rgb);
        // Shown in the control's own 0x00BBGGRR form and as R, G, B.
        const uint bgr = uint(c.red()) | (uint(c.green()) << 8) | (uint(c.blue()) << 16);
        lines.append(QStringLiteral("  %1 %2 0x%3 (RGB %4, %5, %6)")
                         .arg(entry.index, 2)
                         .arg(QString::fromLatin1(entry.name), -19)
                         .arg(bgr, 6, 16, QLatin1Char('0'))
                         .arg(c.red())
                         .arg(c.green())
                         .arg(c.blue()));
    }
    return lines.join(QLatin1Char('\n'));
}
