#include "ConverterAdapter.h"
#include "TerminationSignals.h"

#include <QString>
#include <QStringList>

#include <csignal>

int main(int argc, char *argv[]) {
    // Blocked before anything else, so a stop request that arrives early
    // waits for the code that removes the temporary file.
    TerminationSignals::block();
    // A reader that went away must not kill this process before it has
    // removed its temporary file; FFmpeg gets the default action back.
    std::signal(SIGPIPE, SIG_IGN);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return ConverterAdapter::run(arguments);
}
