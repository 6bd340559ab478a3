#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The file FFmpeg writes: a hidden file with a short name (".tmc", six
// random characters, and the destination's extension, so that FFmpeg still
// picks the container by the name) in the destination's folder, so that any
// destination name the file system takes leaves room for it. It replaces
// the destination only on commit(); otherwise it is removed, so a failed or
// stopped run never leaves a broken file or touches an existing one.
class TemporaryOutput {
public:
    // target: the path to rename onto; nameGiven: the output name as given,
    // whose extension is kept.
    TemporaryOutput(const QByteArray &target, QByteArrayView nameGiven);
    ~TemporaryOutput();
    TemporaryOutput(const TemporaryOutput &) = delete;
    TemporaryOutput &operator=(const TemporaryOutput &) = delete;

    // Creates the file; on failure returns the errno value, otherwise 0.
    int create();
    // Never read as a URL or an option: absolute, or beginning with "./".
    QByteArray path() const { return m_path; }
    QByteArray fileName() const;
    // Its size now, or -1 when it cannot be read.
    qint64 size() const;
    // Flushes the file to disk, renames it onto the target (only while the
    // target is a regular file or nothing) and flushes the folder. Returns
    // the reason it failed, or nothing.
    QByteArray commit();
    // Removes the file. Safe to call from the stop path and more than once.
    void remove();

    // The temporary name for a target, with the X's still to be filled in.
    static QByteArray nameTemplate(const QByteArray &target, QByteArrayView nameGiven,
                                   long nameMax);

private:
    void copyOwnerAndMode(int fd) const;
    QByteArray folder() const;

    QByteArray m_target;
    QByteArray m_nameGiven;
    QByteArray m_path;
    bool m_exists = false;
};
