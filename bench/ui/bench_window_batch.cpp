// The window's batch: how quickly the next file starts once one has ended.
//
//   batch_gap_ms       median time from one converter's exit to the next
//                      converter's start, over a batch of 21 files
//   batch_gap_max_ms   the longest of those gaps
//
// The stand-in converter stamps both moments itself (bash's EPOCHREALTIME,
// without starting another process), so a gap holds everything between:
// noticing the exit, the job's end event, the batch starting the next job,
// the new process starting up and bash starting.

#include "AVC.h"
#include "DialogService.h"
#include "Form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int fileCount = 21;

class NoDialogs : public DialogService {
public:
    QString openFile(QWidget *, const QString &, const QString &, const QStringList &,
                     QString &) override {
        return {};
    }
    QString chooseFolder(QWidget *, const QString &) override { return {}; }
    void warn(QWidget *, const QString &title, const QString &text) override {
        std::fprintf(stderr, "warning: %s: %s\n", qPrintable(title), qPrintable(text));
    }
    // Each round writes over the outputs of the one before.
    ReplaceAnswer askReplace(QWidget *, const ReplaceQuestion &) override {
        return ReplaceAnswer::Replace;
    }
    bool showWholeText(QWidget *, const QString &, const QString &, bool) override { return false; }
};

bool writeConverter(const QTemporaryDir &dir) {
    QFile script(dir.filePath(AVC::converterFileName()));
    if (!script.open(QIODevice::WriteOnly))
        return false;
    // Microseconds as "seconds.micro" without the dot.
    script.write("#!/bin/bash\n"
                 "echo \"start ${EPOCHREALTIME/./}\" >> \"$TRELLIN_BENCH_LOG\"\n"
                 "echo '#trellin:duration 1.000'\n"
                 "sleep 0.1\n"
                 "echo \"end ${EPOCHREALTIME/./}\" >> \"$TRELLIN_BENCH_LOG\"\n");
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList makeInputs(const QTemporaryDir &dir) {
    QStringList inputs;
    for (int i = 0; i < fileCount; ++i) {
        inputs.append(dir.filePath(u"clip%1.avi"_s.arg(i, 2, 10, QChar(u'0'))));
        QFile file(inputs.constLast());
        if (file.open(QIODevice::WriteOnly))
            file.write("media");
    }
    return inputs;
}

// The gaps, in ms, between each "end" stamp and the "start" stamp after it
// (stamps in microseconds).
QList<double> gapsFrom(const QString &logPath) {
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QList<double> gaps;
    qint64 lastEnd = -1;
    for (const QByteArray &line : log.readAll().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() != 2)
            continue;
        const qint64 us = words.at(1).toLongLong();
        if (words.at(0) == "start" && lastEnd >= 0)
            gaps.append(double(us - lastEnd) / 1e3);
        else if (words.at(0) == "end")
            lastEnd = us;
    }
    return gaps;
}

} // namespace

int main(int argc, char *argv[]) {
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir appFolder;
    QTemporaryDir inputs;
    QTemporaryDir outputs;
    const QString logPath = appFolder.filePath(u"times.log"_s);
    qputenv("TRELLIN_BENCH_LOG", logPath.toLocal8Bit());
    if (!writeConverter(appFolder)) {
        std::fputs("batch_gap_ms: failed (converter)\n", stderr);
        return 1;
    }
    NoDialogs dialogs;
    Form1 window(&dialogs, appFolder.path());
    window.setInputFiles(makeInputs(inputs));
    window.findChild<QLineEdit *>(u"Text2"_s)->setText(outputs.path() + u'/');
    window.show();
    window.convert();
    QElapsedTimer clock;
    clock.start();
    while (window.isConverting() && clock.elapsed() < 120000)
        QTest::qWait(20);

    QList<double> gaps = gapsFrom(logPath);
    if (window.isConverting() || window.statusText() != u"Done"_s || gaps.size() != fileCount - 1) {
        std::fprintf(stderr, "batch_gap_ms: failed (%s, %d gaps)\n",
                     qPrintable(window.statusText()), int(gaps.size()));
        return 1;
    }
    std::sort(gaps.begin(), gaps.end());
    std::printf("batch_gap_ms: %.1f ms\n", gaps.at(gaps.size() / 2));
    std::printf("batch_gap_max_ms: %.1f ms\n", gaps.constLast());
    return 0;
}
