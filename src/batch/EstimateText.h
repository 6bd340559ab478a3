#pragma once

#include <QString>
#include <QtGlobal>

// An expected size and conversion time as the front ends show them:
// "About 37 MB, about 1:35".
namespace EstimateText {

QString of(qint64 bytes, double seconds);
// The same for several files: "About 110 MB, about 4:50 for 3 files".
QString forFiles(qint64 bytes, double seconds, int files);

} // namespace EstimateText
