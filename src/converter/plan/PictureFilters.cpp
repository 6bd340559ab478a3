/*
 * Collects the filter parts in the order the picture meets them and returns at the first filter or
 * input that rules the plan out. A caller must look at the refusal before the parts, since a plan
 * refused at the subtitles may already hold the tone mapping.
 */
#include "PictureFilters.h"

#include "FitInside.h"
#include "SubtitleDrawing.h"
#include "ToneMapping.h"
#include "capabilities/FfmpegCapabilities.h"

using namespace Qt::StringLiterals;

PictureFilters PictureFilters::plan(const Facts &facts, FfmpegCapabilities &capabilities) {
    PictureFilters planned;
    const MediaStream *source = facts.source;
    if (source && source->colour.isHdr() && facts.outputBits <= 8) {
        for (const QString &filter : ToneMapping::neededFilters()) {
            if (capabilities.lacksFilter(filter)) {
                planned.refusal =
                    u"The picture is HDR, and this FFmpeg lacks the %1 filter that maps it to "
                    u"the 8-bit picture of this profile; choose a profile with H.265, VP9 or AV1, "
                    u"which keep HDR, or an FFmpeg built with zimg"_s.arg(filter);
                return planned;
            }
        }
        planned.parts << ToneMapping::filters(source->colour);
    }
    // Tests whether a track was given, so track 0 counts. Drawing after the tone mapping keeps the
    // subtitles' own colours out of that mapping.
    if (facts.drawnSubtitle) {
        if (facts.inputPath.isEmpty())
            planned.refusal = u"Subtitles can only be drawn from a file on this computer"_s;
        else if (capabilities.lacksFilter(u"subtitles"_s))
            planned.refusal = u"This FFmpeg lacks the subtitles filter that draws subtitles into "
                              u"the picture; it comes with FFmpeg builds that have libass"_s;
        if (!planned.refusal.isEmpty())
            return planned;
        planned.parts << SubtitleDrawing::filter(facts.inputPath, *facts.drawnSubtitle);
    }
    // Without a known source the shown aspect is passed as 0.
    planned.parts << FitInside::filters(facts.fixedSize, FitInside::parseAspect(facts.aspect),
                                        source ? FitInside::shownAspect(*source) : 0);
    return planned;
}
