#include "FirstShowProbe.h"
#include "Form1.h"
#include "ShutdownSignals.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace {

void centreOnScreen(QWidget &window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    window.move(available.center() - window.rect().center());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("trellin-media-converter"));

    ShutdownSignals termination;
    Form1 window;
    QApplication::setWindowIcon(window.windowIcon());
    // Every way of ending the program goes through the window's unload step:
    // the close button, a termination signal and the end of the session.
    QObject::connect(&termination, &ShutdownSignals::terminationRequested, &window, [&window] {
        window.close();
        // Also leaves a modal dialog that may be open.
        QCoreApplication::quit();
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, &Form1::unload);
    // The session manager asks before logging out; the logout may still be
    // cancelled, so only the options are saved here.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, &Form1::saveSettings);

    // TRELLIN_REPORT_SHOWN announces the first paint ("quit" also ends the
    // program there), for start-up benchmarks and tests.
    const QString report = qEnvironmentVariable("TRELLIN_REPORT_SHOWN");
    if (!report.isEmpty())
        window.installEventFilter(new FirstShowProbe(report == QStringLiteral("quit"), &window));

    centreOnScreen(window);
    window.show();
    return app.exec();
}
