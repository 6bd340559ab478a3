#include "ButtonBackdrop.h"

#include <QWidget>

QImage ButtonBackdrop::CaptureBackdrop(QWidget *control) {
    // Not built yet: the see-through face shows the plain face fill.
    Q_UNUSED(control);
    return {};
}
