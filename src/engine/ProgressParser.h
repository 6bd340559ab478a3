#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Learns from the converter's lines for programs (ConverterContract) how
// long the input is and how far the conversion has come:
// "#trellin:duration 62.500" and "#trellin:position 12.340". FFmpeg's log,
// which shares the output, is not read.
//
// A conversion that runs FFmpeg several times (two passes, a new try at a
// lower rate) says before each run which part of the work it covers
// ("Pass 2 of 2: 26% to 100% of the work", ConverterContract): the
// positions of that run are then read as positions of the whole, in that
// part of the input's length.
//
// Fed with raw chunks as they arrive; a line split across chunks at any byte
// is put together first. Only complete lines are read, malformed ones are
// ignored, and memory stays bounded whatever the output.
class ProgressParser {
public:
    static constexpr qsizetype MaxLineLength = 4096;

    // Answers true when the duration or the position changed.
    bool feed(QByteArrayView chunk);
    void reset();

    // The input's length in seconds, or -1 while unknown (also for inputs
    // whose length the converter does not know).
    double durationSeconds() const { return m_duration; }
    // The position reached in seconds, or -1 before the first one; of the
    // whole work, when the runs say their parts.
    double positionSeconds() const { return m_position; }
    // How many runs have said their part so far.
    int passes() const { return m_passes; }

    // Whether a line of the converter's output is one of its lines for
    // programs, which are not for people to read.
    static bool isMachineLine(QByteArrayView line);

private:
    bool readLines(QByteArrayView lines);
    bool readDuration(QByteArrayView lines);
    bool readPosition(QByteArrayView lines);
    // The part of the work a run covers, as shares of it.
    struct Part {
        double from = 0;
        double to = 1;
    };
    static std::optional<Part> passPart(QByteArrayView line);
    double ofTheWhole(double seconds) const;
    void keepPartial(QByteArrayView bytes);

    QByteArray m_partial;
    bool m_durationSeen = false;
    double m_duration = -1;
    double m_position = -1;
    Part m_part;
    int m_passes = 0;
};
