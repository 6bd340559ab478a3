/*
 * Fills a property bag with the fixed settings of a push button; only the caption and the back
 * colour vary between calls.
 */
#include "PushButtonProperties.h"

#include "PropertyBag.h"
#include "WindowFonts.h"

#include <QPixmap>
#include <QVariant>

PropertyBag pushButtonProperties(const QString &caption, quint32 backColor) {
    // The same colour goes under both "bcol" and "bcolo". The variant holds an unsigned 32-bit
    // value, as a system-colour reference such as 0x80000000 does not fit a signed int. The other
    // colour entries are unsigned too, so readers find one type throughout.
    const QVariant back = QVariant::fromValue(backColor);
    return PropertyBag{
        {QStringLiteral("btype"), 9},
        {QStringLiteral("tx"), caption},
        {QStringLiteral("enab"), true},
        {QStringLiteral("font"), sansSerifFont(9.75)},
        {QStringLiteral("coltype"), 1},
        {QStringLiteral("focusr"), true},
        {QStringLiteral("bcol"), back},
        {QStringLiteral("bcolo"), back},
        {QStringLiteral("fcol"), QVariant::fromValue(0u)},
        {QStringLiteral("fcolo"), QVariant::fromValue(0u)},
        {QStringLiteral("mcol"), QVariant::fromValue(12632256u)},
        {QStringLiteral("mptr"), 1},
        {QStringLiteral("micon"), QVariant::fromValue(QPixmap())},
        {QStringLiteral("umcol"), true},
        {QStringLiteral("soft"), false},
        {QStringLiteral("picpos"), 0},
        {QStringLiteral("ngrey"), false},
        {QStringLiteral("fx"), 0},
        {QStringLiteral("hand"), false},
        {QStringLiteral("check"), false},
        {QStringLiteral("value"), false},
    };
}
