// Shows the main window in the middle of a conversion, with its progress bar,
// so that scripts/screenshot.sh can take a picture of it, and so that tests
// can kill a window that is converting. Prints "ready" once the window is in
// that state and runs until it is stopped.
//
//   ui-screenshot-driver <work folder>
//       converts a stand-in file with a stand-in converter that stops at 42 %
//   ui-screenshot-driver <work folder> <input file> <application folder>
//       converts the input with the converter of that application folder
//       into the work folder, "ready" at the first percent

#include "Form1.h"
#include "ProgressPanel.h"
#include "ScriptedDialogs.h"
#include "ShutdownSignals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace {

// A converter that reports 42 % of a 100-second input and then waits.
const QByteArray slowConverter =
    QByteArrayLiteral("#!/bin/sh\n"
                      "echo '  Duration: 00:01:40.00, start: 0.000000, bitrate: 900 kb/s'\n"
                      "for t in 00:00:10.00 00:00:20.00 00:00:30.00 00:00:42.00; do\n"
                      "  echo \"frame=  300 fps= 30 q=2.0 size=     512kB time=$t bitrate= "
                      "400.0kbits/s speed=1.0x\"\n"
                      "  sleep 0.5\n"
                      "done\n"
                      "while true; do sleep 1; done\n");

void writeFile(const QString &path, const QByteArray &content, bool executable) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(content);
    file.close();
    if (executable)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

struct DriverSetup {
    QString input;
    QString applicationFolder;
    int readyPercent = 0;
    QString outputFolder; // empty: the window's default
};

DriverSetup standInSetup(const QDir &work) {
    writeFile(work.filePath(QStringLiteral("avformat.dll")), slowConverter, true);
    const QString clip = work.filePath(QStringLiteral("holiday.avi"));
    writeFile(clip, "media", false);
    return {clip, work.path(), 42, QString()};
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (argc != 2 && argc != 4) {
        std::fputs(
            "usage: ui-screenshot-driver <work folder> [<input file> <application folder>]\n",
            stderr);
        return 2;
    }
    const QDir work(QString::fromLocal8Bit(argv[1]));
    const DriverSetup setup =
        argc == 4 ? DriverSetup{QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), 1,
                                work.path() + QLatin1Char('/')}
                  : standInSetup(work);

    // Asked to end, the window goes as on an ordinary exit, which stops
    // its converter; nothing this program started outlives it.
    ShutdownSignals termination;
    QObject::connect(&termination, &ShutdownSignals::terminationRequested, &app,
                     &QCoreApplication::quit);
    ScriptedDialogs dialogs;
    dialogs.fileAnswers = {setup.input};
    Form1 window(&dialogs, setup.applicationFolder);
    window.show();
    window.browseInputFile();
    if (!setup.outputFolder.isEmpty()) {
        dialogs.folderAnswers = {setup.outputFolder};
        window.browseOutputFolder();
    }
    window.convert();

    auto *progress = window.findChild<ProgressPanel *>();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        if (progress->isVisible() && progress->percent() >= setup.readyPercent) {
            poll.stop();
            std::puts("ready");
            std::fflush(stdout);
        }
    });
    poll.start(100);
    return app.exec();
}
