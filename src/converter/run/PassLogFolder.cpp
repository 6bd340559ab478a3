#include "PassLogFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <unistd.h>

PassLogFolder::~PassLogFolder() {
    remove();
}

QByteArray PassLogFolder::pattern() {
    return QFile::encodeName(QDir::tempPath()) + "/trellin-passes-XXXXXX";
}

int PassLogFolder::create() {
    QByteArray path = pattern();
    if (!::mkdtemp(path.data()))
        return errno;
    m_path = path;
    return 0;
}

// FFmpeg and the encoders write plain files only, and nobody else can
// write here, so the folder's entries are removed without looking further.
void PassLogFolder::remove() {
    if (m_path.isEmpty())
        return;
    if (DIR *folder = ::opendir(m_path.constData())) {
        while (const dirent *entry = ::readdir(folder)) {
            const QByteArrayView name(entry->d_name);
            if (name != "." && name != "..")
                ::unlinkat(::dirfd(folder), entry->d_name, 0);
        }
        ::closedir(folder);
    }
    ::rmdir(m_path.constData());
    m_path.clear();
}
