// What a re-run over a finished library costs: trellin-convert -r
// --skip-existing over 10,000 inputs in 100 folders whose outputs all exist
// (empty stand-ins, as only their existence is looked at). The wall time of
// the whole run, program start included, divided by the files; the median of
// five runs.
#include "BenchFigures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int folders = 100;
constexpr int filesPerFolder = 100;
constexpr int runs = 5;

bool touch(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

bool makeTree(const QString &library, const QString &out) {
    for (int folder = 0; folder < folders; ++folder) {
        const QString album = u"Artist %1/Album"_s.arg(folder / 10) + QString::number(folder);
        if (!QDir().mkpath(library + u'/' + album) || !QDir().mkpath(out + u'/' + album))
            return false;
        for (int song = 0; song < filesPerFolder; ++song) {
            const QString name = u"/%1 Song."_s.arg(song, 3, 10, QChar(u'0'));
            if (!touch(library + u'/' + album + name + u"wav"_s) ||
                !touch(out + u'/' + album + name + u"mp3"_s))
                return false;
        }
    }
    return true;
}

// Wall time in seconds, or -1 when the run did not skip everything.
double rerunSeconds(const QString &library, const QString &out) {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const QString program = QCoreApplication::applicationDirPath() + u"/trellin-convert"_s;
    QElapsedTimer timer;
    timer.start();
    process.start(program, {u"-r"_s, u"--skip-existing"_s, u"-p"_s, u"MP3 Sound (MP3)"_s, u"-o"_s,
                            out, library});
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return -1;
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const QByteArray err = process.readAllStandardError();
    if (!err.contains("Done: 10,000 skipped, 0 converted")) {
        std::fprintf(stderr, "bench_library_resume: %s\n", err.right(300).constData());
        return -1;
    }
    return seconds;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString library = dir.filePath(u"Music"_s);
    const QString out = dir.filePath(u"out"_s);
    if (!makeTree(library, out)) {
        std::fprintf(stderr, "bench_library_resume: cannot make the tree\n");
        return 1;
    }
    std::vector<double> perFile;
    for (int run = 0; run < runs; ++run) {
        const double seconds = rerunSeconds(library, out);
        if (seconds < 0)
            return 1;
        perFile.push_back(seconds * 1e6 / (folders * filesPerFolder));
    }
    printFigure("resume_check_us_per_file", median(perFile), "us (target <= 200)", 1);
    return 0;
}
