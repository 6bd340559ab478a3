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
    QString profileName;
    QString outputDir; // empty: the window's default output folder
    CustomFormatValues custom;
    QStringList inputs;
};
