#include "FirstShowProbe.h"
#include "Form1.h"
#include "ShutdownSignals.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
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
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/trellin/trellin-media-converter.png")));

    ShutdownSignals termination;
    Form1 window;
    // Every way of ending the program goes through the window's unload step:
    // the close button, a termination signal and the end of the session.
    QObject::connect(&termination, &ShutdownSignals::terminationRequested, &window, &QWidget::close);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, &Form1::unload);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, &Form1::unload);

    if (qEnvironmentVariableIsSet("TRELLIN_QUIT_WHEN_SHOWN"))
        window.installEventFilter(new FirstShowProbe(&window));

    centreOnScreen(window);
    window.show();
    return app.exec();
}
