#include "ScannedFile.h"

#include "FileKind.h"

#include <QList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QString reasonFor(int error) {
    switch (error) {
    case ENOENT:
        return u"No such file"_s;
    // O_NOFOLLOW met a link: in the file's place (ELOOP), or in the place
    // of a folder on its way (ENOTDIR, as a link is no folder).
    case ELOOP:
    case ENOTDIR:
        return u"Since its folder was searched, a link or another file has taken the place of "
               u"the file or of a folder on its way; it is not read"_s;
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

} // namespace

ScannedFile::ScannedFile(std::shared_ptr<const FolderDescriptor> folder, const QByteArray &below)
    : m_folder(std::move(folder)), m_below(below) {}

OwnedDescriptor ScannedFile::open(QString &problem) const {
    const QList<QByteArray> names = m_below.split('/');
    OwnedDescriptor folder;
    int at = m_folder->descriptor();
    for (qsizetype i = 0; i + 1 < names.size(); ++i) {
        folder.reset(
            ::openat(at, names.at(i).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (folder.get() < 0) {
            problem = reasonFor(errno);
            return OwnedDescriptor();
        }
        at = folder.get();
    }
    // Without waiting for a writer, should a named pipe have taken its place.
    OwnedDescriptor file(::openat(at, names.constLast().constData(),
                                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (file.get() < 0 || ::fstat(file.get(), &opened) != 0) {
        problem = reasonFor(errno);
        return OwnedDescriptor();
    }
    if (!S_ISREG(opened.st_mode)) {
        problem = u"Is %1, not a file"_s.arg(specialFileKind(opened.st_mode));
        return OwnedDescriptor();
    }
    return file;
}
