#include "PathOutput.h"

#include <QFile>

#include <cstdio>

void printPathLine(const QString &path, bool print0) {
    QByteArray line = QFile::encodeName(path);
    line.append(print0 ? '\0' : '\n');
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}
