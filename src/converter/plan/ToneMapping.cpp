#include "ToneMapping.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace ToneMapping {

QStringList neededFilters() {
    return {u"zscale"_s, u"tonemap"_s};
}

// zscale reads the source's tags from the frames; those the listing gives
// are stated, in case the frames lack them.
QStringList filters(const MediaColour &source) {
    static const QList<QByteArray> unstated = {"", "unknown", "reserved", "unspecified"};
    QString linear = u"zscale=tin="_s + QString::fromLatin1(source.transfer);
    if (!unstated.contains(source.primaries))
        linear += u":pin="_s + QString::fromLatin1(source.primaries);
    if (!unstated.contains(source.matrix))
        linear += u":min="_s + QString::fromLatin1(source.matrix);
    if (!source.range.isEmpty())
        linear += u":rin="_s + QString::fromLatin1(source.range);
    return {linear + u":t=linear:npl=100"_s,
            u"format=gbrpf32le"_s,
            u"zscale=p=bt709"_s,
            u"tonemap=tonemap=hable:desat=0"_s,
            u"zscale=t=bt709:m=bt709:r=tv"_s,
            u"format=yuv420p"_s};
}

} // namespace ToneMapping
