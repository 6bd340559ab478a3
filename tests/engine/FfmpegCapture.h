#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs the real FFmpeg of the machine and gives back what it printed.
class FfmpegCapture {
public:
    static bool available();
    // Standard output and standard error together; empty when it failed.
    static QByteArray run(const QStringList &arguments, int *exitCode = nullptr);
};
