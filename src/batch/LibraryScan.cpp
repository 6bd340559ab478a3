/*
 * Turns a list of roots into the files to convert or copy, each with its place in the output tree.
 * scan() sorts out the roots, searchRoot() opens one, searchFolder() descends through open
 * descriptors and addFile() decides about each entry that is not a folder. Two forms of every name
 * travel down together: the raw bytes, which open files, and the shown text, which makes up input
 * paths and output folders. The output folder is identified once, in the constructor, and compared
 * with each folder met on the way.
 */
#include "LibraryScan.h"

#include "FileKind.h"

#include "FolderListing.h"
#include "MediaExtensions.h"
#include "NameText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString subfolder(const QString &folder, const QString &name) {
    return folder.isEmpty() ? name : folder + u'/' + name;
}

// Follows links, so a link to the output folder yields the status of the folder itself. Any
// failure gives no value.
std::optional<struct stat> statusOf(const QString &path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

QByteArray joined(const QByteArray &below, const QByteArray &name) {
    return below.isEmpty() ? name : below + '/' + name;
}

// Where a link to a file leads, as seen from the root.
struct LinkTarget {
    enum class Kind { NoFile, Inside, Outside };
    Kind kind = Kind::NoFile;
    QByteArray below; // inside: the target's names below the root
};

// Both paths are compared with their links resolved. A dangling link, or one to a folder or a
// device, counts as NoFile.
LinkTarget targetOf(const QByteArray &link, const QByteArray &rootRealPath) {
    const QByteArray target = realPath(link);
    struct stat status {};
    if (target.isEmpty() || ::stat(target.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    // The closing slash keeps a sibling out: with the root /srv/Music, a target in /srv/Music2
    // must not pass as inside. The root "/" has its slash already.
    const QByteArray inside =
        rootRealPath.endsWith('/') ? rootRealPath : QByteArray(rootRealPath).append('/');
    if (!target.startsWith(inside))
        return {LinkTarget::Kind::Outside, {}};
    return {LinkTarget::Kind::Inside, target.sliced(inside.size())};
}

} // namespace

// The library's folder as the search opened it.
struct LibraryScan::Root {
    // Shared because the ScannedFile of each readable file is made from it, to open that file
    // after the search.
    std::shared_ptr<const FolderDescriptor> folder;
    QByteArray path;     // as given, to follow a link by its path
    QByteArray realPath; // with its links resolved, to tell where a link leads
    QString shown;       // as given, for the reasons
};

// A folder on the way down, open while its entries are searched.
struct LibraryScan::Place {
    // Borrowed from the root's folder or from the calling searchFolder(), which keeps it open
    // until the search below has returned.
    int descriptor = -1;
    QByteArray below; // the names from the root to it, joined by '/'; empty for the root
    QString shown;    // its path as the inputs name it, ending with '/'
    QString outputFolder;
    bool isText = true; // every name on its way is valid UTF-8
};

LibraryScan::LibraryScan(const QString &outputFolder, const QStringList &copyPatterns)
    : m_outputFolderStatus(statusOf(outputFolder)) {
    // The wildcard must match the whole name: "*.jpg" takes "Cover.JPG" but not "cover.jpg.bak".
    for (const QString &pattern : copyPatterns)
        m_copyPatterns.append(QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive));
}

Library LibraryScan::scan(const QStringList &roots) const {
    Library library;
    // Counted before the loop, since the first folder must already know whether it needs its own
    // name on top.
    const bool severalFolders =
        std::count_if(roots.cbegin(), roots.cend(),
                      [](const QString &root) { return QFileInfo(root).isDir(); }) > 1;
    for (const QString &root : roots) {
        const QFileInfo info(root);
        if (!info.isDir()) {
            LibraryFile file;
            file.path = root;
            library.files.append(file);
            continue;
        }
        ++library.folderCount;
        // Refuses only this root; the other roots are still searched, so that one run reports
        // every problem of this kind.
        if (const std::optional<struct stat> status = statusOf(root);
            status && isOutputFolder(*status)) {
            library.refusals.append(
                u"The folder %1 is the output folder; its converted files would be read as "
                u"inputs. Choose another output folder."_s.arg(root));
            continue;
        }
        // Made absolute and cleaned first, so that "." or "Music/" still gives a real folder name.
        const QString name = QDir(QDir::cleanPath(info.absoluteFilePath())).dirName();
        searchRoot(root, severalFolders ? name : QString(), library);
    }
    // A file with a refusal still counts here, unlike one with a skip reason.
    library.convertCount = int(
        std::count_if(library.files.cbegin(), library.files.cend(), [](const LibraryFile &file) {
            return !file.copy && file.skipReason.isEmpty();
        }));
    return library;
}

void LibraryScan::searchRoot(const QString &root, const QString &outputFolder,
                             Library &library) const {
    Root opened;
    opened.path = QFile::encodeName(root);
    opened.folder = std::make_shared<const FolderDescriptor>(opened.path);
    opened.realPath = realPath(opened.path);
    opened.shown = QDir::cleanPath(root);
    if (opened.folder->error() != 0 || opened.realPath.isEmpty())
        return;
    const QString shown = root.endsWith(u'/') ? root : root + u'/';
    // The search starts with no names below the root and with an output folder that is empty
    // unless several folders were given.
    searchFolder(opened, {opened.folder->descriptor(), {}, shown, outputFolder}, library);
}

void LibraryScan::searchFolder(const Root &root, const Place &place, Library &library) const {
    QList<FolderEntry> folders;
    for (const FolderEntry &entry : FolderListing::entries(place.descriptor)) {
        if (entry.name.startsWith('.'))
            continue;
        if (S_ISDIR(entry.status.st_mode))
            folders.append(entry);
        else
            addFile(root, place, entry.name, entry.status, library);
    }
    // After the files, as a file manager lists them.
    for (const FolderEntry &entry : std::as_const(folders)) {
        // Leaving the output folder out here keeps earlier results from being read as new inputs.
        if (isOutputFolder(entry.status))
            continue;
        // Must outlive the recursive call, as the Place passed down holds only the number. One
        // descriptor thus stays open for each level of depth.
        const OwnedDescriptor folder(FolderListing::openFolder(place.descriptor, entry.name));
        // A folder that cannot be opened is passed over, and the search goes on with its siblings.
        if (folder.get() < 0)
            continue;
        const QString name = NameText::shown(entry.name);
        // Once a name on the way is not valid UTF-8, isText stays false for everything deeper.
        searchFolder(root,
                     {folder.get(), joined(place.below, entry.name), place.shown + name + u'/',
                      subfolder(place.outputFolder, name),
                      place.isText && NameText::isText(entry.name)},
                     library);
    }
}

// A regular file, or a link to one, whose name makes it media or a copy.
void LibraryScan::addFile(const Root &root, const Place &place, const QByteArray &name,
                          const struct stat &status, Library &library) const {
    const QString shown = NameText::shown(name);
    // Media wins over the copy patterns: a media file that matches one is still converted.
    const bool media = MediaExtensions::matches(shown);
    if (!media && !isCopied(shown))
        return;
    QByteArray below = joined(place.below, name);
    bool outside = false;
    if (S_ISLNK(status.st_mode)) {
        const LinkTarget target = targetOf(root.path + '/' + below, root.realPath);
        if (target.kind == LinkTarget::Kind::NoFile)
            return;
        outside = target.kind == LinkTarget::Kind::Outside;
        // The link's target is what gets opened, while path and output folder stay those of the
        // link. With A/x.flac leading to B/y.flac, the source is B/y.flac and the output goes to
        // A. For an outside target this is empty and goes unused.
        below = target.below;
    } else if (!S_ISREG(status.st_mode)) {
        return;
    }
    LibraryFile file;
    file.path = place.shown + shown;
    file.outputSubfolder = place.outputFolder;
    file.copy = !media;
    // Only a file with neither a refusal nor a skip reason gets a source. The name checks come
    // first, so a link that leads outside and has an invalid name is refused rather than skipped.
    if (!place.isText)
        file.refusal = u"A folder on its way has a name that is not valid UTF-8; rename the "
                       u"folder to convert it"_s;
    else if (!NameText::isText(name))
        file.refusal = u"Its name is not valid UTF-8; rename it to convert it"_s;
    else if (outside)
        file.skipReason = u"a link to a file outside %1"_s.arg(root.shown);
    else
        file.source = ScannedFile(root.folder, below);
    library.files.append(file);
}

bool LibraryScan::isCopied(const QString &fileName) const {
    return std::any_of(m_copyPatterns.cbegin(), m_copyPatterns.cend(),
                       [&fileName](const QRegularExpression &pattern) {
                           return pattern.match(fileName).hasMatch();
                       });
}

// Device and inode together identify a folder under any path. If the output folder did not exist
// when the scan object was made, nothing matches.
bool LibraryScan::isOutputFolder(const struct stat &folder) const {
    return m_outputFolderStatus && m_outputFolderStatus->st_dev == folder.st_dev &&
           m_outputFolderStatus->st_ino == folder.st_ino;
}
