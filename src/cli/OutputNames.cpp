/*
 * Takes each destination from the batch request, so names follow the same options as the other
 * commands.
 */
#include "OutputNames.h"

#include "InputChoices.h"
#include "PathOutput.h"

int printOutputNames(const CliOptions &options, const QString &outputFolder) {
    const BatchRequest request = batchRequestFor(options, outputFolder);
    for (const QString &input : request.inputs)
        printPathLine(request.destinationOf(input), options.print0);
    return 0;
}
