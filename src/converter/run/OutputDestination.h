#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// The file a conversion replaces or creates, checked before anything runs.
//
// The name is kept as raw bytes and handed to the operating system as it
// stands: "missing/../x.avi" fails as the system fails it, never collapsed
// as text. Only a regular file, a link to one, or nothing may be at the
// destination. A link is replaced itself, as `mv` replaces it: the file it
// leads to is never written.
class OutputDestination {
public:
    static OutputDestination check(const QByteArray &given, const QString &forcedFormat);

    bool isValid() const { return m_error.isEmpty(); }
    // One line naming the destination as the user gave it, byte for byte,
    // and what is wrong.
    QByteArray error() const { return m_error; }
    // Refused as an unusable command line (2), or failed as a run (1).
    int errorStatus() const { return m_errorStatus; }

    // As the user gave it; every message names it this way.
    QByteArray given() const { return m_given; }
    // What is renamed onto: the path itself, never where a link leads.
    QByteArray target() const { return m_target; }
    bool exists() const { return m_exists; }
    // Of the existing file, or of the file a link there leads to; valid
    // when exists().
    const struct stat &status() const { return m_status; }

private:
    OutputDestination &refuse(const QString &reason);
    OutputDestination &fail(int error);
    void inspect();

    QByteArray m_given;
    QByteArray m_target;
    bool m_exists = false;
    struct stat m_status {};
    QByteArray m_error;
    int m_errorStatus = 0;
};
