#include "PictureMemory.h"

#include "capabilities/PictureSize.h"

#include <algorithm>
#include <climits>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 bytesPerPixel = 256;
constexpr qint64 leastPixels = qint64(8192) * 4320;
// FFmpeg takes no larger value for -max_pixels.
constexpr qint64 mostPixels = INT_MAX;

qint64 physicalMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? qint64(pages) * pageSize : 0;
}

// FFmpeg's decoders count a picture's width in steps of 64 pixels when they
// hold it to -max_pixels; so does this check, which then refuses whatever
// FFmpeg would.
qint64 decodedPixels(const MediaStream &stream) {
    const qint64 width = (qint64(stream.width) + 63) / 64 * 64;
    return width * stream.height;
}

} // namespace

namespace PictureMemory {

qint64 maxPixels() {
    return std::clamp(physicalMemory() / 2 / bytesPerPixel, leastPixels, mostPixels);
}

QStringList inputOptions() {
    return {u"-max_pixels"_s, QString::number(maxPixels())};
}

QString refusal(const MediaFile &input, const QString &fileName) {
    const qint64 limit = maxPixels();
    for (const MediaStream &stream : input.streams) {
        if (stream.kind != "Video" || stream.width <= 0 || stream.height <= 0 ||
            decodedPixels(stream) <= limit)
            continue;
        return u"%1 has pictures of %2, larger than this computer converts (at most %3 million "
               u"pixels a picture)"_s.arg(fileName, PictureSize{stream.width, stream.height}.text(),
                                          QString::number(double(limit) / 1e6, 'f', 1));
    }
    return {};
}

} // namespace PictureMemory
