#include "InputChoices.h"

#include <QDir>
#include <QFileInfo>

QString absoluteInputPath(const QString &input) {
    return QDir::cleanPath(QFileInfo(input).absoluteFilePath());
}

ConversionChoices choicesForInput(const CliOptions &options, const QString &outputFolder,
                                  const QString &input) {
    ConversionChoices choices;
    choices.profileName = options.profileName;
    choices.inputPath = absoluteInputPath(input);
    choices.outputFolder = outputFolder;
    choices.inputFileTitle = QFileInfo(choices.inputPath).fileName();
    choices.custom = options.custom;
    return choices;
}
