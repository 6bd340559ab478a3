#include "CommandPrinter.h"

#include "AVC.h"
#include "ConversionRequest.h"
#include "InputChoices.h"

#include <QTimer>

#include <cstdio>

int printConverterCommands(const CliOptions &options, const QString &outputFolder) {
    const BatchRequest request = batchRequestFor(options, outputFolder);
    QTimer timer1;
    for (const QString &input : request.inputs) {
        // A job of its own for each input, so no setting carries over.
        AVC job(&timer1);
        if (!prepareConversion(job, request.choicesFor(input), {}))
            return 2;
        const QByteArray line = (job.commandLine(true) + u'\n').toLocal8Bit();
        std::fputs(line.constData(), stdout);
    }
    std::fflush(stdout);
    return 0;
}
