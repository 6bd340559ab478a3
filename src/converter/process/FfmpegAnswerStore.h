#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// FFmpeg's answers about what it can do, kept for the caller's next
// conversions. Each question costs an FFmpeg start (about 0.1 s), and a
// caller that converts many files (a batch, the window) would otherwise pay
// it for every file. Such a caller names a folder private to this user in
// the environment (ConverterContract::answerFolderVariable) and removes it
// when it ends; each answer is a file
// there, named after the question and the FFmpeg program (its path, file
// identity, size and change time), so that a replaced FFmpeg is asked anew.
// FFmpeg libraries updated under an unchanged program are seen at the
// caller's next start, as the folder lives only as long as the caller.
//
// An answer file begins with a line holding the SHA-256 of the answer, so
// that an answer cut short (a full disk, a crash) reads as no answer and is
// asked again; an empty answer is never kept. Only a regular file of
// bounded size is read, opened so that a FIFO or a device there cannot
// block the reading.
class FfmpegAnswerStore {
public:
    // The longest answer kept; a longer file there is no answer of ours.
    static constexpr qsizetype answerLimit = 1024 * 1024;

    // The store that the caller named for this process, or an inactive one
    // when it named none, or a folder that is not private to this user.
    // Removes the variable from the environment, so that FFmpeg does not
    // inherit it.
    static FfmpegAnswerStore fromEnvironment(const QByteArray &ffmpeg);

    FfmpegAnswerStore() = default; // inactive: finds nothing, keeps nothing
    FfmpegAnswerStore(const QByteArray &folder, const QByteArray &ffmpeg);

    bool isActive() const { return !m_folder.isEmpty(); }
    std::optional<QString> find(const QStringList &question) const;
    void keep(const QStringList &question, const QString &answer) const;

private:
    QByteArray fileFor(const QStringList &question) const;

    QByteArray m_folder;
    QByteArray m_program; // what identifies the FFmpeg program
};
