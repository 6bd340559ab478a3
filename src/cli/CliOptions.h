#pragma once

#include "ConversionRequest.h"
#include "ExistingOutput.h"
#include "LibraryFile.h"

#include <QHash>
#include <QSet>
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
    bool explain = false;  // say what the converter would fit and refuse
    bool estimate = false; // say what size and time each conversion would give
    qint64 maxSize = 0;    // bytes each output may hold, in place of the profile's; 0 keeps it
    bool print0 = false;   // output paths end with NUL instead of a newline
    int jobs = 1;          // conversions at once
    ExistingOutput existing = ExistingOutput::Replace; // -n, --skip-existing, --keep-both
    bool tellsEachSkip = false;                        // -n: a line for each input left out
    QString profileName;
    QString outputDir; // empty: the window's default output folder
    CustomFormatValues custom;
    TrackChoices tracks; // --audio, --subtitles, --burn-subtitles
    QStringList inputs;

    bool recursive = false;       // folders among the inputs are libraries
    QStringList copyOthers;       // name patterns of a library's files copied as they are
    bool skipExisting = false;    // resuming: skipped inputs are counted, not each told
    QString reportFile;           // JSON lines, one for each input as it ends
    bool printOutputName = false; // print each output path and convert nothing

    // A library's files replace its folders among the inputs before anything
    // runs (LibraryInputs.h); these say where their outputs go.
    QHash<QString, QString> inputFolders;
    QSet<QString> copies;
    QHash<QString, LibraryFile> libraryFiles;
};
