#include "OutputDestination.h"

#include "MultiFileOutput.h"
#include "plan/FfmpegUrl.h"

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

QString kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return u"a folder"_s;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return u"a device"_s;
    if (S_ISFIFO(mode))
        return u"a named pipe (FIFO)"_s;
    if (S_ISSOCK(mode))
        return u"a socket"_s;
    return u"not a regular file"_s;
}

} // namespace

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
    if (!S_ISREG(m_status.st_mode))
        refuse(u"it is %1, not a regular file"_s.arg(kindOf(m_status.st_mode)));
}

OutputDestination &OutputDestination::refuse(const QString &reason) {
    m_error = "Cannot write to \"" + m_given + "\": " + reason.toUtf8();
    m_errorStatus = 2;
    return *this;
}

OutputDestination &OutputDestination::fail(int error) {
    m_error = "Cannot write to \"" + m_given + "\": " + std::strerror(error);
    m_errorStatus = 1;
    return *this;
}
