/*
 * Combines the batch's shared settings with one input, whose title comes from the cleaned absolute
 * path: "a/../b.avi" gives "b.avi".
 */
#include "BatchRequest.h"

#include <QDir>
#include <QFileInfo>

ConversionChoices BatchRequest::choicesFor(const QString &input) const {
    ConversionChoices choices;
    choices.profileName = profileName;
    choices.inputPath = QDir::cleanPath(QFileInfo(input).absoluteFilePath());
    choices.outputFolder = outputFolder;
    choices.inputFileTitle = QFileInfo(choices.inputPath).fileName();
    choices.custom = custom;
    return choices;
}
