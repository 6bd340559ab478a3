/*
 * Writes a shell script under the converter's file name in its own folder, then points a job's
 * application folder, source and destination there.
 */
#include "FakeConverter.h"

#include "AVC.h"

#include <QFile>

using namespace Qt::StringLiterals;

FakeConverter::FakeConverter(const QString &body, bool executable) {
    if (!m_dir.isValid())
        return;
    QFile script(path());
    if (!script.open(QIODevice::WriteOnly))
        return;
    script.write("#!/bin/sh\n" + body.toUtf8() + '\n');
    // Closing flushes the script to disk; Linux also refuses to execute a file still open for
    // writing.
    script.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    // Without this bit the script exists but cannot be started.
    if (executable)
        permissions |= QFile::ExeOwner;
    m_valid = script.setPermissions(permissions);
}

bool FakeConverter::isValid() const {
    return m_valid;
}

QString FakeConverter::folder() const {
    return m_dir.path();
}

QString FakeConverter::path() const {
    return m_dir.filePath(AVC::converterFileName());
}

QString FakeConverter::file(const QString &name) const {
    return m_dir.filePath(name);
}

// Sets paths only; in.avi is not created here.
void FakeConverter::useFor(AVC &job) const {
    job.setApplicationFolder(folder());
    job.setSourceFile(file(u"in.avi"_s));
    job.setDestFile(file(u"out.avi"_s));
}
