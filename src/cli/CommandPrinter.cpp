#include "CommandPrinter.h"

#include "AVC.h"
#include "ConversionRequest.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

int printConverterCommands(const CliOptions &options, const QString &outputFolder) {
    QTimer timer1;
    for (const QString &input : options.inputs) {
        // A job of its own for each input, so no setting carries over.
        AVC job(&timer1);
        ConversionChoices choices;
        choices.profileName = options.profileName;
        choices.inputPath = QDir::cleanPath(QFileInfo(input).absoluteFilePath());
        choices.outputFolder = outputFolder;
        choices.inputFileTitle = QFileInfo(input).fileName();
        choices.custom = options.custom;
        if (!prepareConversion(job, choices, {}))
            return 2;
        const QByteArray line = (job.commandLine(true) + u'\n').toLocal8Bit();
        std::fputs(line.constData(), stdout);
    }
    std::fflush(stdout);
    return 0;
}
