#pragma once

#include "CliOptions.h"
#include "ConversionRequest.h"

#include <QString>

// An input as given on the command line, made absolute and clean: the form in
// which inputs and output files are compared.
QString absoluteInputPath(const QString &input);

// The choices the window would hand to the conversion request for one input,
// with the options of this command line.
ConversionChoices choicesForInput(const CliOptions &options, const QString &outputFolder,
                                  const QString &input);
