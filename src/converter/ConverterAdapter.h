#pragma once

#include <QString>
#include <QStringList>

class ChildProcess;
class ContractCommandLine;
class TemporaryOutput;

// The converter program: takes the legacy command line, runs the FFmpeg on
// this machine with a translated one, and returns the exit status.
//
// Exit status: FFmpeg's; 2 for a command line it refuses; 127 when FFmpeg is
// missing; 128 plus the signal number when it was stopped.
class ConverterAdapter {
public:
    static int run(const QStringList &arguments);

    static constexpr int usageError = 2;
    static constexpr int ffmpegMissing = 127;
    // How long FFmpeg may take to end after a stop signal before it is killed.
    static constexpr int stopGraceMs = 1000;

private:
    static int convert(const ContractCommandLine &line, const QString &ffmpeg, const QString &input,
                       const QString &output);
    static int supervise(ChildProcess &child, TemporaryOutput &temporary);
    static void say(const QString &line);
};
