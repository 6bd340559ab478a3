/*
 * Works out where profile files are kept, from the program's own place or from the environment;
 * the shipped folder must exist to be returned, the user's need not.
 */
#include "ProfileFolders.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const QString profilesBelowShare = u"share/trellin-media-converter/profiles"_s;

} // namespace

QString shippedProfileFolder(const QString &applicationFolder) {
    const QDir program(applicationFolder);
    // The nearer folder wins when both exist: "/opt/x/bin" tries "/opt/x/share" first, then
    // "/opt/share".
    for (const QString &up : {u"../"_s, u"../../"_s}) {
        const QString folder = QDir::cleanPath(program.filePath(up + profilesBelowShare));
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return {};
}

QString userProfileFolder() {
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // The XDG rules ignore a relative path.
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome))
        dataHome = QDir::homePath() + u"/.local/share"_s;
    return QDir::cleanPath(dataHome + u"/trellin-media-converter/profiles"_s);
}
