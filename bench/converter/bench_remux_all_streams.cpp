// The remux profile against FFmpeg's own copy of every stream: on a film of
// a few hundred MB (a 720p picture, three AC-3 sound tracks, two subtitle
// tracks, chapters, tags and a font), the time of `ffmpeg -map 0 -c copy`
// followed by an fsync of its output (the least a copy that is safe on disk
// costs), divided by the time of the converter with the remux profile's
// command line, in pairs, in one run.
//
// Where the converter's time goes is measured apart: FFmpeg's listing of
// the input, which the converter runs before the conversion, and the check
// of the output (read in-process, decoding the first frame of every stream
// at three places), which follows it.
#include "BenchFigures.h"
#include "run/OutputCheck.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int pairs = 7;
constexpr int filmSeconds = 200;

bool run(const QString &program, const QStringList &arguments, const QString &folder = {},
         bool mustSucceed = true) {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    const bool done = process.waitForFinished(600000) &&
                      process.exitStatus() == QProcess::NormalExit &&
                      (process.exitCode() == 0 || !mustSucceed);
    if (!done)
        std::fprintf(stderr, "bench_remux_all_streams: %s %s failed\n", qPrintable(program),
                     qPrintable(arguments.join(u' ')));
    return done;
}

double elapsedMs(const QElapsedTimer &timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

bool fsyncFile(const QString &path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool writeText(const QString &path, const QByteArray &text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The film, in `folder`.
bool makeFilm(const QString &folder) {
    const QByteArray chapters = ";FFMETADATA1\ntitle=Bench Film\nartist=Someone\n[CHAPTER]\n"
                                "TIMEBASE=1/1000\nSTART=0\nEND=100000\ntitle=One\n[CHAPTER]\n"
                                "TIMEBASE=1/1000\nSTART=100000\nEND=200000\ntitle=Two\n";
    QByteArray subtitles;
    for (int s = 0; s < filmSeconds; s += 4)
        subtitles += QByteArray::number(s / 4 + 1) +
                     "\n00:" + QByteArray::number(s / 60).rightJustified(2, '0') + ':' +
                     QByteArray::number(s % 60).rightJustified(2, '0') +
                     ",000 --> 00:" + QByteArray::number(s / 60).rightJustified(2, '0') + ':' +
                     QByteArray::number(s % 60 + 2).rightJustified(2, '0') + ",000\nLine\n\n";
    if (!writeText(folder + u"/chapters.txt"_s, chapters) ||
        !writeText(folder + u"/en.srt"_s, subtitles) ||
        !writeText(folder + u"/de.srt"_s, subtitles) ||
        !writeText(folder + u"/font.ttf"_s, QByteArray(64 * 1024, 'f')))
        return false;
    const QString seconds = QString::number(filmSeconds);
    QStringList arguments = {u"-v"_s,
                             u"error"_s,
                             u"-y"_s,
                             u"-f"_s,
                             u"lavfi"_s,
                             u"-i"_s,
                             u"testsrc2=s=1280x720:r=25:d="_s + seconds};
    for (const QString &tone : {u"440"_s, u"550"_s, u"660"_s})
        arguments << u"-f"_s << u"lavfi"_s << u"-i"_s
                  << u"sine=f=%1:d=%2:sample_rate=48000"_s.arg(tone, seconds);
    arguments << u"-i"_s << u"en.srt"_s << u"-i"_s << u"de.srt"_s << u"-i"_s << u"chapters.txt"_s;
    for (int input = 0; input < 6; ++input)
        arguments << u"-map"_s << QString::number(input);
    arguments << u"-map_metadata"_s << u"6"_s << u"-map_chapters"_s << u"6"_s << u"-c:v"_s
              << u"mpeg4"_s << u"-q:v"_s << u"1"_s << u"-c:a"_s << u"ac3"_s << u"-b:a"_s
              << u"192k"_s << u"-ac"_s << u"2"_s << u"-c:s"_s << u"srt"_s;
    const QStringList languages = {u"eng"_s, u"ger"_s, u"fre"_s};
    for (int i = 0; i < 3; ++i)
        arguments << u"-metadata:s:a:%1"_s.arg(i) << u"language="_s + languages.at(i);
    arguments << u"-metadata:s:s:0"_s << u"language=eng"_s << u"-metadata:s:s:1"_s
              << u"language=ger"_s << u"-attach"_s << u"font.ttf"_s << u"-metadata:s:t"_s
              << u"mimetype=application/x-truetype-font"_s << u"film.mkv"_s;
    return run(u"ffmpeg"_s, arguments, folder);
}

// The converter's check of the output, as it runs after the conversion.
double outputCheckMs(const QString &file, double seconds) {
    OutputCheck::Expectation expected;
    expected.input.isListed = true;
    expected.input.seconds = seconds;
    for (const char *kind : {"Video", "Audio", "Audio", "Audio"}) {
        MediaStream stream;
        stream.kind = kind;
        expected.input.streams << stream;
    }
    expected.written = expected.input;
    const QByteArray path = QFile::encodeName(file);
    const OutputCheck check({path, path, "film.mkv"}, {});
    QElapsedTimer timer;
    timer.start();
    const QByteArray problem = check.problem(expected);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "bench_remux_all_streams: %s\n", problem.constData());
        return -1;
    }
    return elapsedMs(timer);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QString adapter = QCoreApplication::applicationDirPath() + u"/avformat.dll"_s;
    // The outputs need a disk that fsync() reaches: TMPDIR must not be a
    // memory file system for a true figure.
    QTemporaryDir dir;
    if (!dir.isValid() || !makeFilm(dir.path())) {
        std::fprintf(stderr, "bench_remux_all_streams: cannot make the film\n");
        return 1;
    }
    const QString film = dir.filePath(u"film.mkv"_s);
    const QString copied = dir.filePath(u"copied.mkv"_s);
    const QString remuxed = dir.filePath(u"remuxed.mkv"_s);
    // The remux profile's command line, as the window and trellin-convert
    // give it.
    const QStringList throughConverter = {
        u"-i"_s,   film,        u"-y"_s,  u"-vcodec"_s,    u"copy"_s, u"-acodec"_s,
        u"copy"_s, u"-audio"_s, u"all"_s, u"-subtitles"_s, u"all"_s,  remuxed};
    const QStringList direct = {u"-nostdin"_s, u"-y"_s, u"-i"_s,   film,  u"-map"_s,
                                u"0"_s,        u"-c"_s, u"copy"_s, copied};
    QTemporaryDir answers;
    qputenv("TRELLIN_FFMPEG_ANSWERS", QFile::encodeName(answers.path()));

    const auto timeDirect = [&] {
        QFile::remove(copied);
        QElapsedTimer timer;
        timer.start();
        const bool done = run(u"ffmpeg"_s, direct) && fsyncFile(copied);
        return done ? elapsedMs(timer) : -1.0;
    };
    const auto timeConverter = [&] {
        QFile::remove(remuxed);
        QElapsedTimer timer;
        timer.start();
        return run(adapter, throughConverter) ? elapsedMs(timer) : -1.0;
    };
    // Warms the page cache and the converter's answers.
    if (timeDirect() < 0 || timeConverter() < 0)
        return 1;
    std::vector<double> ratios, directTimes, converterTimes, listingTimes, checkTimes;
    for (int i = 0; i < pairs; ++i) {
        double d = 0, c = 0;
        // Alternate which goes first so that drift hits both sides alike.
        if (i % 2 == 0) {
            d = timeDirect();
            c = timeConverter();
        } else {
            c = timeConverter();
            d = timeDirect();
        }
        if (d < 0 || c < 0)
            return 1;
        ratios.push_back(d / c);
        directTimes.push_back(d);
        converterTimes.push_back(c);
        QElapsedTimer listing;
        listing.start();
        // As the converter lists it: FFmpeg opens the file and ends.
        run(u"ffmpeg"_s, {u"-hide_banner"_s, u"-nostdin"_s, u"-i"_s, film}, {}, false);
        listingTimes.push_back(elapsedMs(listing));
        const double check = outputCheckMs(remuxed, filmSeconds);
        if (check < 0)
            return 1;
        checkTimes.push_back(check);
    }
    printFigure("remux_all_streams_ratio", median(ratios), "ratio");
    printFigure("remux_film_size", double(QFileInfo(film).size()) / 1e6, "MB", 0);
    printFigure("ffmpeg_copy_fsync_wall_time", median(directTimes), "ms", 0);
    printFigure("converter_remux_wall_time", median(converterTimes), "ms", 0);
    printFigure("remux_input_listing_wall_time", median(listingTimes), "ms", 0);
    printFigure("remux_output_check_wall_time", median(checkTimes), "ms", 0);
    return 0;
}
