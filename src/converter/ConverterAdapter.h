#pragma once

#include "ContractCommandLine.h"
#include "OutputDestination.h"

#include <QByteArray>
#include <QList>
#include <QString>

class FfmpegLog;
class TemporaryOutput;

// The converter program: takes the legacy command line, runs the FFmpeg on
// this machine with a translated one, and returns the exit status.
//
// File names are kept as the raw bytes of the command line, so that any
// name the file system takes works, and are resolved by the system only.
//
// Exit status: FFmpeg's, or 1 when FFmpeg ended with 0 but its output is
// not complete (a write error it reported, nothing written, a failed
// flush); 2 for a command line or a destination it refuses; 127 when FFmpeg
// is missing; 128 plus the signal number when it was stopped. On failure
// the last line printed is the one that says best why, naming the
// destination as given.
class ConverterAdapter {
public:
    static int run(const QList<QByteArray> &arguments);

    static constexpr int usageError = 2;
    static constexpr int ffmpegMissing = 127;
    // How long FFmpeg may take to end after a stop signal before it is killed.
    static constexpr int stopGraceMs = 1000;
    // Limits for FFmpeg's list of encoders, which is about 30 kB.
    static constexpr int listingTimeLimitMs = 10000;
    static constexpr qsizetype listingSizeLimit = 1024 * 1024;

private:
    ConverterAdapter(const ContractCommandLine &line, const QByteArray &ffmpeg,
                     const QByteArray &input, const OutputDestination &destination);

    int convert();
    int runFfmpeg(const QList<QByteArray> &arguments, TemporaryOutput &temporary);
    int judge(int status, const FfmpegLog &log, TemporaryOutput &temporary);
    int reportFailure(const FfmpegLog &log, int status);
    QString listEncoders();
    bool isOwnInput(const QByteArray &inputName) const;

    static QByteArray ffmpegInputName(const QByteArray &input);
    static void say(const QString &notice);
    void fail(const QByteArray &line);

    const ContractCommandLine &m_line;
    QByteArray m_ffmpeg;
    QByteArray m_input;
    OutputDestination m_destination;
    bool m_logEndsInsideLine = false;
};
