#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Reads FFmpeg's log as it is passed on, to say in FFmpeg's own words why a
// run failed: which line says best why, and whether FFmpeg reported a failed
// write (FFmpeg 5.1 exits with 0 after "Error writing trailer of ..." or
// "Error closing file ..."). Nothing is decided by its words: whether a run
// failed is its exit status and the check of its file. FFmpeg's last words
// ("Conversion failed!") and generic follow-ups ("Error initializing output
// stream ... maybe incorrect parameters") never win over a line with a real
// cause, and a cause on the output file wins over everything.
//
// Memory stays bounded: only a few lines are kept, each cut at maxLine.
class FfmpegLog {
public:
    static constexpr qsizetype maxLine = 4096;

    // writeName: the temporary file as FFmpeg was told to write it.
    explicit FfmpegLog(const QByteArray &writeName);

    void feed(QByteArrayView chunk);
    // Takes a last line that has no line end.
    void finish();

    bool reportsWriteError() const { return m_writeError; }
    // The line that says best why the run failed, naming `destination`
    // where FFmpeg named the temporary file; empty when FFmpeg gave none.
    QByteArray failureLine(const QByteArray &destination) const;
    // FFmpeg's last non-blank line as it printed it.
    QByteArray lastLine() const { return m_last; }
    bool endsWithLineEnd() const { return m_partial.isEmpty(); }

    // How much a line tells about a failure: -1 progress and last words,
    // 0 no error, 1 generic, 2 a cause, 3 a cause with the system's or
    // FFmpeg's reason, 4 the same on the output file.
    int weight(QByteArrayView line) const;
    bool isWriteError(QByteArrayView line) const;

private:
    void append(QByteArrayView bytes);
    void takeLine(QByteArrayView line);
    bool namesWriteFile(QByteArrayView line) const;
    QByteArray rewritten(QByteArray line, const QByteArray &destination) const;

    QByteArray m_writeName;
    QByteArray m_writeFileName;
    QByteArray m_partial;
    QByteArray m_best;
    int m_bestWeight = 0;
    QByteArray m_last;
    bool m_lastIsPlain = false;
    bool m_writeError = false;
};
