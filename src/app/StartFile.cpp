/*
 * Examines only the first name, which becomes either an absolute path or a note.
 */
#include "StartFile.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

StartFile chooseStartFile(const QStringList &files) {
    StartFile start;
    if (files.isEmpty())
        return start;
    const QString &first = files.constFirst();
    if (files.size() > 1) {
        // One arg() call fills in both values, so a file name containing "%2" stays intact. Three
        // names give "2 more left out".
        start.notes.append(
            u"only one file is converted at a time: loading \"%1\" (%2 more left out)"_s.arg(
                first, QString::number(files.size() - 1)));
    }
    const QFileInfo file(first);
    if (!file.exists())
        start.notes.append(u"cannot load \"%1\": no such file"_s.arg(first));
    else if (!file.isFile())
        start.notes.append(u"cannot load \"%1\": not a file"_s.arg(first));
    else
        start.path = file.absoluteFilePath();
    return start;
}
