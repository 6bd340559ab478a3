#include "FfmpegAnswerStore.h"

#include "ConverterContract.h"
#include "DiskWrite.h"
#include "FolderDescriptor.h"

#include <QCryptographicHash>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A folder that only this user can change: anyone else could plant answers.
bool isPrivateFolder(const QByteArray &folder) {
    struct stat info {};
    return !folder.isEmpty() && ::lstat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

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

// The hex SHA-256 and its line end.
constexpr qsizetype recordHeader = 65;

QByteArray checksum(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The whole file when it is a regular file of at most `limit` bytes, or
// nothing. Opened without following a link and without waiting, so that a
// FIFO or a device under the name cannot hold the reader.
QByteArray readRegularFile(const QByteArray &path, qsizetype limit) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat info {};
    QByteArray bytes;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= limit) {
        bytes.resize(qsizetype(info.st_size));
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += n;
        }
        bytes.truncate(done);
    }
    ::close(fd);
    return bytes;
}

} // namespace

FfmpegAnswerStore FfmpegAnswerStore::fromEnvironment(const QByteArray &ffmpeg) {
    static const QByteArray folder = [] {
        const QByteArray named = qgetenv(ConverterContract::answerFolderVariable);
        qunsetenv(ConverterContract::answerFolderVariable);
        return named;
    }();
    return isPrivateFolder(folder) ? FfmpegAnswerStore(folder, ffmpeg) : FfmpegAnswerStore();
}

FfmpegAnswerStore::FfmpegAnswerStore(const QByteArray &folder, const QByteArray &ffmpeg)
    : m_program(programIdentity(ffmpeg)) {
    if (!m_program.isEmpty())
        m_folder = folder;
}

QByteArray FfmpegAnswerStore::fileFor(const QStringList &question) const {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(m_program);
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(question.join(u'\n').toUtf8());
    return hash.result().toHex();
}

std::optional<QString> FfmpegAnswerStore::find(const QStringList &question) const {
    if (!isActive())
        return std::nullopt;
    const QByteArray record =
        readRegularFile(m_folder + '/' + fileFor(question), recordHeader + answerLimit);
    const qsizetype end = record.indexOf('\n');
    if (end != recordHeader - 1)
        return std::nullopt;
    const QByteArray answer = record.sliced(end + 1);
    if (answer.isEmpty() || record.first(end) != checksum(answer))
        return std::nullopt;
    return QString::fromUtf8(answer);
}

// Written whole under a temporary name and then renamed, so that a
// conversion running beside this one never reads half an answer; on any
// failure on the way nothing is kept.
void FfmpegAnswerStore::keep(const QStringList &question, const QString &answer) const {
    if (!isActive() || answer.isEmpty())
        return;
    const QByteArray bytes = answer.toUtf8();
    const FolderDescriptor folder(m_folder);
    QByteArray name;
    const int fd = folder.createUnique(".answer", {}, 0600, name);
    if (fd < 0)
        return;
    const QByteArray record = checksum(bytes) + '\n' + bytes;
    if (DiskWrite::writeAndClose(fd, record) != 0 || folder.rename(name, fileFor(question)) != 0)
        folder.remove(name);
}
