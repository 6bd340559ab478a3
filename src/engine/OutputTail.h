#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Keeps the last non-empty line of a process's output, fed with raw chunks
// as they arrive. Lines end in \n or \r (progress lines end in \r). Only the
// first bytes of an overlong line are kept, so memory stays bounded whatever
// the output.
class OutputTail {
public:
    static constexpr qsizetype MaxLineLength = 2048;

    void feed(QByteArrayView chunk);
    // The last non-empty line, trimmed; empty when there was none.
    QString lastLine() const;

private:
    static bool isBlank(QByteArrayView line);

    QByteArray m_partial; // the line still being written
    QByteArray m_last;    // the last complete non-empty line
};
