#pragma once

#include <QString>

class QMimeData;

// What a drop onto the window would do. Only one local media file (anywhere)
// or one local folder (onto the output folder box) is taken; anything else
// is refused.
class MediaDrop {
public:
    enum class Kind { Refused, InputFile, OutputFolder };

    static MediaDrop classify(const QMimeData *mime, bool overOutputFolderBox);
    // A regular file whose name or content says audio or video.
    static bool isMediaFile(const QString &path);

    Kind kind() const { return m_kind; }
    QString path() const { return m_path; }
    bool isAccepted() const { return m_kind != Kind::Refused; }

private:
    MediaDrop() = default;
    MediaDrop(Kind kind, const QString &path);

    Kind m_kind = Kind::Refused;
    QString m_path;
};
