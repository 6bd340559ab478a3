#pragma once

// What the conversion job and the converter program agree on besides the
// command line (SettingTable.h): the program's name, its environment and
// its exit status. The job starts the converter, the converter reads what
// it was given; each name is spelled here only.
namespace ConverterContract {

// The converter's file name, found beside the programs that start it. Each
// notice it prints begins with this name and ": ".
inline constexpr char programName[] = "avformat.dll";

// Set by the job for each converter it starts.
//
// The job's own process id: the converter stops when the job is gone, and a
// converter that was reparented sees another parent than the one named.
inline constexpr char parentPidVariable[] = "TRELLIN_PARENT_PID";
// A folder private to the user, kept while the job's program runs, where
// the converters keep FFmpeg's answers about what it can do.
inline constexpr char answerFolderVariable[] = "TRELLIN_FFMPEG_ANSWERS";

// Set by the user or a test, and passed on by the job.
//
// The FFmpeg program to use instead of `ffmpeg` on PATH.
inline constexpr char ffmpegVariable[] = "TRELLIN_FFMPEG";
// How many seconds FFmpeg may go without progress before it is stopped.
inline constexpr char stallSecondsVariable[] = "TRELLIN_FFMPEG_STALL_SECONDS";

// The converter's exit status. FFmpeg's own non-zero status is passed on
// as it is.
inline constexpr int converted = 0;
// The conversion failed or the choices cannot be converted; with
// "--explain", the conversion would not start.
inline constexpr int notConverted = 1;
// The command line, or the destination it names, is refused.
inline constexpr int usageError = 2;
inline constexpr int ffmpegMissing = 127;
// Stopped by this signal before the conversion was done.
constexpr int stoppedBy(int signalNumber) {
    return 128 + signalNumber;
}

} // namespace ConverterContract
