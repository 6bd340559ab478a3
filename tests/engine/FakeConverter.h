#pragma once

#include <QString>
#include <QTemporaryDir>

class AVC;

// A private application folder holding a converter stand-in: a small shell
// script named like the real converter.
class FakeConverter {
public:
    // Writes `body` as the script (a "#!/bin/sh" line is put in front).
    explicit FakeConverter(const QString &body, bool executable = true);

    bool isValid() const;
    QString folder() const;
    QString path() const;
    // A file inside the folder, for the script to write to.
    QString file(const QString &name) const;
    // Gives `job` this stand-in as its converter, and in.avi and out.avi of
    // the folder as its files.
    void useFor(AVC &job) const;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};
