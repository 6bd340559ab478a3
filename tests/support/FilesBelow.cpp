/*
 * Recurses through a folder tree, each level prefixing its subfolder's name to the paths returned
 * from below.
 */
#include "FilesBelow.h"

#include <QDir>
#include <QFileInfo>

QStringList filesBelow(const QString &folder) {
    QStringList found;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(
             QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        // isDir() follows links, so without the second test a link to a parent folder would
        // recurse endlessly.
        if (entry.isDir() && !entry.isSymLink()) {
            for (const QString &inner : filesBelow(entry.filePath()))
                found.append(entry.fileName() + u'/' + inner);
        } else {
            found.append(entry.fileName());
        }
    }
    found.sort();
    return found;
}
