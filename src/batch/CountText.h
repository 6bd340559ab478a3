#pragma once

#include <QString>

// Counts as the front ends write them, with a comma between thousands
// ("1,204"), whatever the desktop's language.
QString countText(qsizetype count);
// "1 folder", "3 folders", "1,204 files".
QString countedNoun(qsizetype count, const QString &singular, const QString &plural);
