#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Keeps the last non-empty line of a converter's output that is for people,
// fed with raw chunks as they arrive: its lines for programs
// (ProgressParser::isMachineLine) are passed over. Lines end in \n or \r
// (FFmpeg's statistics lines end in \r). Only the first bytes of an
// overlong line are kept, so memory stays bounded whatever the output.
class OutputTail {
public:
    static constexpr qsizetype MaxLineLength = 2048;

    void feed(QByteArrayView chunk);
    // The last non-empty line for people, trimmed; empty when there was none.
    QString lastLine() const;

private:
    // Neither blank nor a line for programs.
    static bool isShown(QByteArrayView line);

    QByteArray m_partial; // the line still being written
    QByteArray m_last;    // the last complete line shown
};
