#include "BatchReport.h"

#include "ConversionBatch.h"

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
    m_fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC,
                  0644);
    return m_fd < 0 ? systemError() : QString();
}

void BatchReport::writeLine(int index, const QString &outcome) {
    if (m_fd < 0 || !m_problem.isEmpty())
        return;
    const BatchFile &file = m_batch.file(index);
    const bool hasOutput =
        file.state == BatchFile::State::Succeeded || file.state == BatchFile::State::Skipped;
    const bool ran = file.startedNs >= 0 && file.endedNs >= file.startedNs;
    const QJsonObject line{
        {u"input"_s, file.input},
        {u"output"_s, file.destination},
        {u"outcome"_s, outcome},
        {u"reason"_s, file.reason},
        {u"seconds"_s, ran ? double((file.endedNs - file.startedNs) / 1000000) / 1000 : 0.0},
        {u"input_bytes"_s, sizeOf(file.input)},
        {u"output_bytes"_s, hasOutput ? sizeOf(file.destination) : QJsonValue(QJsonValue::Null)},
    };
    const QByteArray bytes = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    // One write, so that the line is whole or missing; a short write on a
    // full disk leaves a broken last line that the next reader can tell.
    const ssize_t written = ::write(m_fd, bytes.constData(), size_t(bytes.size()));
    if (written != bytes.size())
        m_problem = u"Cannot write the report %1: %2"_s.arg(
            m_path, written < 0 ? systemError() : u"the line was cut short"_s);
}
