#pragma once

#include <QFont>

// The window's two faces, with look-alikes for desktops that lack them.
QFont sansSerifFont(qreal points); // "MS Sans Serif"
QFont arialFont(qreal points);     // "Arial"
