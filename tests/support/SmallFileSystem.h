#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

// A 64 kB tmpfs mounted on a new folder for the life of the object, to fill
// up for tests of a full disk. Needs root; problem() says why it is missing.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const QString &folder) : m_folder(QFile::encodeName(folder)) {
        if (::geteuid() != 0) {
            m_problem = QStringLiteral("a small file system needs root");
            return;
        }
        QDir().mkpath(folder);
        if (::mount("tmpfs", m_folder.constData(), "tmpfs", MS_NOSUID, "size=64k,mode=0755") != 0)
            m_problem = QStringLiteral("cannot mount a tmpfs: ") +
                        QString::fromLocal8Bit(std::strerror(errno));
    }
    ~SmallFileSystem() {
        if (m_problem.isEmpty())
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    QString problem() const { return m_problem; }

    // Fills the file system, then gives back `room` bytes.
    void fill(qint64 room = 0) const {
        const QByteArray filler = m_folder + "/filler";
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const QByteArray block(4096, '\0');
        qint64 size = 0;
        for (ssize_t done = 0; (done = ::write(fd, block.constData(), size_t(block.size()))) > 0;)
            size += done;
        if (room > 0) {
            [[maybe_unused]] const int truncated = ::ftruncate(fd, size - room);
        }
        ::close(fd);
    }

private:
    QByteArray m_folder;
    QString m_problem;
};
