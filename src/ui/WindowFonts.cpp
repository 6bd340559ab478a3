#include "WindowFonts.h"

#include <QStringList>

namespace {

QFont fontWithFamilies(const QStringList &families, qreal points)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    return font;
}

} // namespace

QFont sansSerifFont(qreal points)
{
    return fontWithFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                             QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                             QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")},
                            points);
}

QFont arialFont(qreal points)
{
    return fontWithFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                             QStringLiteral("Nimbus Sans"), QStringLiteral("Arimo"),
                             QStringLiteral("DejaVu Sans")},
                            points);
}
