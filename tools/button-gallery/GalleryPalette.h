#pragma once

#include <QPalette>
#include <QString>

// The fixed light system palette the gallery draws schemes 1 and 4 with, so
// that its images are the same on every machine.
class GalleryPalette {
public:
    static QPalette palette();
    // One line per system colour, for --help.
    static QString describe();
};
