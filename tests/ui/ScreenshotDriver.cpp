// Shows the main window in the middle of a conversion, with its progress bar,
// so that scripts/screenshot.sh can take a picture of it. Prints "ready" once
// the window is in that state and runs until it is stopped.
//
//   ui-screenshot-driver <work folder>

#include "Form1.h"
#include "ProgressPanel.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace {

// A converter that reports 42 % of a 100-second input and then waits.
const QByteArray slowConverter = QByteArrayLiteral(
    "#!/bin/sh\n"
    "echo '  Duration: 00:01:40.00, start: 0.000000, bitrate: 900 kb/s'\n"
    "for t in 00:00:10.00 00:00:20.00 00:00:30.00 00:00:42.00; do\n"
    "  echo \"frame=  300 fps= 30 q=2.0 size=     512kB time=$t bitrate= 400.0kbits/s speed=1.0x\"\n"
    "  sleep 0.5\n"
    "done\n"
    "while true; do sleep 1; done\n");

void writeFile(const QString &path, const QByteArray &content, bool executable)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(content);
    file.close();
    if (executable)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: ui-screenshot-driver <work folder>\n", stderr);
        return 2;
    }
    const QDir work(QString::fromLocal8Bit(argv[1]));
    writeFile(work.filePath(QStringLiteral("avformat.dll")), slowConverter, true);
    const QString clip = work.filePath(QStringLiteral("holiday.avi"));
    writeFile(clip, "media", false);

    ScriptedDialogs dialogs;
    dialogs.fileAnswers = {clip};
    Form1 window(&dialogs, work.path());
    window.show();
    window.browseInputFile();
    window.convert();

    auto *progress = window.findChild<ProgressPanel *>();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        if (progress->isVisible() && progress->percent() >= 42) {
            poll.stop();
            std::puts("ready");
            std::fflush(stdout);
        }
    });
    poll.start(100);
    return app.exec();
}
