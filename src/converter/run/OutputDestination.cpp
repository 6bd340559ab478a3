/*
 * Works out where the output goes and whether it can be written there, before any conversion. The
 * name is split into folder and file name, the folder is opened, and the file is then looked up
 * through that open folder, not by its path again. The first obstacle ends the check and leaves a
 * message with an exit status: refuse is for outputs the caller should not have asked for, fail
 * for errors the system gave.
 */
#include "OutputDestination.h"

#include "ConverterContract.h"
#include "FileKind.h"
#include "FolderWalk.h"
#include "MultiFileOutput.h"
#include "plan/FfmpegUrl.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

using namespace Qt::StringLiterals;

namespace {

// The root "/" stays as it is; "out//" becomes "out".
QByteArray withoutTrailingSlashes(QByteArray path) {
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

} // namespace

OutputDestination OutputDestination::check(const QByteArray &given, const QString &forcedFormat,
                                           const QByteArray &tree) {
    OutputDestination destination;
    destination.m_given = given;
    const QByteArray target = FfmpegUrl::filePath(given);
    if (target.isEmpty())
        return destination.refuse(u"the output must be a file, not a URL"_s);
    if (MultiFileOutput::isMultiFile(target, forcedFormat))
        return destination.refuse(
            u"outputs of several files (image sequences, HLS, DASH, segments) are not supported"_s);
    // A name that ends in a slash leaves no file name to split off, so it gets the system's error
    // for a folder.
    if (target.endsWith('/'))
        return destination.fail(EISDIR);
    const qsizetype slash = target.lastIndexOf('/');
    // "clip.mp4" gives the folder "." and "/clip.mp4" gives "/"; cutting at the slash alone would
    // leave an empty path for the second.
    destination.m_folderPath = slash < 0    ? QByteArrayLiteral(".")
                               : slash == 0 ? QByteArrayLiteral("/")
                                            : target.first(slash);
    destination.m_name = target.sliced(slash + 1);
    destination.openFolder(tree);
    // inspect reads through m_folder, which openFolder sets only when it succeeds.
    if (destination.isValid())
        destination.inspect();
    return destination;
}

// The tree's folder is taken by its path, and the rest of the folder's path
// is walked from it (FolderWalk): the caller made those folders and checked
// them, and nothing may put a link in their place since.
void OutputDestination::openFolder(const QByteArray &tree) {
    if (tree.isEmpty()) {
        auto folder = std::make_shared<FolderDescriptor>(m_folderPath);
        if (const int error = folder->error())
            fail(error);
        else
            m_folder = std::move(folder);
        return;
    }
    const QByteArray root = withoutTrailingSlashes(tree);
    const QByteArray folder = withoutTrailingSlashes(m_folderPath);
    // The slash at the end keeps "/out2/a" from passing as inside "/out". With the root "/" it is
    // there already, and a second one would match nothing. From "/out/a/b" the walk gets "a/b".
    const QByteArray lead = root.endsWith('/') ? root : root + '/';
    if (folder != root && !folder.startsWith(lead)) {
        refuse(u"it is not inside the output folder \"%1\""_s.arg(QString::fromLocal8Bit(tree)));
        return;
    }
    FolderWalk walk =
        FolderWalk::to(root, folder == root ? QByteArray() : folder.sliced(lead.size()), false);
    if (!walk.folder) {
        m_error = "Cannot write to \"" + m_given + "\": " + walk.problem;
        // The same split as between fail and refuse: a walk stopped by a system error counts as
        // not converted, any other problem as wrong usage.
        m_errorStatus =
            walk.error ? ConverterContract::notConverted : ConverterContract::usageError;
        return;
    }
    m_folder = std::move(walk.folder);
}

void OutputDestination::inspect() {
    struct stat own {};
    if (!m_folder->lookUp(m_name, own)) {
        // Nothing there yet; any other answer (a name too long) fails now,
        // as the system would fail it later.
        if (errno != ENOENT)
            fail(errno);
        return;
    }
    // Without flags fstatat follows links, so m_status describes the file a link leads to. The
    // entry itself was found just before, which is why ENOENT here means a link with nothing
    // behind it.
    if (::fstatat(m_folder->descriptor(), m_name.constData(), &m_status, 0) != 0) {
        if (errno == ENOENT)
            refuse(u"it is a link to a file that does not exist"_s);
        else
            fail(errno);
        return;
    }
    m_exists = true;
    if (const QString kind = specialFileKind(m_status.st_mode); !kind.isEmpty())
        refuse(u"it is %1, not a regular file"_s.arg(kind));
}

OutputDestination &OutputDestination::refuse(const QString &reason) {
    m_error = "Cannot write to \"" + m_given + "\": " + reason.toUtf8();
    m_errorStatus = ConverterContract::usageError;
    return *this;
}

OutputDestination &OutputDestination::fail(int error) {
    m_error = "Cannot write to \"" + m_given + "\": " + std::strerror(error);
    m_errorStatus = ConverterContract::notConverted;
    return *this;
}
