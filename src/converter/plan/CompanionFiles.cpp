/*
 * Decides whether an input may be read by one of the FFmpeg readers that open further files named
 * after it. refusal() looks the format up in a small table, checks the extension, then builds the
 * companion names and has FileReach judge each against the input's folder. The first name not
 * allowed ends the check with a message; an empty text means there is no objection.
 */
#include "CompanionFiles.h"

#include "FileKind.h"
#include "FileReach.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace CompanionFiles {

namespace {

struct Reader {
    QByteArrayView format;
    QString kind;      // what the file is, in words
    QString extension; // the one it is read under
};

const Reader *readerOf(QByteArrayView format) {
    static const QList<Reader> readers = {
        {"vobsub", u"a VobSub subtitle index"_s, u".idx"_s},
        {"mlv", u"a Magic Lantern video"_s, u".mlv"_s},
    };
    for (const Reader &reader : readers) {
        if (reader.format == format)
            return &reader;
    }
    // A format without an entry here is one that refusal() lets through unchecked, so a new reader
    // needs an entry and its names in companionsOf().
    return nullptr;
}

// The names FFmpeg opens beside the input, made as it makes them.
QList<QByteArray> companionsOf(QByteArrayView format, const QByteArray &path) {
    QList<QByteArray> names;
    // "film.idx" gives "film.sub". The size is checked because chopped() must not take off more
    // than there is.
    if (format == "vobsub" && path.size() >= 4)
        names << path.chopped(3) + "sub";
    if (format == "mlv" && path.size() > 2) {
        // "clip.mlv" gives "clip.m00" to "clip.m99", one-digit numbers filled up with a zero.
        for (int number = 0; number < 100; ++number)
            names << path.chopped(2) + QByteArray::number(number).rightJustified(2, '0');
    }
    return names;
}

QByteArray folderOf(const QByteArray &path) {
    const qsizetype slash = path.lastIndexOf('/');
    // "a.idx" gives ".", "/a.idx" gives "/" and "/x/a.idx" gives "/x".
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.first(slash);
}

} // namespace

bool opensCompanions(QByteArrayView format) {
    return readerOf(format) != nullptr;
}

QString refusal(QByteArrayView format, const QByteArray &path, const QString &fileName) {
    const Reader *reader = readerOf(format);
    if (!reader)
        return {};
    if (path.isEmpty() || !fileName.endsWith(reader->extension, Qt::CaseInsensitive))
        return u"%1 is %2, which opens other files beside it; such a file is converted only "
               u"under its own extension (%3)"_s.arg(fileName, reader->kind, reader->extension);
    const QByteArray realFolder = realPath(folderOf(path));
    for (const QByteArray &companion : companionsOf(format, path)) {
        const FileReach::Verdict verdict = FileReach::of(companion, realFolder);
        if (verdict == FileReach::Verdict::Allowed)
            continue;
        const QString name =
            QString::fromLocal8Bit(companion.sliced(companion.lastIndexOf('/') + 1));
        // One arg() call fills all the places in a single pass, so a "%2" within a file name stays
        // as it is.
        return u"%1 opens %2 beside it, which %3: it may only open files beside it or below "
               u"it"_s.arg(fileName, name,
                           verdict == FileReach::Verdict::Outside ? u"leads outside its folder"_s
                                                                  : u"is not a regular file"_s);
    }
    return {};
}

} // namespace CompanionFiles
