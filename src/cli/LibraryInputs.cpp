#include "LibraryInputs.h"

#include "BatchRequest.h"
#include "LibraryScan.h"

QStringList expandLibrary(CliOptions &options, const QString &outputFolder, bool withCopies) {
    if (!options.recursive)
        return {};
    const Library library =
        LibraryScan(outputFolder, withCopies ? options.copyOthers : QStringList())
            .scan(options.inputs);
    BatchRequest expanded;
    expanded.outputFolder = outputFolder;
    expanded.addLibrary(library);
    options.inputs = expanded.inputs;
    options.inputFolders = expanded.inputFolders;
    options.copies = expanded.copies;
    return library.refusals;
}
