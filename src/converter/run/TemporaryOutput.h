#pragma once

#include "FolderDescriptor.h"

class OutputDestination;

#include <QByteArray>

#include <memory>

// The file FFmpeg writes: a hidden file with a short name (".tmc", six
// random characters, and the destination's extension, so that FFmpeg still
// picks the container by the name) in the destination's folder, so that any
// destination name the file system takes leaves room for it. It replaces
// the destination only on commit(); otherwise it is removed, so a failed or
// stopped run never leaves a broken file or touches an existing one.
//
// Everything happens relative to the destination's folder, open since its
// check (OutputDestination): the file is created there without following a
// link, and the destination's own name is replaced, as `mv` replaces it, so
// a symbolic link there is replaced and never written through.
class TemporaryOutput {
public:
    // In the destination's folder; the extension of the name as given is
    // kept.
    explicit TemporaryOutput(const OutputDestination &destination);
    ~TemporaryOutput();
    TemporaryOutput(const TemporaryOutput &) = delete;
    TemporaryOutput &operator=(const TemporaryOutput &) = delete;

    // Creates the file; on failure returns the errno value, otherwise 0.
    int create();
    // The name the writing program is given; never read as a URL or an
    // option. It leads through folderDescriptor(), which that program must
    // inherit, so that a folder swapped on the way cannot redirect its write.
    QByteArray path() const { return m_path; }
    int folderDescriptor() const;
    // Its size now, or -1 when it cannot be read.
    qint64 size() const;
    // Its file system has no block left: a write to it has most likely
    // failed, which FFmpeg 5.1 may end with 0 after.
    bool fileSystemIsFull() const;
    // Flushes the file to disk, checks that the temporary name is still this
    // file and that the destination is a regular file, a link or nothing,
    // renames it onto the destination and flushes the folder. Returns the
    // reason it failed, or nothing.
    QByteArray commit();
    // Removes the file. Safe to call from the stop path and more than once,
    // and called again when this object goes.
    void remove();

private:
    int open();
    void copyOwnerAndMode() const;
    void close();

    QByteArray m_folderPath;
    QByteArray m_targetName;
    QByteArray m_nameGiven;
    std::shared_ptr<const FolderDescriptor> m_folder;
    QByteArray m_name;
    QByteArray m_path;
    int m_fd = -1;
    bool m_exists = false;
};
