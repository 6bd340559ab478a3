#pragma once

#include <QString>
#include <QStringList>

// The file the window loads at start, picked from the files on its command
// line, with the notes to print on standard error about the rest.
struct StartFile {
    QString path;      // absolute; empty when there is nothing to load
    QStringList notes; // one line each
};

// The window converts one file at a time, so it takes the first file. Like
// the input chooser it only takes an existing file.
StartFile chooseStartFile(const QStringList &files);
