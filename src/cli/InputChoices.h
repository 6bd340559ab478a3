#pragma once

#include "BatchRequest.h"
#include "CliOptions.h"

#include <QString>

// The batch the options of this command line ask for: the inputs, the
// profile or Custom Format values, and the output folder, as the window
// would hand them to the conversion request.
BatchRequest batchRequestFor(const CliOptions &options, const QString &outputFolder);
