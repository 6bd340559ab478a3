#include "CommandPrinter.h"

#include "AVC.h"
#include "ConversionRequest.h"
#include "InputChoices.h"
#include "TextOutput.h"

#include <QTimer>

int printConverterCommands(const CliOptions &options, const QString &outputFolder) {
    const BatchRequest request = batchRequestFor(options, outputFolder);
    QTimer timer1;
    for (const QString &input : request.inputs) {
        // A job of its own for each input, so no setting carries over.
        AVC job(&timer1);
        if (!prepareConversion(job, request.choicesFor(input), {}))
            return 2;
        printTo(stdout, job.commandLine(true) + u'\n');
    }
    return 0;
}
