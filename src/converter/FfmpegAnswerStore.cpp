/*
 * Keeps FFmpeg's answers as files in a folder named by an environment variable, so that a later
 * run can reuse them. Each file name is a hash of the program's identity and the question, so a
 * changed FFmpeg simply finds no old answers. Without an acceptable folder or an identifiable
 * program the store holds no folder.
 */
#include "FfmpegAnswerStore.h"

#include "FfmpegAsker.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A folder that only this user can change: anyone else could plant answers.
bool isPrivateFolder(const QByteArray &folder) {
    struct stat info {};
    // lstat refuses a symbolic link even when it leads to a suitable folder. Mode 0700 passes;
    // 0750 fails, as any group or other bit counts.
    return !folder.isEmpty() && ::lstat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// The change time is included because, unlike the modification time, it cannot be set back by
// ordinary means. An empty result means the program could not be examined.
QByteArray programIdentity(const QByteArray &ffmpeg) {
    struct stat info {};
    if (::stat(ffmpeg.constData(), &info) != 0)
        return {};
    return ffmpeg + '\0' + QByteArray::number(qulonglong(info.st_dev)) + ':' +
           QByteArray::number(qulonglong(info.st_ino)) + ':' +
           QByteArray::number(qlonglong(info.st_size)) + ':' +
           QByteArray::number(qlonglong(info.st_ctim.tv_sec)) + '.' +
           QByteArray::number(qlonglong(info.st_ctim.tv_nsec));
}

} // namespace

FfmpegAnswerStore FfmpegAnswerStore::fromEnvironment(const QByteArray &ffmpeg) {
    // Runs once per process: the variable is removed so that programs started later do not inherit
    // it, and further calls use the remembered value.
    static const QByteArray folder = [] {
        const QByteArray named = qgetenv(folderVariable);
        qunsetenv(folderVariable);
        return named;
    }();
    return isPrivateFolder(folder) ? FfmpegAnswerStore(folder, ffmpeg) : FfmpegAnswerStore();
}

FfmpegAnswerStore::FfmpegAnswerStore(const QByteArray &folder, const QByteArray &ffmpeg)
    : m_program(programIdentity(ffmpeg)) {
    if (!m_program.isEmpty())
        m_folder = folder;
}

QString FfmpegAnswerStore::fileFor(const QStringList &question) const {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(m_program);
    // The explicit length keeps the zero byte, which separates identity from question.
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(question.join(u'\n').toUtf8());
    return QFile::decodeName(m_folder) + u'/' + QString::fromLatin1(hash.result().toHex());
}

std::optional<QString> FfmpegAnswerStore::find(const QStringList &question) const {
    if (!isActive())
        return std::nullopt;
    QFile file(fileFor(question));
    // An oversized file counts as no answer, whereas an empty file is a valid, empty one.
    if (!file.open(QIODevice::ReadOnly) || file.size() > FfmpegAsker::sizeLimit)
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

// Written whole under a temporary name and then renamed, so that a
// conversion running beside this one never reads half an answer.
void FfmpegAnswerStore::keep(const QStringList &question, const QString &answer) const {
    if (!isActive())
        return;
    QSaveFile file(fileFor(question));
    // An empty answer writes 0 bytes and is still kept. Without commit, QSaveFile discards its
    // temporary file, and a failure only means that nothing is stored.
    if (file.open(QIODevice::WriteOnly) && file.write(answer.toUtf8()) >= 0)
        file.commit();
}
