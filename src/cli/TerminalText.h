#pragma once

#include <QString>

// Text as a terminal is to show it. A file name, a track title or what the
// converter says may hold characters that a terminal obeys instead of
// showing: control characters (ESC starts sequences that move the cursor,
// clear the screen or set the window's title) and the characters that turn
// the direction of the text that follows. Those are shown escaped, as "\e",
// "\r", "\x07" or "\u202e", so that what is printed is what the name holds.
namespace TerminalText {

// For the program's own lines: their line breaks and tabs stay.
QString lines(const QString &text);
// For one line of a status that is redrawn in place: line breaks and tabs
// are escaped too.
QString line(const QString &text);

} // namespace TerminalText
