#include "PathOutput.h"

#include "TerminalText.h"

#include <QFile>

#include <cstdio>
#include <unistd.h>

void printPathLine(const QString &path, bool print0) {
    // Only a terminal gets the escaped form; a pipe or file receives the name's bytes.
    const bool terminal = ::isatty(fileno(stdout)) == 1;
    QByteArray line = QFile::encodeName(terminal ? TerminalText::line(path) : path);
    line.append(print0 ? '\0' : '\n');
    // Written by length, since fputs would stop before the NUL.
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}
