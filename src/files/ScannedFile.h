#pragma once

#include "FolderDescriptor.h"
#include "OwnedDescriptor.h"

#include <QByteArray>
#include <QString>

#include <memory>

// A file that a search found below a folder it holds open, to be opened
// again later at the same place: through the folder's descriptor, one name
// at a time and never through a link. A folder on the way that was
// replaced by a link since, or a link in the file's own place, is refused,
// so that what is read lies where the search found it, inside the folder.
class ScannedFile {
public:
    ScannedFile() = default;
    // `below`: the names from the folder to the file, joined by '/'.
    ScannedFile(std::shared_ptr<const FolderDescriptor> folder, const QByteArray &below);

    bool isSet() const { return m_folder != nullptr; }

    // Opens it for reading, closed on exec; no descriptor when it cannot
    // be, and then `problem` says why, in words that follow the file's name.
    OwnedDescriptor open(QString &problem) const;

private:
    std::shared_ptr<const FolderDescriptor> m_folder;
    QByteArray m_below;
};
