/*
 * Builds the one-line texts for a batch from counts, paths and titles; the functions keep no state
 * and do not depend on each other.
 */
#include "BatchTexts.h"

#include "CountText.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace BatchTexts {

QString inputSummary(const QStringList &paths) {
    QStringList titles;
    titles.reserve(paths.size());
    for (const QString &path : paths)
        titles.append(QFileInfo(path).fileName());
    // The names are joined on after arg() has filled in the count, so a file called "50%1.mp4"
    // keeps its "%1".
    return u"%1 files: "_s.arg(paths.size()) + titles.join(u", "_s);
}

QString librarySummary(qsizetype folderCount, qsizetype fileCount) {
    return countedNoun(folderCount, u"folder"_s, u"folders"_s) + u", "_s +
           countedNoun(fileCount, u"file"_s, u"files"_s);
}

QString noMediaFiles() {
    return u"No media files found"_s;
}

QString loaded(qsizetype count) {
    return u"Loaded %1 files"_s.arg(count);
}

QString converting(const QString &fileTitle, qsizetype place, qsizetype count) {
    // arg() binds before +, so it fills the markers of the literal alone and leaves a "%1" in the
    // title as it is.
    return u"Converting "_s + fileTitle + u" (%1 of %2)"_s.arg(place).arg(count);
}

QString done(qsizetype converted, qsizetype failed, qsizetype skipped) {
    // Zero counts of failed and skipped files are left out: 3, 0 and 2 give "Done: 3 converted, 2
    // skipped".
    if (failed == 0 && skipped == 0)
        return u"Done"_s;
    QString text = u"Done: %1 converted"_s.arg(converted);
    if (failed > 0)
        text += u", %1 failed"_s.arg(failed);
    if (skipped > 0)
        text += u", %1 skipped"_s.arg(skipped);
    return text;
}

QString cancelled(qsizetype converted, qsizetype count) {
    return u"Conversion cancelled: %1 of %2 converted"_s.arg(converted).arg(count);
}

} // namespace BatchTexts
