#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <sys/stat.h>

// A folder opened once, so that the files in it are created, looked at and
// renamed relative to the folder itself: a link or another folder put in
// place of its path afterwards cannot redirect them, and a name in it is
// never followed when it is a symbolic link.
class FolderDescriptor {
public:
    explicit FolderDescriptor(const QByteArray &path);
    // The folder `name` inside `parent`, never followed when it is a link.
    FolderDescriptor(const FolderDescriptor &parent, const QByteArray &name);
    ~FolderDescriptor();
    FolderDescriptor(const FolderDescriptor &) = delete;
    FolderDescriptor &operator=(const FolderDescriptor &) = delete;

    // 0 once open, or the errno value of opening it.
    int error() const { return m_error; }
    int descriptor() const { return m_fd; }

    // Creates a file that did not exist, named `prefix`, six random letters
    // and `suffix`, writable and closed on exec. Returns its descriptor and
    // sets `name`, or returns -1 with errno set.
    int createUnique(QByteArrayView prefix, QByteArrayView suffix, mode_t mode,
                     QByteArray &name) const;
    // What the name itself is, a link not followed; false with errno set.
    bool lookUp(const QByteArray &name, struct stat &info) const;
    // Whether the name is the very file open as `fd`.
    bool holds(const QByteArray &name, int fd) const;
    // Renames within the folder, replacing what `to` is, a link included;
    // 0, or the errno value.
    int rename(const QByteArray &from, const QByteArray &to) const;
    void remove(const QByteArray &name) const;
    // Makes the folder `name` in it; 0, also when something of that name is
    // there already, or the errno value.
    int makeFolder(const QByteArray &name) const;
    // Flushes the folder's entries to disk; 0, or the errno value.
    int sync() const;

private:
    int m_fd = -1;
    int m_error = 0;
};
