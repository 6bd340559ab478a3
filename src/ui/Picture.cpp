/*
 * Loads a resource and its optional larger version into one QIcon, then lets the icon supply a
 * pixmap for the current device pixel ratio. The logical size is read once from the base resource
 * and stays fixed, so only the pixel density changes.
 */
#include "Picture.h"

#include <QEvent>
#include <QFileInfo>
#include <QImageReader>

namespace {

QString twiceAsLargeName(const QString &resource) {
    const int dot = resource.lastIndexOf(QLatin1Char('.'));
    const int slash = resource.lastIndexOf(QLatin1Char('/'));
    if (dot <= slash)
        return resource + QStringLiteral("@2x");
    return resource.left(dot) + QStringLiteral("@2x") + resource.mid(dot);
}

} // namespace

QIcon pictureVersions(const QString &resource) {
    QIcon versions;
    versions.addFile(resource);
    const QString twiceAsLarge = twiceAsLargeName(resource);
    if (QFileInfo::exists(twiceAsLarge))
        versions.addFile(twiceAsLarge);
    return versions;
}

Picture::Picture(const QString &resource, QWidget *parent)
    : QLabel(parent), m_versions(pictureVersions(resource)), m_size(QImageReader(resource).size()) {
    showAtCurrentRatio();
}

bool Picture::event(QEvent *event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal)
        showAtCurrentRatio();
    return QLabel::event(event);
}

// At a ratio between 1 and 2 the larger version is scaled down smoothly,
// which stays sharper than the smaller one scaled up.
void Picture::showAtCurrentRatio() {
    const qreal ratio = devicePixelRatioF();
    // Showing the widget again at an unchanged ratio needs no new pixmap.
    if (!pixmap().isNull() && pixmap().devicePixelRatio() == ratio)
        return;
    setPixmap(m_versions.pixmap(m_size, ratio));
}
