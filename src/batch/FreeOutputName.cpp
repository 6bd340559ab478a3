/*
 * Finds an unused numbered name beside an existing path by trying 2, 3 and so on until neither the
 * disk nor the caller's set holds it.
 */
#include "FreeOutputName.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

QString freeOutputName(const QString &path, const QSet<QString> &taken) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // A leading dot starts no extension: ".cover" gives ".cover (2)", while "a.tar.gz" gives
    // "a.tar (2).gz".
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QString folder = path.left(path.size() - name.size());
    for (int number = 2;; ++number) {
        // Joined, not arg(): a name may hold "%1" itself.
        const QString candidate =
            folder + base + u" ("_s + QString::number(number) + u')' + extension;
        const QFileInfo candidateInfo(candidate);
        // exists() follows links, so a dangling link is caught only by isSymLink().
        const bool used = candidateInfo.exists() || candidateInfo.isSymLink() ||
                          taken.contains(QDir::cleanPath(candidate));
        if (!used)
            return candidate;
    }
}
