#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Reads FFmpeg's report for programs (-progress): blocks of "key=value"
// lines, each block ended by "progress=continue" or, the last one,
// "progress=end". A block gives the position FFmpeg has written up to as
// "out_time_us", a whole number of microseconds in every FFmpeg since 5.1;
// it is "N/A" before anything is written (FFmpeg 7 writes such blocks early
// on), and negative for a moment when a stream starts before zero. The same
// time's other forms ("out_time" for people, "out_time_ms", which some
// versions also write in microseconds) and every other key are passed over.
//
// Fed with raw chunks as they arrive; a line split across chunks is put
// together first. Memory stays bounded: an overlong line is passed over.
class FfmpegProgress {
public:
    static constexpr qsizetype maxLine = 1024;

    // Answers how many blocks the chunk completed.
    int feed(QByteArrayView chunk);

    qint64 blocks() const { return m_blocks; }
    // Seconds, of the last block that gave a position; -1 before.
    double seconds() const { return m_seconds; }
    // The converter's line for its caller with the position
    // (ConverterContract::positionLine), when it moved since the last one
    // taken; empty otherwise.
    QByteArray takePositionLine();

private:
    void keep(QByteArrayView bytes);
    void takeLine(QByteArrayView line);
    void endBlock();

    QByteArray m_partial;
    bool m_overlong = false;
    double m_given = -1; // of the block being read
    qint64 m_blocks = 0;
    double m_seconds = -1;
    double m_told = -1;
};
