#include "LibraryScan.h"

#include "MediaExtensions.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The same folder gives the same key under any of its names, also before it
// exists.
QString folderKey(const QString &folder) {
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString subfolder(const QString &folder, const QString &name) {
    return folder.isEmpty() ? name : folder + u'/' + name;
}

} // namespace

LibraryScan::LibraryScan(const QString &outputFolder, const QStringList &copyPatterns)
    : m_outputFolderKey(folderKey(outputFolder)) {
    for (const QString &pattern : copyPatterns)
        m_copyPatterns.append(QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive));
}

Library LibraryScan::scan(const QStringList &roots) const {
    Library library;
    const bool severalFolders =
        std::count_if(roots.cbegin(), roots.cend(),
                      [](const QString &root) { return QFileInfo(root).isDir(); }) > 1;
    for (const QString &root : roots) {
        const QFileInfo info(root);
        if (!info.isDir()) {
            library.files.append({root, QString(), false});
            continue;
        }
        ++library.folderCount;
        if (folderKey(root) == m_outputFolderKey) {
            library.refusals.append(
                u"The folder %1 is the output folder; its converted files would be read as "
                u"inputs. Choose another output folder."_s.arg(root));
            continue;
        }
        const QString name = QDir(QDir::cleanPath(info.absoluteFilePath())).dirName();
        searchFolder(root, severalFolders ? name : QString(), library);
    }
    library.convertCount = int(std::count_if(library.files.cbegin(), library.files.cend(),
                                             [](const LibraryFile &file) { return !file.copy; }));
    return library;
}

void LibraryScan::searchFolder(const QString &folder, const QString &outputSubfolder,
                               Library &library) const {
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsLast);
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        const QString path = prefix + name;
        if (entry.isDir()) {
            if (!entry.isSymLink() && folderKey(path) != m_outputFolderKey)
                searchFolder(path, subfolder(outputSubfolder, name), library);
        } else if (MediaExtensions::matches(name)) {
            library.files.append({path, outputSubfolder, false});
        } else if (isCopied(name)) {
            library.files.append({path, outputSubfolder, true});
        }
    }
}

bool LibraryScan::isCopied(const QString &fileName) const {
    return std::any_of(m_copyPatterns.cbegin(), m_copyPatterns.cend(),
                       [&fileName](const QRegularExpression &pattern) {
                           return pattern.match(fileName).hasMatch();
                       });
}
