#pragma once

#include <QString>

// Prints a path on standard output in its own bytes, so that any name the
// file system takes prints as it is, ended by a newline or, with `print0`, by
// a NUL, since a newline may be part of a name. On a terminal, which a
// script does not read, what the terminal would obey is shown escaped
// (TerminalText).
void printPathLine(const QString &path, bool print0);
