#pragma once

#include <QSet>
#include <QString>

// The path beside `path` for a new file that keeps the existing one:
// "holiday.mp4" gives "holiday (2).mp4", or "holiday (3).mp4" when that is
// taken too, and so on. A name is taken when something exists at it or
// when it is in `taken` (the outputs of other conversions of the same run,
// each as QDir::cleanPath gives it). A name without an extension gets the
// number at its end.
QString freeOutputName(const QString &path, const QSet<QString> &taken = {});
