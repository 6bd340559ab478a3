// button-gallery: renders the owner-drawn button to PNG files.

#include "GalleryOptions.h"
#include "GalleryPalette.h"
#include "GalleryRenderer.h"

#include <QApplication>
#include <QFont>
#include <QTextStream>

int main(int argc, char *argv[]) {
    // A drawing tool: no window is needed unless a platform is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // --scale draws as a screen of that density does: the buttons take
    // their pixel ratio from the screen.
    if (const auto scale = GalleryOptions::scaleArgument(argc, argv))
        qputenv("QT_SCALE_FACTOR", QByteArray::number(*scale));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("button-gallery"));
    QApplication::setPalette(GalleryPalette::palette());
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 8));

    QTextStream err(stderr);
    QString error;
    const auto options = GalleryOptions::parse(QApplication::arguments(), error);
    if (!options) {
        if (error.isEmpty())
            return 0;
        err << "button-gallery: " << error << "\n";
        return 2;
    }
    const QImage image = options->sheet ? GalleryRenderer::renderSheet()
                                        : GalleryRenderer::renderButton(*options, error);
    if (image.isNull()) {
        err << "button-gallery: " << error << "\n";
        return 1;
    }
    if (!image.save(options->out, "PNG")) {
        err << "button-gallery: cannot write \"" << options->out << "\"\n";
        return 1;
    }
    return 0;
}
