#include "SampleStreams.h"

#include <numeric>

namespace {

// A bound on what a malformed text could make this allocate, far above any
// real file's streams.
constexpr qsizetype mostStreams = 4096;

// "3" of "3, ..." or "3: video"; -1 when it is no stream number.
int streamNumber(QByteArrayView text) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok && number >= 0 && number < mostStreams ? number : -1;
}

// A packet's flags follow as "F=0x.." when they are other than a key
// frame's alone.
bool isKey(const QList<QByteArray> &fields) {
    for (const QByteArray &field : fields) {
        const QByteArray trimmed = field.trimmed();
        if (trimmed.startsWith("F=")) {
            bool ok = false;
            const int flags = trimmed.sliced(2).toInt(&ok, 0);
            return ok && (flags & 1) != 0;
        }
    }
    return true;
}

} // namespace

qint64 SampleStreams::Stream::bytes() const {
    return std::accumulate(keySizes.cbegin(), keySizes.cend(), qint64(0)) +
           std::accumulate(otherSizes.cbegin(), otherSizes.cend(), qint64(0));
}

SampleStreams SampleStreams::parse(QByteArrayView text) {
    SampleStreams sample;
    const auto stream = [&sample](int number) -> Stream & {
        while (sample.streams.size() <= number)
            sample.streams.append(Stream{});
        return sample.streams[number];
    };
    static constexpr QByteArrayView kindKey = "#media_type ";
    for (const QByteArray &line : text.toByteArray().split('\n')) {
        if (line.startsWith(kindKey)) {
            const qsizetype colon = line.indexOf(':');
            const int number =
                colon < 0 ? -1 : streamNumber(line.sliced(kindKey.size(), colon - kindKey.size()));
            if (number >= 0)
                stream(number).kind = line.sliced(colon + 1).trimmed();
            continue;
        }
        const QList<QByteArray> fields = line.split(',');
        if (line.startsWith('#') || fields.size() < 6)
            continue;
        const int number = streamNumber(fields.at(0));
        bool ok = false;
        const qint64 size = fields.at(4).trimmed().toLongLong(&ok);
        if (number < 0 || !ok || size < 0)
            continue;
        (isKey(fields) ? stream(number).keySizes : stream(number).otherSizes).append(size);
    }
    return sample;
}
