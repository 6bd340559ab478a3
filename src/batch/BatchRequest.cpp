#include "BatchRequest.h"

#include "LibraryScan.h"

#include <QDir>
#include <QFileInfo>

ConversionChoices BatchRequest::choicesFor(const QString &input) const {
    ConversionChoices choices;
    choices.profileName = profileName;
    choices.inputPath = QDir::cleanPath(QFileInfo(input).absoluteFilePath());
    choices.outputFolder = inputFolders.value(input, outputFolder);
    choices.inputFileTitle = QFileInfo(choices.inputPath).fileName();
    choices.custom = custom;
    choices.maxSize = maxSize;
    choices.tracks = tracks;
    return choices;
}

QString BatchRequest::destinationOf(const QString &input) const {
    if (copies.contains(input))
        return destinationPath(inputFolders.value(input, outputFolder),
                               QFileInfo(input).fileName());
    return destinationFor(choicesFor(input));
}

void BatchRequest::addLibrary(const Library &library) {
    for (const LibraryFile &file : library.files) {
        inputs.append(file.path);
        if (file.outputFolder != outputFolder)
            inputFolders.insert(file.path, file.outputFolder);
        if (file.copy)
            copies.insert(file.path);
        libraryFiles.insert(file.path, file);
    }
}
