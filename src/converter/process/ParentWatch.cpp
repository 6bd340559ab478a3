#include "ParentWatch.h"

#include "ConverterContract.h"

#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <unistd.h>

bool ParentWatch::arm() {
    // Armed first and checked after: a parent that ends in between is then
    // seen by one of the two.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const bool gone = parentIsGone(qgetenv(ConverterContract::parentPidVariable), long(getppid()));
    // The name is meant for this process only; FFmpeg must not take it for
    // its own parent's.
    qunsetenv(ConverterContract::parentPidVariable);
    return !gone;
}

bool ParentWatch::parentIsGone(const QByteArray &namedParent, long parentPid) {
    bool isNumber = false;
    const long named = namedParent.trimmed().toLong(&isNumber);
    if (isNumber && named > 0)
        return named != parentPid;
    // Without a name, a process adopted by init has lost its parent.
    return parentPid == 1;
}
