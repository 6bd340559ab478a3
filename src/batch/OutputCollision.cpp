/*
 * Reduces inputs and outputs to comparable paths, then walks the outputs once, looking each up
 * among the inputs and among the outputs seen before it. What it reports are the paths as given,
 * not the comparable ones. Both lists must match by position, since inputs.at(i) is read for
 * output i.
 */
#include "OutputCollision.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// The path in a form in which two names of one file compare equal as far as
// the file system can tell: through the links of the file or its folder.
QString comparablePath(const QString &path) {
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    // A file that does not exist yet has no canonical path, so only its folder is resolved: with
    // /a a link to /b, /a/x.mp4 becomes /b/x.mp4.
    const QFileInfo folder(info.absolutePath());
    if (folder.exists())
        return folder.canonicalFilePath() + u'/' + info.fileName();
    return QDir::cleanPath(info.absoluteFilePath());
}

} // namespace

QString OutputCollision::text() const {
    if (kind == Kind::SameOutput)
        return u"%1 and %2 would both be converted to %3."_s.arg(otherInput, input, output);
    return u"The output file of %1 would replace the input %2."_s.arg(input, otherInput);
}

QList<OutputCollision> findOutputCollisions(const QStringList &inputs, const QStringList &outputs) {
    QHash<QString, qsizetype> inputAt;
    for (qsizetype i = 0; i < inputs.size(); ++i)
        inputAt.insert(comparablePath(inputs.at(i)), i);

    QList<OutputCollision> found;
    QHash<QString, qsizetype> outputFrom;
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        const QString output = comparablePath(outputs.at(i));
        // The first index stays in the hash, so of three equal outputs the second and third are
        // both reported against the first.
        if (const auto earlier = outputFrom.constFind(output); earlier != outputFrom.cend())
            found.append({OutputCollision::Kind::SameOutput, inputs.at(i), inputs.at(*earlier),
                          outputs.at(i)});
        else
            outputFrom.insert(output, i);
        const auto replaced = inputAt.constFind(output);
        if (replaced != inputAt.cend() && inputs.size() > 1)
            found.append({OutputCollision::Kind::ReplacesInput, inputs.at(i), inputs.at(*replaced),
                          outputs.at(i)});
    }
    return found;
}
