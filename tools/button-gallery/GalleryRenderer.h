#pragma once

#include "GalleryOptions.h"

#include <QImage>
#include <QString>

// Renders buttons into images: the control's own surface, with the pixels
// that the window shape cuts away made transparent.
class GalleryRenderer {
public:
    // A null image and an error text when a picture cannot be read.
    static QImage renderButton(const GalleryOptions &options, QString &error);
    static QImage renderSheet();
};
