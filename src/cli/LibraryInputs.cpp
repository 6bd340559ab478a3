/*
 * Replaces the folders among the inputs by the files a scan finds in them, rewriting the options
 * in place. Without --recursive the options stay untouched.
 */
#include "LibraryInputs.h"

#include "BatchRequest.h"
#include "LibraryScan.h"

QStringList expandLibrary(CliOptions &options, const QString &outputFolder, bool converting) {
    if (!options.recursive)
        return {};
    Library library = LibraryScan(outputFolder, converting ? options.copyOthers : QStringList())
                          .scan(options.inputs);
    if (!converting)
        library.files.removeIf([](const LibraryFile &file) {
            return !file.skipReason.isEmpty() || !file.refusal.isEmpty();
        });
    BatchRequest expanded;
    expanded.outputFolder = outputFolder;
    expanded.addLibrary(library);
    // These four come from one addLibrary() call and are replaced together, ready for
    // batchRequestFor() to copy.
    options.inputs = expanded.inputs;
    options.inputFolders = expanded.inputFolders;
    options.copies = expanded.copies;
    options.libraryFiles = expanded.libraryFiles;
    return library.refusals;
}
