#pragma once

#include <QString>
#include <QStringList>

// The test tables write FFmpeg's arguments as one text; a run is found
// among the translated arguments as consecutive elements.
inline QStringList split(const QString &text) {
    return text.split(u' ', Qt::SkipEmptyParts);
}

inline bool containsRun(const QStringList &haystack, const QStringList &needle) {
    for (qsizetype i = 0; i + needle.size() <= haystack.size(); ++i) {
        if (haystack.mid(i, needle.size()) == needle)
            return true;
    }
    return false;
}
