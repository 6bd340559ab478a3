#include "ConverterContract.h"
#include "process/BlockedStopSignals.h"
#include "process/ParentWatch.h"
#include "process/StandardStreams.h"
#include "run/ConverterAdapter.h"

#include <QByteArray>
#include <QList>

extern "C" {
#include <libavutil/log.h>
}

#include <csignal>
#include <cstdio>

int main(int argc, char *argv[]) {
    // Before anything opens a file, so that no file takes the number of a
    // closed standard descriptor.
    StandardStreams::reopenClosed();
    // Blocked before anything that takes time, so a stop request that
    // arrives early waits for the code that removes the temporary file.
    BlockedStopSignals::block();
    // A reader that went away must not kill this process before it has
    // removed its temporary file; FFmpeg gets the default action back.
    std::signal(SIGPIPE, SIG_IGN);
    if (!ParentWatch::arm()) {
        std::fputs("The program that started the converter has ended\n", stderr);
        return ConverterContract::stoppedBy(SIGTERM);
    }
    // FFmpeg's libraries read files here too (the check of the output);
    // what they would say about them is not FFmpeg's log, which is passed
    // on as the FFmpeg program prints it.
    av_log_set_level(AV_LOG_QUIET);
    // Kept as raw bytes: a name that is not valid UTF-8 must reach the file
    // system unchanged.
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    return ConverterAdapter::run(arguments);
}
