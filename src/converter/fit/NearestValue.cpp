/*
 * Picks from a list of accepted values the one closest to a request: numbers by absolute
 * difference, pixel formats by a score of shared traits. The functions do not depend on each
 * other, and an empty list means no limit, so the request comes back unchanged. Ties are settled
 * by value for rates and channel counts, but by list position for frame rates and pixel formats,
 * so there the caller's order matters.
 */
#include "NearestValue.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace NearestValue {

int number(int asked, const QList<int> &taken) {
    if (taken.isEmpty() || taken.contains(asked))
        return asked;
    int best = taken.constFirst();
    for (const int rate : taken) {
        const int distance = std::abs(rate - asked);
        const int bestDistance = std::abs(best - asked);
        // For 33075 asked of 44100 and 22050, both lie 11025 away and 44100 wins, whichever comes
        // first in the list.
        if (distance < bestDistance || (distance == bestDistance && rate > best))
            best = rate;
    }
    return best;
}

int channels(int asked, const QSet<int> &taken) {
    if (taken.isEmpty() || taken.contains(asked))
        return asked;
    int best = 0;
    for (const int count : taken) {
        const int distance = std::abs(count - asked);
        const int bestDistance = std::abs(best - asked);
        // Zero marks that no count was looked at yet. QSet has no fixed order, so the tie rule is
        // also what makes the result repeatable: 3 asked of 2 and 4 gives 2.
        if (best == 0 || distance < bestDistance || (distance == bestDistance && count < best))
            best = count;
    }
    return best;
}

FrameRate frameRate(FrameRate asked, const QList<FrameRate> &taken) {
    if (taken.isEmpty())
        return asked;
    FrameRate best = taken.constFirst();
    for (const FrameRate &rate : taken) {
        // The strict comparison keeps the earlier of two equally distant rates.
        if (std::abs(rate.value() - asked.value()) < std::abs(best.value() - asked.value()))
            best = rate;
    }
    // The asked rate as it was written, when it is one of those taken.
    return std::abs(best.value() - asked.value()) < 1e-9 ? asked : best;
}

namespace {

struct Layout {
    QString family; // "yuv", "rgb", "gray", "other"
    QString chroma; // "420", "422", "444", "411", "410", "" for none
    int depth = 8;
};

Layout layoutOf(const QString &format) {
    static const QRegularExpression yuv(u"^yuva?j?(4\\d\\d)p(\\d+)?"_s);
    static const QRegularExpression semiPlanar(u"^nv(12|21|16|20|24|42)"_s);
    static const QRegularExpression depth(u"(\\d+)(le|be)$"_s);
    Layout layout;
    // The depth is read only before an "le" or "be" ending: "yuv420p10le" gives 10, while
    // "yuv420p" and "nv12" keep the default of 8.
    if (const QRegularExpressionMatch m = depth.match(format); m.hasMatch())
        layout.depth = m.captured(1).toInt();
    if (const QRegularExpressionMatch m = yuv.match(format); m.hasMatch()) {
        layout.family = u"yuv"_s;
        layout.chroma = m.captured(1);
        return layout;
    }
    if (const QRegularExpressionMatch m = semiPlanar.match(format); m.hasMatch()) {
        layout.family = u"yuv"_s;
        const QString kind = m.captured(1);
        layout.chroma = kind == u"16"_s || kind == u"20"_s   ? u"422"_s
                        : kind == u"24"_s || kind == u"42"_s ? u"444"_s
                                                             : u"420"_s;
        return layout;
    }
    if (format.startsWith(u"gray"_s) || format.startsWith(u"ya"_s) ||
        format.startsWith(u"mono"_s)) {
        layout.family = u"gray"_s;
        return layout;
    }
    if (format.contains(u"rgb"_s) || format.contains(u"bgr"_s) || format.startsWith(u"gbr"_s) ||
        format.startsWith(u"argb"_s) || format.startsWith(u"abgr"_s)) {
        layout.family = u"rgb"_s;
        return layout;
    }
    layout.family = u"other"_s;
    return layout;
}

// Scores run from 0 to 7. Family outweighs chroma and depth together, and chroma outweighs depth:
// for yuv422p10le, yuv422p scores 6 and yuv420p10le scores 5. Chroma counts within the same family
// only, since RGB and grey both leave it empty and would seem to match.
int closeness(const Layout &asked, const Layout &candidate) {
    int score = 0;
    if (candidate.family == asked.family)
        score += 4;
    if (candidate.family == asked.family && candidate.chroma == asked.chroma)
        score += 2;
    if (candidate.depth == asked.depth)
        score += 1;
    return score;
}

} // namespace

QString pixelFormat(const QString &asked, const QStringList &taken) {
    if (taken.isEmpty() || taken.contains(asked))
        return asked;
    const Layout wanted = layoutOf(asked);
    QString best = taken.constFirst();
    // Starting below the lowest score lets the first format in, and later ones must beat it, so
    // equal scores go to the earlier entry.
    int bestScore = -1;
    for (const QString &format : taken) {
        const int score = closeness(wanted, layoutOf(format));
        if (score > bestScore) {
            best = format;
            bestScore = score;
        }
    }
    return best;
}

} // namespace NearestValue
