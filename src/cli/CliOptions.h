#pragma once

#include "ConversionRequest.h"
#include "ExistingOutput.h"

#include <QString>
#include <QStringList>

// What the command line asks trellin-convert to do.
struct CliOptions {
    bool help = false;
    bool version = false;
    bool listProfiles = false;
    bool verbose = false;       // --list-profiles also names missing encoders
    bool checkProfiles = false; // report the profile files that are skipped
    QString saveProfile;        // save the Custom Format values under this name
    bool printCommand = false;
    bool explain = false; // say what the converter would fit and refuse
    bool print0 = false;  // output paths end with NUL instead of a newline
    int jobs = 1;         // conversions at once
    ExistingOutput existing = ExistingOutput::Replace; // -n, --keep-both
    QString profileName;
    QString outputDir; // empty: the window's default output folder
    CustomFormatValues custom;
    QStringList inputs;
};
