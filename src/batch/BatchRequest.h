#pragma once

#include "ConversionRequest.h"
#include "ExistingOutput.h"
#include "LibraryFile.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

struct Library;

// What a batch converts: the inputs, the chosen profile (or the Custom Format
// values), the output folder, and how many conversions may run at once.
struct BatchRequest {
    QStringList inputs; // as the user gave them; each is made absolute for its job
    QString profileName;
    CustomFormatValues custom;
    QString outputFolder;
    int parallel = 1;
    // A library's inputs go to folders of their own below outputFolder
    // (LibraryScan): keyed by the input as given, the names of its folder
    // below outputFolder joined by '/' ("Artist/Album").
    QHash<QString, QString> inputFolders;
    // Inputs, as given, that are copied as they are instead of converted.
    QSet<QString> copies;
    // A library's files as the search found them, keyed by the input as
    // given: how each is read, or why it is not.
    QHash<QString, LibraryFile> libraryFiles;
    // The largest size of each output file in bytes, in place of the
    // profile's own; 0 keeps the profile's.
    qint64 maxSize = 0;
    // What a conversion does when its output file exists already.
    ExistingOutput existing = ExistingOutput::Replace;
    // Tracks chosen for every input in place of the profile's choice.
    TrackChoices tracks;

    // The choices a single conversion of one input would get.
    ConversionChoices choicesFor(const QString &input) const;
    // The file its conversion or copy writes.
    QString destinationOf(const QString &input) const;
    // The folder its conversion or copy writes into.
    QString outputFolderOf(const QString &input) const;
    // Takes the files of a library as the inputs, each with its folder.
    void addLibrary(const Library &library);
};
