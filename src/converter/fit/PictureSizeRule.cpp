/*
 * Answers whether an encoder takes a picture size and, if not, which size to use in its place. A
 * rule starts in forEncoder, chosen by the encoder's name, and within can tighten its limits by a
 * largest picture of the caller's. takes tests a size against the rule, and fit returns a size
 * unchanged when takes accepts it. A list in onlySizes settles the matter alone: multiples and
 * limits are then not looked at.
 */
#include "PictureSizeRule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// With a multiple of 16, 1080 / 16 = 67.5 rounds to 68 and gives 1088; under a limit of 1080 it
// falls back to 67 * 16 = 1072.
int nearestMultiple(int value, int multiple, int limit) {
    int rounded = int(std::lround(double(value) / multiple)) * multiple;
    // A value below half a multiple rounds to 0, which is no usable side, so one multiple is the
    // least.
    rounded = std::max(rounded, multiple);
    if (limit > 0 && rounded > limit)
        rounded = limit / multiple * multiple;
    return rounded;
}

// Blocks cut by the edge count as whole ones: 1920x1080 is 120 * 68 = 8160 blocks.
int macroblocks(PictureSize size) {
    return ((size.width + 15) / 16) * ((size.height + 15) / 16);
}

} // namespace

bool PictureSizeRule::takes(PictureSize size) const {
    if (!onlySizes.isEmpty())
        return onlySizes.contains(size);
    return size.width % widthMultiple == 0 && size.height % heightMultiple == 0 &&
           (maxWidth == 0 || size.width <= maxWidth) &&
           (maxHeight == 0 || size.height <= maxHeight) &&
           (maxMacroblocks == 0 || macroblocks(size) <= maxMacroblocks);
}

PictureSizeRule PictureSizeRule::within(PictureSize largest) const {
    PictureSizeRule both = *this;
    if (!largest.isValid())
        return both;
    // A limit of 0 means none, so it must not enter std::min, where it would win and remove the
    // new limit too.
    both.maxWidth = maxWidth > 0 ? std::min(maxWidth, largest.width) : largest.width;
    both.maxHeight = maxHeight > 0 ? std::min(maxHeight, largest.height) : largest.height;
    return both;
}

PictureSize PictureSizeRule::fit(PictureSize size) const {
    if (!size.isValid() || takes(size))
        return size;
    if (!onlySizes.isEmpty()) {
        // The distance is the sum of both sides' differences. For h263, 320x240 is 144 + 96 = 240
        // away from 176x144 but 32 + 48 = 80 from 352x288, which is taken. On a tie the size
        // listed first wins.
        const auto distance = [size](PictureSize candidate) {
            return std::abs(candidate.width - size.width) +
                   std::abs(candidate.height - size.height);
        };
        return *std::min_element(
            onlySizes.cbegin(), onlySizes.cend(),
            [&distance](PictureSize a, PictureSize b) { return distance(a) < distance(b); });
    }
    // One factor serves both sides to keep the shape, so the tightest limit decides: 1920x1440
    // under 2048x1152 gets 0.8 and becomes 1536x1152.
    double scale = 1;
    if (maxWidth > 0 && size.width > maxWidth)
        scale = std::min(scale, double(maxWidth) / size.width);
    if (maxHeight > 0 && size.height > maxHeight)
        scale = std::min(scale, double(maxHeight) / size.height);
    // A block has 256 pixels, and the root spreads the reduction over both sides. For 4095 blocks,
    // 1920x1080 is scaled by about 0.711 to 1365x768, then rounded to 1360x768, which has 4080
    // blocks.
    if (maxMacroblocks > 0 && macroblocks(size) > maxMacroblocks)
        scale = std::min(scale, std::sqrt(maxMacroblocks * 256.0 / size.width / size.height));
    PictureSize fitted{
        nearestMultiple(int(std::lround(size.width * scale)), widthMultiple, maxWidth),
        nearestMultiple(int(std::lround(size.height * scale)), heightMultiple, maxHeight)};
    // Rounding up may cross the block limit again; the longer side gives.
    while (maxMacroblocks > 0 && macroblocks(fitted) > maxMacroblocks) {
        // Going down by a whole multiple keeps the side a multiple.
        if (fitted.width >= fitted.height)
            fitted.width -= widthMultiple;
        else
            fitted.height -= heightMultiple;
    }
    return fitted;
}

PictureSizeRule PictureSizeRule::forEncoder(const QString &encoder) {
    using namespace Qt::StringLiterals;
    PictureSizeRule rule;
    const auto multiples = [&rule](int width, int height) {
        rule.widthMultiple = width;
        rule.heightMultiple = height;
    };
    const auto limit = [&rule](int width, int height) {
        rule.maxWidth = width;
        rule.maxHeight = height;
    };
    // H.261 and H.263 know a handful of picture sizes by name, nothing else.
    if (encoder == u"h261"_s) {
        rule.onlySizes = {{176, 144}, {352, 288}};
    } else if (encoder == u"h263"_s) {
        rule.onlySizes = {{128, 96}, {176, 144}, {352, 288}, {704, 576}, {1408, 1152}};
    } else if (encoder == u"h263p"_s || encoder == u"rv20"_s) {
        multiples(4, 4);
        limit(2048, 1152);
    } else if (encoder == u"rv10"_s) {
        multiples(16, 16);
        rule.maxMacroblocks = 4095;
    } else if (encoder == u"mpeg1video"_s) {
        limit(4095, 4095);
    } else if (encoder == u"wmv1"_s || encoder == u"wmv2"_s || encoder == u"huffyuv"_s ||
               encoder == u"ffvhuff"_s) {
        // 4:2:2 pictures, or chroma halved across.
        multiples(2, 1);
    } else if (encoder == u"cinepak"_s || encoder == u"msvideo1"_s) {
        multiples(4, 4);
    } else if (encoder == u"roqvideo"_s) {
        multiples(16, 16);
    } else if (encoder == u"pgmyuv"_s) {
        multiples(2, 2);
    } else if (encoder == u"libx264"_s || encoder == u"libx265"_s || encoder == u"libsvtav1"_s ||
               encoder == u"libvpx-vp9"_s || encoder == u"libaom-av1"_s) {
        // 4:2:0 pictures, the one format every hardware decoder takes.
        multiples(2, 2);
    }
    // An encoder named in no branch keeps the default rule, which takes any size.
    return rule;
}
