#include "FirstShowProbe.h"
#include "Form1.h"
#include "ShutdownSignals.h"
#include "StartFiles.h"
#include "WindowCommandLine.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

void centreOnScreen(QWidget &window) {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    window.move(available.center() - window.rect().center());
}

void printTo(std::FILE *stream, const QString &text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

QStringList argumentsAfterProgramName(int argc, char *argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char *argv[]) {
    // Help and version are answered before the window system is touched, so
    // that they work without a display (the manual page is made from them).
    const WindowCommandLine early = WindowCommandLine::parse(argumentsAfterProgramName(argc, argv));
    if (early.action() == WindowCommandLine::Action::ShowHelp) {
        printTo(stdout, WindowCommandLine::helpText());
        return 0;
    }
    if (early.action() == WindowCommandLine::Action::ShowVersion) {
        printTo(stdout, WindowCommandLine::versionText());
        return 0;
    }

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(u"io.github.trellin.MediaConverter"_s);
    // QApplication has taken out its own options by now.
    const WindowCommandLine commandLine =
        WindowCommandLine::parse(QCoreApplication::arguments().mid(1));
    if (commandLine.action() == WindowCommandLine::Action::Refuse) {
        printTo(
            stderr,
            u"trellin-media-converter: %1\nTry 'trellin-media-converter --help' for more.\n"_s.arg(
                commandLine.errorText()));
        return 2;
    }
    const StartFiles start = chooseStartFiles(commandLine.files());
    for (const QString &note : start.notes)
        printTo(stderr, u"trellin-media-converter: "_s + note + u'\n');

    ShutdownSignals termination;
    Form1 window;
    QApplication::setWindowIcon(window.windowIcon());
    // Every way of ending the program goes through the window's unload step:
    // the close button, a termination signal and the end of the session.
    QObject::connect(&termination, &ShutdownSignals::terminationRequested, &window, [&window] {
        // Unloaded before the close, so that nothing waits for an answer.
        window.unload();
        window.close();
        // Also leaves a modal dialog that may be open.
        QCoreApplication::quit();
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, &Form1::unload);
    // The session manager asks before logging out; the logout may still be
    // cancelled, so only the options are saved here.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, &Form1::saveSettings);

    window.setInputFiles(start.paths);

    // TRELLIN_REPORT_SHOWN announces the first paint and what the window
    // loaded ("quit" also ends the program there), for start-up benchmarks
    // and tests.
    const QString report = qEnvironmentVariable("TRELLIN_REPORT_SHOWN");
    if (!report.isEmpty())
        new FirstShowProbe(report == u"quit"_s, &window);

    centreOnScreen(window);
    window.show();
    return app.exec();
}
