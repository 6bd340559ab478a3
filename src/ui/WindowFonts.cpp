/*
 * Builds fonts from ordered lists of family names, so that Qt can take the first family the
 * desktop has, and lowers a control's font size until a caption fits a given width.
 */
#include "WindowFonts.h"

#include <QFontMetricsF>
#include <QStringList>
#include <QWidget>

namespace {

QFont fontWithFamilies(const QStringList &families, qreal points) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    return font;
}

} // namespace

QFont sansSerifFont(qreal points) {
    return fontWithFamilies({QStringLiteral("MS Sans Serif"),
                             QStringLiteral("Microsoft Sans Serif"),
                             QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                             QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")},
                            points);
}

QFont arialFont(qreal points) {
    return fontWithFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                             QStringLiteral("Nimbus Sans"), QStringLiteral("Arimo"),
                             QStringLiteral("DejaVu Sans")},
                            points);
}

void shrinkFontToFit(QWidget *control, const QString &caption, int available) {
    static constexpr qreal smallestPoints = 6;
    static constexpr qreal step = 0.25;
    QFont font = control->font();
    // The next size is tested before it is set, so no step goes below 6 points: from 6.25 the size
    // drops to 6, and there the loop ends even when the caption is still too wide.
    while (QFontMetricsF(font).horizontalAdvance(caption) > available &&
           font.pointSizeF() - step >= smallestPoints)
        font.setPointSizeF(font.pointSizeF() - step);
    if (font != control->font())
        control->setFont(font);
}
