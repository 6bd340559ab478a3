/*
 * Builds the estimate phrases shown to the user; forFiles() extends the text of of() with the file
 * count.
 */
#include "EstimateText.h"

#include "ByteSize.h"
#include "CountText.h"
#include "ProgressEstimator.h"

#include <algorithm>
#include <cmath>

QString EstimateText::of(qint64 bytes, double seconds) {
    // Both values are raised to at least 1: 0.2 seconds rounds to 0 and is passed on as 1.
    return QStringLiteral("About %1, about %2")
        .arg(ByteSize::shown(std::max<qint64>(bytes, 1), 2),
             ProgressEstimator::clockText(int(std::max(1.0, std::round(seconds)))));
}

QString EstimateText::forFiles(qint64 bytes, double seconds, int files) {
    return of(bytes, seconds) + QStringLiteral(" for ") +
           countedNoun(files, QStringLiteral("file"), QStringLiteral("files"));
}
