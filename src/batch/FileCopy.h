#pragma once

#include "FileConversion.h"

#include <memory>

class FolderDescriptor;

// A library's file that is copied as it is into its folder (an album's
// cover, say), written as a conversion writes its output: into a hidden
// file created in the destination's open folder, flushed to disk, then
// renamed onto the destination's name, so that the destination is always a
// complete file or absent. A link at the destination is replaced itself,
// never written through. The source is read only when it is a regular file
// itself, not a link. It is done at once, within start().
class FileCopy : public FileConversion {
    Q_OBJECT
public:
    // `folder`: the destination's folder, open. `openSource`: the source
    // opened already (a library's file, found through its folder), which
    // is read instead of the name while it is open; -1 for none.
    FileCopy(const QString &source, int openSource, std::unique_ptr<FolderDescriptor> folder,
             const QString &destination, QObject *parent = nullptr);
    ~FileCopy() override;

    void start() override;
    void cancel() override {}

private:
    // Why the copy failed, or an empty text.
    QString copy() const;
    QString copyInto(int source, int target) const;

    QString m_source;
    int m_openSource;
    std::unique_ptr<FolderDescriptor> m_folder;
    QString m_destination;
};
