#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Picks the converter's own notices out of its output: the lines that begin
// with its name and ": " ("avformat.dll: This FFmpeg has no libx264 encoder
// for h264 video; using mpeg4 instead"), such as a codec or a size it chose
// in place of the one asked for. FFmpeg's lines, which share the output,
// are passed over.
//
// Fed with raw chunks as they arrive; a line split across chunks at any byte
// is put together first. Only the first bytes of an overlong line are kept.
class ConverterNotices {
public:
    static constexpr qsizetype MaxLineLength = 2048;

    explicit ConverterNotices(const QString &converterName);

    // The notices of the lines this chunk completes, without the name.
    QStringList feed(QByteArrayView chunk);
    void reset();

private:
    void readLine(QStringList &notices);

    QByteArray m_prefix;
    QByteArray m_partial; // the line still being written
};
