/*
 * Copies the parsed options into the request that estimating, explaining and naming outputs share.
 * An option that is not copied here does not reach them through the request.
 */
#include "InputChoices.h"

BatchRequest batchRequestFor(const CliOptions &options, const QString &outputFolder) {
    BatchRequest request;
    request.inputs = options.inputs;
    request.profileName = options.profileName;
    request.custom = options.custom;
    request.outputFolder = outputFolder;
    request.parallel = options.jobs;
    request.inputFolders = options.inputFolders;
    request.copies = options.copies;
    request.libraryFiles = options.libraryFiles;
    request.existing = options.existing;
    request.maxSize = options.maxSize;
    request.tracks = options.tracks;
    return request;
}
