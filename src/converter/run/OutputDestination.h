#pragma once

#include "FolderDescriptor.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <sys/stat.h>

// The file a conversion replaces or creates, checked before anything runs.
//
// The name is kept as raw bytes and handed to the operating system as it
// stands: "missing/../x.avi" fails as the system fails it, never collapsed
// as text. Only a regular file, a link to one, or nothing may be at the
// destination. A link is replaced itself, as `mv` replaces it: the file it
// leads to is never written.
//
// The destination's folder is opened once, here, and everything after is
// done relative to it, so that a folder swapped on its path later cannot
// redirect the output. Below an output tree
// (ConverterContract::outputTreeOption) that folder is reached from the
// tree's folder one name at a time, never through a link.
class OutputDestination {
public:
    // `tree`: the output tree's folder, or empty for none.
    static OutputDestination check(const QByteArray &given, const QString &forcedFormat,
                                   const QByteArray &tree = {});

    bool isValid() const { return m_error.isEmpty(); }
    // One line naming the destination as the user gave it, byte for byte,
    // and what is wrong.
    QByteArray error() const { return m_error; }
    // Refused as an unusable command line (2), or failed as a run (1).
    int errorStatus() const { return m_errorStatus; }

    // As the user gave it; every message names it this way.
    QByteArray given() const { return m_given; }
    // Its folder, open, and the path it was opened by; valid when isValid().
    std::shared_ptr<const FolderDescriptor> folder() const { return m_folder; }
    QByteArray folderPath() const { return m_folderPath; }
    // What is renamed onto in the folder: the name itself, never where a
    // link leads.
    QByteArray name() const { return m_name; }
    bool exists() const { return m_exists; }
    // Of the existing file, or of the file a link there leads to; valid
    // when exists().
    const struct stat &status() const { return m_status; }

private:
    OutputDestination &refuse(const QString &reason);
    OutputDestination &fail(int error);
    void openFolder(const QByteArray &tree);
    void inspect();

    QByteArray m_given;
    QByteArray m_folderPath;
    QByteArray m_name;
    std::shared_ptr<const FolderDescriptor> m_folder;
    bool m_exists = false;
    struct stat m_status {};
    QByteArray m_error;
    int m_errorStatus = 0;
};
