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
//   ui-screenshot-driver --scene refusal|refusal-box|replace|profiles <work folder>
//       the window after a long refusal (with the box that shows it whole),
//       asking before it replaces a file (the desktop's own box), or with
//       the profile list opened and an entry's tooltip

#include "Form1.h"
#include "ProgressPanel.h"
#include "QtDialogService.h"
#include "ScriptedDialogs.h"
#include "ShutdownSignals.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>
#include <QToolTip>

#include <cstdio>

namespace {

// A converter that reports 42 % of a 100-second input and then waits.
const QByteArray slowConverter = QByteArrayLiteral("#!/bin/sh\n"
                                                   "echo '#trellin:duration 100.000'\n"
                                                   "for t in 10.000 20.000 30.000 42.000; do\n"
                                                   "  echo \"#trellin:position $t\"\n"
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

void sayReady() {
    std::puts("ready");
    std::fflush(stdout);
}

// A converter that refuses the way this FFmpeg refuses a codec it only reads.
const QByteArray refusingConverter =
    QByteArrayLiteral("#!/bin/sh\necho 'This FFmpeg can read xan_wc3 video but cannot write it. "
                      "Choose another video codec, for example mpeg4.'\nexit 1\n");

int showScene(QApplication &app, const QString &scene, const QDir &work) {
    writeFile(work.filePath(QStringLiteral("avformat.dll")), refusingConverter, true);
    const QString clip = work.filePath(QStringLiteral("holiday.avi"));
    writeFile(clip, "media", false);
    QtDialogService desktop;
    ScriptedDialogs scripted;
    scripted.fileAnswers = {clip};
    const bool desktopDialogs =
        scene == QStringLiteral("replace") || scene == QStringLiteral("refusal-box");
    Form1 window(desktopDialogs ? static_cast<DialogService *>(&desktop) : &scripted, work.path());
    window.show();
    window.setInputFile(clip);
    auto *profiles = window.findChild<QComboBox *>(QStringLiteral("Combo1"));
    profiles->setCurrentIndex(profiles->findText(QStringLiteral("MP3 Sound (MP3)")));
    if (scene.startsWith(QStringLiteral("refusal"))) {
        window.convert();
        if (scene == QStringLiteral("refusal-box")) {
            // Enter on the status line, as a keyboard user opens it.
            QTimer::singleShot(300, &window, [&window] {
                QWidget *line = window.findChild<QWidget *>(QStringLiteral("Label9"));
                line->setFocus();
                QCoreApplication::postEvent(
                    line, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
            });
        }
        QTimer::singleShot(1000, &app, sayReady);
    } else if (scene == QStringLiteral("replace")) {
        const QString folder = work.filePath(QStringLiteral("Converted"));
        QDir().mkpath(folder);
        writeFile(folder + QStringLiteral("/holiday.mp3"), "an earlier file", false);
        QTimer::singleShot(300, &window, [&window] { window.convert(); });
        QTimer::singleShot(1000, &app, sayReady);
    } else {
        QTimer::singleShot(300, profiles, [profiles] {
            profiles->setCurrentIndex(3);
            profiles->showPopup();
        });
        // The tooltip the mouse would bring up over the chosen entry.
        QTimer::singleShot(700, profiles, [profiles] {
            const QRect entry = profiles->view()->visualRect(profiles->view()->currentIndex());
            QToolTip::showText(
                profiles->view()->viewport()->mapToGlobal(entry.bottomRight() - QPoint(60, 0)),
                profiles->itemData(3, Qt::ToolTipRole).toString(), profiles->view());
        });
        QTimer::singleShot(1000, &app, sayReady);
    }
    return app.exec();
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--scene")
        return showScene(app, QString::fromLocal8Bit(argv[2]),
                         QDir(QString::fromLocal8Bit(argv[3])));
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
    // A destination that exists is replaced, as the converter is asked to.
    dialogs.replaceAnswers = {ReplaceAnswer::Replace};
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
