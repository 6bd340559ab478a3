/*
 * Derives an input's folder, destination and choices from the request's tables, which are keyed by
 * the input's text as given, so a path made absolute could miss its entries.
 */
#include "BatchRequest.h"

#include "LibraryScan.h"

#include <QDir>
#include <QFileInfo>

ConversionChoices BatchRequest::choicesFor(const QString &input) const {
    ConversionChoices choices;
    choices.profileName = profileName;
    choices.inputPath = QDir::cleanPath(QFileInfo(input).absoluteFilePath());
    choices.outputFolder = outputFolderOf(input);
    if (inputFolders.contains(input))
        choices.outputTree = outputFolder;
    choices.inputFileTitle = QFileInfo(choices.inputPath).fileName();
    choices.custom = custom;
    choices.maxSize = maxSize;
    choices.tracks = tracks;
    return choices;
}

QString BatchRequest::destinationOf(const QString &input) const {
    // A copy keeps its full file name, extension included; a conversion's name comes from its
    // choices.
    if (copies.contains(input))
        return destinationPath(outputFolderOf(input), QFileInfo(input).fileName());
    return destinationFor(choicesFor(input));
}

QString BatchRequest::outputFolderOf(const QString &input) const {
    // An input without an entry gives an empty text and goes straight into outputFolder.
    const QString below = inputFolders.value(input);
    return below.isEmpty() ? outputFolder : destinationPath(outputFolder, below) + u'/';
}

void BatchRequest::addLibrary(const Library &library) {
    for (const LibraryFile &file : library.files) {
        inputs.append(file.path);
        // Without an entry, choicesFor() leaves outputTree unset.
        if (!file.outputSubfolder.isEmpty())
            inputFolders.insert(file.path, file.outputSubfolder);
        if (file.copy)
            copies.insert(file.path);
        libraryFiles.insert(file.path, file);
    }
}
