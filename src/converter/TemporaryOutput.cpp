#include "TemporaryOutput.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

TemporaryOutput::TemporaryOutput(const QString &destination) : m_destination(destination) {}

TemporaryOutput::~TemporaryOutput() {
    remove();
}

bool TemporaryOutput::create(QString *error) {
    const QFileInfo info(m_destination);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? info.fileName() : info.completeBaseName();
    const QString tail = suffix.isEmpty() ? QString() : u"."_s + suffix;
    QByteArray name = QFile::encodeName(info.absolutePath() + u"/."_s + base + u".XXXXXX"_s + tail);
    const QByteArray encodedTail = QFile::encodeName(tail);
    const int fd = ::mkstemps(name.data(), int(encodedTail.size()));
    if (fd < 0) {
        *error = u"Cannot write into the folder \"%1\": %2"_s.arg(
            info.absolutePath(), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    applyPermissions(fd);
    ::close(fd);
    m_path = name;
    m_exists = true;
    return true;
}

// mkstemps makes the file private; give it the mode a new file would get, or
// the mode of the file it is going to replace.
void TemporaryOutput::applyPermissions(int fd) const {
    struct stat existing {};
    if (::stat(QFile::encodeName(m_destination).constData(), &existing) == 0) {
        ::fchmod(fd, existing.st_mode & 07777);
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

QString TemporaryOutput::path() const {
    return QFile::decodeName(m_path);
}

bool TemporaryOutput::commit(QString *error) {
    if (::rename(m_path.constData(), QFile::encodeName(m_destination).constData()) != 0) {
        *error = u"Cannot replace \"%1\": %2"_s.arg(m_destination,
                                                    QString::fromLocal8Bit(std::strerror(errno)));
        remove();
        return false;
    }
    m_exists = false;
    return true;
}

void TemporaryOutput::remove() {
    if (!m_exists)
        return;
    ::unlink(m_path.constData());
    m_exists = false;
}
