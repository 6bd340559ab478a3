#pragma once

#include "ConversionRequest.h"
#include "ExistingOutput.h"

#include <QString>
#include <QStringList>

// What a batch converts: the inputs, the chosen profile (or the Custom Format
// values), the output folder, and how many conversions may run at once.
struct BatchRequest {
    QStringList inputs; // as the user gave them; each is made absolute for its job
    QString profileName;
    CustomFormatValues custom;
    QString outputFolder;
    int parallel = 1;
    ExistingOutput existing = ExistingOutput::Replace;

    // The choices a single conversion of one input would get.
    ConversionChoices choicesFor(const QString &input) const;
};
