#pragma once

// What the conversion job and the converter program agree on besides the
// command line (SettingTable.h): the program's name, its environment and
// its exit status. The job starts the converter, the converter reads what
// it was given; each name is spelled here only.
namespace ConverterContract {

// The converter's file name, found beside the programs that start it. Each
// notice it prints begins with this name and ": ".
inline constexpr char programName[] = "avformat.dll";

// Our own options beyond the legacy command line.
//
// Among the options: the output file may hold at most this many bytes
// (a whole number). The converter chooses the rates, and the picture size
// where the command line fixes none, encodes in two passes where the
// encoder can, and never delivers a larger file.
inline constexpr char maxSizeOption[] = "-maxsize";
// "-outputtree FOLDER": the output file's folder lies below FOLDER, and the
// caller made the folders between them. The converter opens FOLDER by its
// path and each folder below it from the one above, never through a link,
// so that a link put in place of one of them cannot lead the output
// elsewhere; such a destination is refused. The folder is one argument of
// its own, whatever it holds.
inline constexpr char outputTreeOption[] = "-outputtree";
// Among the options: the input is open already under this descriptor
// number, inherited from the caller, who found the file (a library's file,
// opened through its folder and never through a link). The converter and
// FFmpeg read that open file; the input's name only tells what kind of file
// it is and names it in messages.
inline constexpr char inputDescriptorOption[] = "-inputfd";
// Before the command line, in place of converting: the converter prints its
// notices, then one line "Estimate: <bytes> bytes, <seconds> seconds" with
// the expected size of the output and the time the conversion takes, or
// the reason it would refuse (exit status as for a conversion that does not
// start).
inline constexpr char estimateMode[] = "--estimate";
inline constexpr char estimateAnswer[] = "Estimate: ";
// The last line when there is no estimate although the conversion would
// start (an input of unknown length, FFmpeg failing on a sample).
inline constexpr char noEstimate[] = "No estimate: ";
// Printed before each FFmpeg run of a conversion that takes several, for
// the progress of the whole: "Pass 2 of 2: 30% to 100% of the work"; the
// positions FFmpeg reports in that run cover that part of the work.
inline constexpr char passAnnouncement[] = "Pass ";

// The progress of a conversion, on lines for the job, not for people: each
// begins with machineLineMark, is written whole and ends with "\n", and
// stands between two lines of FFmpeg's log (after its "\n" or "\r"), never
// inside one. Seconds are written with a dot and three decimals, never
// negative.
inline constexpr char machineLineMark[] = "#trellin:";
// "#trellin:duration 62.500": the input's length, once, before FFmpeg first
// runs; left out when the length is not known.
inline constexpr char durationLine[] = "#trellin:duration ";
// "#trellin:position 12.340": how far the current FFmpeg run has come in
// the input, written as it moves; a run announced with passAnnouncement
// covers that part of the work.
inline constexpr char positionLine[] = "#trellin:position ";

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
