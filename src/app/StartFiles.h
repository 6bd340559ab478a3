#pragma once

#include <QString>
#include <QStringList>

// The files the window loads at start, picked from the files on its command
// line, with the notes to print on standard error about the ones left out.
struct StartFiles {
    QStringList paths; // absolute, in command-line order; empty when there is nothing to load
    QStringList notes; // one line each
};

// Like the input chooser, the window only takes existing files. One file is
// loaded as the input; several become a batch.
StartFiles chooseStartFiles(const QStringList &files);
