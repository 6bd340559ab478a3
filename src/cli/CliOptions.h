#pragma once

#include "ConversionRequest.h"

#include <QString>
#include <QStringList>

// What the command line asks trellin-convert to do.
struct CliOptions {
    bool help = false;
    bool version = false;
    bool listProfiles = false;
    bool printCommand = false;
    bool print0 = false; // output paths end with NUL instead of a newline
    QString profileName;
    QString outputDir; // empty: the window's default output folder
    CustomFormatValues custom;
    QStringList inputs;
};
