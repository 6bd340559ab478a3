#pragma once

#include <QByteArray>
#include <QString>

// The file FFmpeg writes: a hidden file beside the destination with the same
// extension, so that the container is still inferred from the name. It
// replaces the destination only on commit(); otherwise it is removed, so a
// failed or stopped run never leaves a broken file or touches an existing one.
class TemporaryOutput {
public:
    explicit TemporaryOutput(const QString &destination);
    ~TemporaryOutput();
    TemporaryOutput(const TemporaryOutput &) = delete;
    TemporaryOutput &operator=(const TemporaryOutput &) = delete;

    // Creates the file; on failure returns false and sets error.
    bool create(QString *error);
    QString path() const;
    // Renames the file onto the destination.
    bool commit(QString *error);
    // Removes the file. Safe to call from the signal path and more than once.
    void remove();

private:
    void applyPermissions(int fd) const;

    QString m_destination;
    QByteArray m_path;
    bool m_exists = false;
};
