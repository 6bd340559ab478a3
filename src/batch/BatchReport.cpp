#include "BatchReport.h"

#include "ConversionBatch.h"
#include "FileKind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A file named by the folder it is in, links resolved, and its own name, so
// that two names of one place compare equal; the folder as written when it
// does not exist yet.
QString fileKey(const QString &path) {
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    const QString canonical = folder.canonicalFilePath();
    return (canonical.isEmpty() ? QDir::cleanPath(folder.absoluteFilePath()) : canonical) + u'/' +
           info.fileName();
}

// "it is a link; name the file itself", "it is a named pipe (FIFO), not a
// regular file".
QString kindOf(mode_t mode) {
    if (S_ISLNK(mode))
        return u"it is a link; name the file itself"_s;
    return u"it is %1, not a regular file"_s.arg(specialFileKind(mode));
}

QJsonValue sizeOf(const QString &path) {
    const QFileInfo info(path);
    return info.isFile() ? QJsonValue(double(info.size())) : QJsonValue(QJsonValue::Null);
}

} // namespace

BatchReport::BatchReport(ConversionBatch &batch, QObject *parent)
    : QObject(parent), m_batch(batch) {
    connect(&batch, &ConversionBatch::fileSucceeded, this, [this](int index) {
        writeLine(index, m_batch.file(index).copy ? u"copied"_s : u"converted"_s);
    });
    connect(&batch, &ConversionBatch::fileSkipped, this,
            [this](int index) { writeLine(index, u"skipped"_s); });
    connect(&batch, &ConversionBatch::fileFailed, this, [this](int index) {
        writeLine(index, m_batch.file(index).refused ? u"refused"_s : u"failed"_s);
    });
}

BatchReport::~BatchReport() {
    if (m_fd >= 0)
        ::close(m_fd);
}

QString BatchReport::open(const QString &path) {
    m_path = path;
    // Named before the file is made, as an output may not exist yet.
    if (const QString output = outputNamed(path); !output.isEmpty())
        return refuse(u"it is the output of "_s + output);
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return refuse(kindOf(info.st_mode));
    // Not blocking, so that a named pipe put in its place meanwhile is
    // refused by what it is instead of stopping the run.
    m_fd =
        ::open(name.constData(),
               O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (m_fd < 0)
        return errno == ELOOP ? refuse(kindOf(S_IFLNK)) : systemError();
    if (::fstat(m_fd, &info) != 0)
        return systemError();
    if (!S_ISREG(info.st_mode))
        return refuse(kindOf(info.st_mode));
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    if (const QString role = fileOfTheBatch(info); !role.isEmpty())
        return refuse(role);
    return {};
}

QString BatchReport::refuse(const QString &reason) {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_refused = true;
    return reason;
}

// The input whose planned output has the report's name, looked at through
// links in the folders, or an empty text.
QString BatchReport::outputNamed(const QString &path) const {
    const QString fileName = QFileInfo(path).fileName();
    QString key;
    for (int index = 0; index < m_batch.count(); ++index) {
        const BatchFile &file = m_batch.file(index);
        if (QFileInfo(file.destination).fileName() != fileName)
            continue;
        if (key.isEmpty())
            key = fileKey(path);
        if (fileKey(file.destination) == key)
            return file.input;
    }
    return {};
}

// What the report is to the batch, when it is one of its files: an input
// (through links, as inputs are read) or an existing output.
QString BatchReport::fileOfTheBatch(const struct stat &report) const {
    const auto isReport = [&report](const QString &path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 &&
               info.st_dev == report.st_dev && info.st_ino == report.st_ino;
    };
    for (int index = 0; index < m_batch.count(); ++index) {
        const BatchFile &file = m_batch.file(index);
        if (isReport(file.input))
            return u"it is the input "_s + file.input;
        if (isReport(file.destination))
            return u"it is the output of "_s + file.input;
    }
    return {};
}

// Whether the file's last line lacks its end, as a write cut short on a
// full disk leaves it.
bool BatchReport::endsInsideALine() const {
    struct stat info {};
    char last = '\n';
    return ::fstat(m_fd, &info) == 0 && info.st_size > 0 &&
           ::pread(m_fd, &last, 1, info.st_size - 1) == 1 && last != '\n';
}

void BatchReport::writeLine(int index, const QString &outcome) {
    if (m_fd < 0 || !m_problem.isEmpty())
        return;
    const BatchFile &file = m_batch.file(index);
    const bool hasOutput =
        file.state == BatchFile::State::Succeeded || file.state == BatchFile::State::Skipped;
    const bool ran = file.startedNs >= 0 && file.endedNs >= file.startedNs;
    // A link that was not read (one out of the library is skipped) tells
    // nothing of the file it leads to.
    const bool unreadLink = !ran && QFileInfo(file.input).isSymLink();
    const QJsonObject line{
        {u"input"_s, file.input},
        {u"output"_s, file.destination},
        {u"outcome"_s, outcome},
        {u"reason"_s, file.reason},
        {u"seconds"_s, ran ? double((file.endedNs - file.startedNs) / 1000000) / 1000 : 0.0},
        {u"input_bytes"_s, unreadLink ? QJsonValue(QJsonValue::Null) : sizeOf(file.input)},
        {u"output_bytes"_s, hasOutput ? sizeOf(file.destination) : QJsonValue(QJsonValue::Null)},
    };
    QByteArray bytes = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    if (endsInsideALine())
        bytes.prepend('\n');
    // One write, so that the line is whole or missing; a short write on a
    // full disk leaves a broken last line that the next reader can tell,
    // and that the next line written does not continue.
    const ssize_t written = ::write(m_fd, bytes.constData(), size_t(bytes.size()));
    if (written != bytes.size())
        m_problem = u"Cannot write the report %1: %2"_s.arg(
            m_path, written < 0 ? systemError() : u"the line was cut short"_s);
}
