#pragma once

#include <QImage>

class QWidget;

// The see-through face: a copy of the parent's pixels behind the control.
class ButtonBackdrop {
public:
    // The parent's pixels under `control`, in the control's size at its
    // device pixel ratio. The control is shrunk to height 0 for the moment
    // of the grab so that the parent's own drawing and the siblings behind
    // it show; the caller must ignore the two size changes this causes. A
    // null image when there is no parent or the control has no area.
    static QImage CaptureBackdrop(QWidget *control);
};
