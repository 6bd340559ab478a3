/*
 * Escapes first and encodes afterwards, so the check sees whole characters rather than bytes.
 */
#include "TextOutput.h"

#include "TerminalText.h"

void printTo(std::FILE *stream, const QString &text) {
    std::fputs(TerminalText::lines(text).toLocal8Bit().constData(), stream);
    std::fflush(stream);
}
