#include "InputSource.h"

#include "ConverterContract.h"
#include "plan/FfmpegUrl.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

InputSource InputSource::of(const ContractCommandLine &line, const QByteArray &given) {
    InputSource source;
    source.m_given = given;
    const QString option = QString::fromLatin1(ConverterContract::inputDescriptorOption).mid(1);
    if (!line.has(option)) {
        source.m_name = ffmpegName(given);
        return source;
    }
    bool number = false;
    const int fd = line.value(option).toInt(&number);
    struct stat info {};
    if (!number || fd <= STDERR_FILENO || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        source.m_error = QByteArray(ConverterContract::inputDescriptorOption) + ' ' +
                         line.value(option).toLocal8Bit() + " is not an open file";
        return source;
    }
    source.m_descriptor = fd;
    source.m_name = "/proc/self/fd/" + QByteArray::number(fd);
    return source;
}

// A plain path is passed so that FFmpeg cannot read it as a URL or an
// option: absolute, or behind "./". A name with a scheme is a URL for FFmpeg,
// unless it names a file that exists here ("my:clip.avi"); "file:" always is.
QByteArray InputSource::ffmpegName(const QByteArray &input) {
    const QByteArray scheme = FfmpegUrl::scheme(input);
    struct stat info {};
    const bool isPath =
        scheme.isEmpty() || (scheme != "file" && ::lstat(input.constData(), &info) == 0);
    if (!isPath || input.startsWith('/'))
        return input;
    return "./" + input;
}
