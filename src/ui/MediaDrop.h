#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QMimeData;
class QUrl;

// What a drop onto the window would do. Local media files and folders
// (anywhere, folders as a library to search) or one local folder (onto the
// output folder box) are taken; anything else, and any mixture with
// something else, is refused.
class MediaDrop {
public:
    enum class Kind { Refused, InputFiles, OutputFolder };

    static MediaDrop classify(const QMimeData *mime, bool overOutputFolderBox);
    // A regular file whose name or content says audio or video.
    static bool isMediaFile(const QString &path);

    Kind kind() const { return m_kind; }
    // The absolute paths of the dropped files and folders, or of the one
    // output folder.
    QStringList paths() const { return m_paths; }
    bool isAccepted() const { return m_kind != Kind::Refused; }

private:
    MediaDrop() = default;
    MediaDrop(Kind kind, const QStringList &paths);
    static MediaDrop classifyFiles(const QList<QUrl> &urls);

    Kind m_kind = Kind::Refused;
    QStringList m_paths;
};
