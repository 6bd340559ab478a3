/*
 * Walks a playlist and those nested in it depth first, keeping the first reason to refuse. Each
 * entry is judged by its written name, then by where it leads on disk, and only then are its first
 * bytes read to see whether the walk must go down into it. One Walk serves the whole descent, so
 * all levels share the entry budget, the refusal and the outermost playlist's folder.
 */
#include "PlaylistReach.h"

#include "FfmpegUrl.h"
#include "FileKind.h"
#include "FileReach.h"
#include "PlaylistText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace PlaylistReach {

namespace {

// Up to `limit` bytes of a regular file; a FIFO or a device is not read.
QByteArray beginning(const QByteArray &path, qsizetype limit) {
    // O_NONBLOCK keeps the open from waiting for a writer on a FIFO. The type is then asked of the
    // open descriptor, so the file checked is the file read.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return {};
    QByteArray text;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        text.resize(limit);
        qsizetype done = 0;
        // A read may return less than asked, so it repeats; an error counts as 0 and ends the loop
        // as the end of the file does.
        for (ssize_t n = 1; n > 0 && done < limit; done += n)
            n = std::max<ssize_t>(::read(fd, text.data() + done, size_t(limit - done)), 0);
        text.truncate(done);
    }
    ::close(fd);
    return text;
}

// Compares whole steps: "a/../b" has one, "a..b" does not.
bool hasParentStep(const QByteArray &name) {
    return name.split('/').contains("..");
}

// Checks the decoded name too, since "%2e%2e/x" shows its ".." only then.
bool staysInside(const QByteArray &entry) {
    const QByteArray decoded = FfmpegUrl::percentDecoded(entry);
    return FfmpegUrl::scheme(entry).isEmpty() && !entry.startsWith('/') &&
           !decoded.startsWith('/') && !hasParentStep(entry) && !hasParentStep(decoded);
}

// "list.m3u8" gives ".", "/list.m3u8" gives "/", and "/a/list.m3u8" gives "/a".
QByteArray folderOf(const QByteArray &path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.first(slash);
}

struct Walk {
    QString shown;
    QByteArray realFolder; // the playlist's folder, its links resolved
    QString refusal;
    qsizetype entriesLeft = entryLimit;

    void refuse(const QString &why) {
        if (refusal.isEmpty())
            refusal = why;
    }

    // Where the entry of the playlist at `path` leads, links followed, as
    // FFmpeg may open it: as written and with its %XX escapes decoded.
    bool reachesOnlyFilesInside(const QByteArray &path, const QByteArray &entry) {
        for (const QByteArray &name : {entry, FfmpegUrl::percentDecoded(entry)}) {
            const FileReach::Verdict verdict =
                FileReach::of(folderOf(path) + '/' + name, realFolder);
            if (verdict == FileReach::Verdict::Allowed)
                continue;
            refuse(u"%1 points to %2, which %3: a playlist may only point to files beside it or "
                   u"below it"_s.arg(shown, QString::fromLocal8Bit(entry),
                                     verdict == FileReach::Verdict::Outside
                                         ? u"leads outside its folder"_s
                                         : u"is not a regular file"_s));
            return false;
        }
        return true;
    }

    void check(const QByteArray &path, PlaylistText::Kind kind, int depth) {
        // The one byte past the limit tells a file that is too large from one that just fits.
        const QByteArray text = beginning(path, sizeLimit + 1);
        const QList<QByteArray> entries = PlaylistText::entries(kind, text);
        entriesLeft -= entries.size();
        if (text.size() > sizeLimit || depth > depthLimit || entriesLeft < 0) {
            refuse(u"%1 is too large or nested too deeply to check where it points"_s.arg(shown));
            return;
        }
        for (const QByteArray &entry : entries) {
            if (!staysInside(entry)) {
                refuse(u"%1 points to %2, outside its folder: a playlist may only point to "
                       "files beside it or below it"_s.arg(shown, QString::fromLocal8Bit(entry)));
                return;
            }
            if (!reachesOnlyFilesInside(path, entry))
                return;
            const QByteArray file = folderOf(path) + '/' + entry;
            // 32 bytes are enough for kindOf(), whose longest signature has 20.
            const PlaylistText::Kind inner = PlaylistText::kindOf(beginning(file, 32));
            // A playlist that points back to itself ends here too: its depth grows until it passes
            // depthLimit.
            if (inner != PlaylistText::Kind::None)
                check(file, inner, depth + 1);
            if (!refusal.isEmpty())
                return;
        }
    }
};

} // namespace

QString refusal(const QByteArray &path, PlaylistText::Kind kind, const QString &shown) {
    Walk walk{shown, realPath(folderOf(path)), {}};
    walk.check(path, kind, 0);
    return walk.refusal;
}

} // namespace PlaylistReach
