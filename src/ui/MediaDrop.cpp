/*
 * Decides what a drop would do from its MIME data. classify() first looks for a single local
 * folder over the output folder box and hands the rest to classifyFiles(), which tests the URLs
 * one by one and gives up at the first that does not fit. A file is tested by its extension first,
 * and by its MIME type only if that fails. The answer is a MediaDrop value; a default-constructed
 * one means refused.
 */
#include "MediaDrop.h"

#include <QFileInfo>
#include <QMimeData>
#include <QMimeDatabase>
#include <QStringList>
#include <QUrl>

namespace {

// Extensions of the input chooser's filters, for files the MIME database
// does not know.
bool hasInputFilterExtension(const QFileInfo &file) {
    static const QStringList extensions{QStringLiteral("flv"), QStringLiteral("mpg"),
                                        QStringLiteral("avi"), QStringLiteral("mpeg"),
                                        QStringLiteral("mov"), QStringLiteral("wav"),
                                        QStringLiteral("mp3"), QStringLiteral("webm")};
    // suffix() is the text after the last dot: "clip.old.FLV" gives "FLV", which matches "flv".
    return extensions.contains(file.suffix(), Qt::CaseInsensitive);
}

bool isMediaType(const QMimeType &type) {
    static const QStringList containers{QStringLiteral("application/ogg"),
                                        QStringLiteral("application/vnd.rn-realmedia"),
                                        QStringLiteral("application/x-matroska"),
                                        QStringLiteral("application/mxf"),
                                        QStringLiteral("application/x-shockwave-flash"),
                                        QStringLiteral("application/vnd.ms-asf")};
    const QString name = type.name();
    if (name.startsWith(QStringLiteral("video/")) || name.startsWith(QStringLiteral("audio/")) ||
        containers.contains(name))
        return true;
    // A type named otherwise may still inherit from a video or audio type.
    const QStringList parents = type.allAncestors();
    for (const QString &parent : parents) {
        if (parent.startsWith(QStringLiteral("video/")) ||
            parent.startsWith(QStringLiteral("audio/")))
            return true;
    }
    return false;
}

} // namespace

MediaDrop::MediaDrop(Kind kind, const QStringList &paths) : m_kind(kind), m_paths(paths) {}

bool MediaDrop::isMediaFile(const QString &path) {
    const QFileInfo file(path);
    // This comes before the test of the name, so that a folder called "trip.avi" is not taken for
    // a media file.
    if (!file.isFile() || !file.isReadable())
        return false;
    if (hasInputFilterExtension(file))
        return true;
    return isMediaType(QMimeDatabase().mimeTypeForFile(file));
}

MediaDrop MediaDrop::classify(const QMimeData *mime, bool overOutputFolderBox) {
    if (!mime || !mime->hasUrls())
        return {};
    const QList<QUrl> urls = mime->urls();
    // A single file over the box, or several folders, falls through and is treated as input.
    if (urls.size() == 1 && urls.constFirst().isLocalFile() && overOutputFolderBox) {
        const QFileInfo file(urls.constFirst().toLocalFile());
        if (file.isDir())
            return MediaDrop(Kind::OutputFolder, {file.absoluteFilePath()});
    }
    return classifyFiles(urls);
}

// Every address must be a local media file or folder, or nothing is taken.
MediaDrop MediaDrop::classifyFiles(const QList<QUrl> &urls) {
    QStringList paths;
    for (const QUrl &url : urls) {
        const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
        // A URL that is not local has an empty path here. One misfit refuses the whole drop: two
        // videos and a text file give no paths at all.
        if (path.isEmpty() || !(QFileInfo(path).isDir() || isMediaFile(path)))
            return {};
        paths.append(QFileInfo(path).absoluteFilePath());
    }
    // An empty list of URLs passes the loop untested and would otherwise be accepted with nothing
    // in it.
    if (paths.isEmpty())
        return {};
    return MediaDrop(Kind::InputFiles, paths);
}
