/*
 * Sorts each name on its own into a path or a note, so one bad name does not hold back the others.
 */
#include "StartFiles.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

StartFiles chooseStartFiles(const QStringList &files) {
    StartFiles start;
    for (const QString &name : files) {
        const QFileInfo file(name);
        if (!file.exists())
            start.notes.append(u"cannot load \"%1\": no such file"_s.arg(name));
        else if (!file.isFile())
            start.notes.append(u"cannot load \"%1\": not a file"_s.arg(name));
        else
            start.paths.append(file.absoluteFilePath());
    }
    return start;
}
