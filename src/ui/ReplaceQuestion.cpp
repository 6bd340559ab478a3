/*
 * Words the question about existing output files and supplies its buttons. `batch` picks the form
 * of the text and the buttons, while the number of names decides between singular and plural.
 * buttonCaptions() and answers() branch alike, which keeps their indexes matched.
 */
#include "ReplaceQuestion.h"

using namespace Qt::StringLiterals;

namespace {
// More names than this make the box taller than a screen.
constexpr qsizetype listedNames = 10;
} // namespace

QString ReplaceQuestion::title() const {
    return fileNames.size() == 1 ? u"File Already Exists"_s : u"Files Already Exist"_s;
}

QString ReplaceQuestion::text() const {
    if (!batch)
        return u"%1 already exists in %2. Replace it?"_s.arg(fileNames.value(0), folderName);
    QStringList lines = fileNames.mid(0, listedNames);
    // With 13 names, ten are listed, followed by "and 3 more".
    if (fileNames.size() > listedNames)
        lines.append(u"and %1 more"_s.arg(fileNames.size() - listedNames));
    const QString which = fileNames.size() == 1
                              ? u"This output file already exists"_s
                              : u"These %1 output files already exist"_s.arg(fileNames.size());
    return u"%1 in %2:\n\n%3\n\nReplace them?"_s.arg(which, folderName, lines.join(u'\n'));
}

QStringList ReplaceQuestion::buttonCaptions() const {
    if (!batch)
        return {u"Replace"_s, u"Keep both"_s, u"Cancel"_s};
    return {u"Replace all"_s, u"Keep both"_s, u"Skip them"_s, u"Cancel"_s};
}

QList<ReplaceAnswer> ReplaceQuestion::answers() const {
    if (!batch)
        return {ReplaceAnswer::Replace, ReplaceAnswer::KeepBoth, ReplaceAnswer::Cancel};
    // Skip stands third, as its caption does; a change here needs the same change in
    // buttonCaptions().
    return {ReplaceAnswer::Replace, ReplaceAnswer::KeepBoth, ReplaceAnswer::Skip,
            ReplaceAnswer::Cancel};
}
