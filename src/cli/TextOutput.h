#pragma once

#include <QString>

#include <cstdio>

// Writes `text` to the stream in the local encoding and flushes it, so that
// what goes to standard output and standard error comes in the order
// written. What a terminal would obey in it is escaped (TerminalText).
void printTo(std::FILE *stream, const QString &text);
