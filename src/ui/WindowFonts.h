#pragma once

#include <QFont>

// The window's two faces, with look-alikes for desktops that lack them.
QFont sansSerifFont(qreal points); // "MS Sans Serif"
QFont arialFont(qreal points);     // "Arial"

class QWidget;

// Makes the control's font smaller, in quarter points, until `caption` fits
// in `available` pixels: the specified faces are not on every desktop, and a
// look-alike may be wider. A font that fits already is left alone.
void shrinkFontToFit(QWidget *control, const QString &caption, int available);
