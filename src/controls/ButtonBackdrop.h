#pragma once

#include <QImage>

class QWidget;

// The see-through face: a copy of the parent's pixels behind the control.
class ButtonBackdrop {
public:
    // The parent's pixels behind control, control-sized; a null image when
    // they cannot be read (no parent).
    static QImage CaptureBackdrop(QWidget *control);
};
