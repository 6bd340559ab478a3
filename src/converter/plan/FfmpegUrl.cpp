/*
 * Works out from the text of an input name alone which protocols and disk files it leads to. Both
 * list queries run the same recursive walk: it takes the scheme off the front, records it, and
 * descends into what a wrapping protocol carries until a path, a file: URL or a protocol it does
 * not unwrap ends the branch. Nested parts add to the same two lists, without duplicates.
 */
#include "FfmpegUrl.h"

namespace {

bool isSchemeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void addUnique(QList<QByteArray> &list, const QByteArray &item) {
    if (!item.isEmpty() && !list.contains(item))
        list << item;
}

// The files and the protocols FFmpeg uses for a name.
struct Reach {
    QList<QByteArray> files;
    QList<QByteArray> protocols;
};

void collect(QByteArrayView name, Reach &reach, int depth);

void collectNested(QByteArrayView nested, Reach &reach, int depth) {
    // Bounded, so that a name nesting itself without end cannot recurse
    // without end.
    if (depth < 8)
        collect(nested, reach, depth + 1);
}

void collect(QByteArrayView name, Reach &reach, int depth) {
    const QByteArray scheme = FfmpegUrl::scheme(name);
    if (scheme.isEmpty()) {
        addUnique(reach.protocols, "file");
        addUnique(reach.files, name.toByteArray());
        return;
    }
    // The '+' is a scheme character, so crypto+file:/a arrives as the one scheme "crypto+file"; it
    // is recorded as crypto, and file:/a is then walked as a name of its own.
    const bool isCryptoOf = scheme.startsWith("crypto+");
    addUnique(reach.protocols, isCryptoOf ? QByteArray("crypto") : scheme);
    const QByteArrayView rest = name.sliced(scheme.size() + 1);
    if (scheme == "file") {
        addUnique(reach.files, rest.toByteArray());
        addUnique(reach.files, FfmpegUrl::percentDecoded(rest));
    } else if (scheme == "cache" || scheme == "async" || scheme == "crypto") {
        collectNested(rest, reach, depth);
    } else if (isCryptoOf) {
        collectNested(name.sliced(qsizetype(sizeof "crypto+") - 1), reach, depth);
    } else if (scheme == "concat") {
        // An empty part between two bars adds the protocol "file" but no path, since addUnique
        // drops empty items.
        for (const QByteArray &part : rest.toByteArray().split('|'))
            collectNested(part, reach, depth);
    } else if (scheme == "subfile") {
        // subfile,,start,N,end,M,,:URL
        if (const qsizetype at = name.indexOf(",,:"); at >= 0)
            collectNested(name.sliced(at + 3), reach, depth);
    }
}

Reach reachOf(QByteArrayView input) {
    Reach reach;
    collect(input, reach, 0);
    return reach;
}

} // namespace

QByteArray FfmpegUrl::scheme(QByteArrayView name) {
    // The comma is no scheme character, so the scan below would stop at it and take the name for a
    // path.
    if (name.startsWith("subfile,") && name.indexOf(':') > 0)
        return QByteArrayLiteral("subfile");
    qsizetype length = 0;
    while (length < name.size() && isSchemeChar(name[length]))
        ++length;
    if (length == 0 || length >= name.size() || name[length] != ':')
        return {};
    return name.first(length).toByteArray();
}

QByteArray FfmpegUrl::filePath(QByteArrayView name) {
    const QByteArray protocol = scheme(name);
    if (protocol.isEmpty())
        return name.toByteArray();
    if (protocol == "file")
        return name.sliced(qsizetype(sizeof "file:") - 1).toByteArray();
    return {};
}

QList<QByteArray> FfmpegUrl::localFiles(QByteArrayView input) {
    return reachOf(input).files;
}

QList<QByteArray> FfmpegUrl::protocols(QByteArrayView input) {
    return reachOf(input).protocols;
}

QByteArray FfmpegUrl::percentDecoded(QByteArrayView text) {
    QByteArray decoded;
    decoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only two hex digits make an escape: %41 gives 4 * 16 + 1 = 65, the letter A; any other
        // '%' is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            decoded += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

QString FfmpegUrl::fileName(QByteArrayView name) {
    // Without a slash lastIndexOf gives -1, so the slice starts at 0 and keeps the whole name.
    return QString::fromLocal8Bit(name.sliced(name.lastIndexOf('/') + 1));
}
