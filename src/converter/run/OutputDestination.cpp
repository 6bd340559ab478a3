#include "OutputDestination.h"

#include "ConverterContract.h"
#include "FileKind.h"
#include "MultiFileOutput.h"
#include "plan/FfmpegUrl.h"

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

OutputDestination OutputDestination::check(const QByteArray &given, const QString &forcedFormat) {
    OutputDestination destination;
    destination.m_given = given;
    destination.m_target = FfmpegUrl::filePath(given);
    if (destination.m_target.isEmpty())
        return destination.refuse(u"the output must be a file, not a URL"_s);
    if (MultiFileOutput::isMultiFile(destination.m_target, forcedFormat))
        return destination.refuse(
            u"outputs of several files (image sequences, HLS, DASH, segments) are not supported"_s);
    if (destination.m_target.endsWith('/'))
        return destination.fail(EISDIR);
    destination.inspect();
    return destination;
}

void OutputDestination::inspect() {
    struct stat own {};
    if (::lstat(m_target.constData(), &own) != 0) {
        // Nothing there yet; any other answer (a folder on the way that is
        // missing or not a folder, a name too long) fails now, as the
        // system would fail it later.
        if (errno != ENOENT)
            fail(errno);
        return;
    }
    if (::stat(m_target.constData(), &m_status) != 0) {
        if (errno == ENOENT)
            refuse(u"it is a link to a file that does not exist"_s);
        else
            fail(errno);
        return;
    }
    m_exists = true;
    if (const QString kind = specialFileKind(m_status.st_mode); !kind.isEmpty())
        refuse(u"it is %1, not a regular file"_s.arg(kind));
}

OutputDestination &OutputDestination::refuse(const QString &reason) {
    m_error = "Cannot write to \"" + m_given + "\": " + reason.toUtf8();
    m_errorStatus = ConverterContract::usageError;
    return *this;
}

OutputDestination &OutputDestination::fail(int error) {
    m_error = "Cannot write to \"" + m_given + "\": " + std::strerror(error);
    m_errorStatus = ConverterContract::notConverted;
    return *this;
}
