#pragma once

#include "InputSource.h"
#include "OutputDestination.h"
#include "plan/ContractCommandLine.h"
#include "plan/FfmpegTranslator.h"
#include "process/ChildProcess.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class FfmpegCapabilities;
class FfmpegLog;
class OutputCheck;
class TemporaryOutput;

// The converter program: takes the legacy command line, runs the FFmpeg on
// this machine with a translated one, and returns the exit status.
//
// File names are kept as the raw bytes of the command line, so that any
// name the file system takes works, and are resolved by the system only.
// An input the caller handed over open is read through its descriptor
// (InputSource).
//
// Exit status (ConverterContract): FFmpeg's, or 1 when FFmpeg ended with 0
// but its output is not complete (a write error it reported, nothing
// written, a file that fails the OutputCheck, a failed flush), when FFmpeg
// stopped making progress, or when the choices cannot be converted at all;
// 2 for a command line or a destination it refuses; 127 when FFmpeg is
// missing; 128 plus the signal number when it was stopped. On failure the last line printed is the
// one that says best why, naming the destination as given.
//
// With "--explain" before the command line it converts nothing: it prints
// what it would change and the FFmpeg command it would run, or why it would
// refuse, and exits with 0 or 1 as the conversion would start or not. With
// "--estimate" (ConverterContract::estimateMode) it prints the same notices
// and then the expected size and time (OutputEstimate), or the refusal.
class ConverterAdapter {
public:
    static int run(const QList<QByteArray> &arguments);

    // How long FFmpeg may take to end after a stop signal before it is killed.
    static constexpr int stopGraceMs = 1000;

private:
    ConverterAdapter(const ContractCommandLine &line, const QByteArray &ffmpeg,
                     const InputSource &input, const OutputDestination &destination);

    static int explain(const ContractCommandLine &line, const QByteArray &ffmpeg,
                       const InputSource &input, const QByteArray &output, bool estimating);
    static int estimate(const QByteArray &ffmpeg, const FfmpegTranslator::Result &plan,
                        const InputSource &input);
    // The status to end with when a stop came while planning or the plan
    // is refused.
    static std::optional<int> endedBeforeStart(const FfmpegTranslator::Result &plan);
    int convert();
    int runFfmpeg(const FfmpegTranslator::Result &plan, FfmpegCapabilities &capabilities,
                  const QByteArray &inputName, TemporaryOutput &temporary);
    ChildProcess::Ending runOnce(const QList<QByteArray> &arguments, FfmpegLog &log,
                                 TemporaryOutput &temporary,
                                 const std::function<void(int)> &onStop);
    // FFmpeg's arguments, with its report for programs written to this
    // descriptor of its own.
    static QList<QByteArray> withProgressReport(QList<QByteArray> arguments, int descriptor);
    std::optional<int> endedEarly(const ChildProcess::Ending &ending);
    // After the last FFmpeg run ended with 0.
    int judge(const FfmpegLog &log, TemporaryOutput &temporary, const OutputCheck &check,
              const FfmpegTranslator::Result &plan, FfmpegCapabilities &capabilities);
    int reportFailure(const FfmpegLog &log, int status, const FfmpegTranslator::Result &plan,
                      FfmpegCapabilities &capabilities, const QByteArray &known = {});
    // The line for a write that failed because its file system is full.
    QByteArray diskFull() const;
    bool isOwnInput(const QByteArray &inputName) const;

    static void say(const QString &notice);
    void fail(const QByteArray &line);

    const ContractCommandLine &m_line;
    QByteArray m_ffmpeg;
    InputSource m_input;
    OutputDestination m_destination;
    bool m_logEndsInsideLine = false;
};
