#pragma once

#include "MediaFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// What FFmpeg's log says about the files it opened ("Input #0, avi, from
// ...") and set up for writing ("Output #0, mp4, to ..."): each file's
// duration, streams and chapters, and how many frames of each input stream
// it decoded, read line by line as the log comes. Memory stays bounded: a
// few files with a bounded number of streams each are kept, and each text
// is cut short.
class MediaLayout {
public:
    using Colour = MediaColour;
    using Stream = MediaStream;

    using File = MediaFile;

    void takeLine(QByteArrayView line);

    // The files FFmpeg numbered 0 among its inputs and its outputs.
    const File &input(int index = 0) const;
    const File &output() const { return m_output; }

private:
    enum class Section { Plain, FileMetadata, StreamMetadata, StreamSideData, Chapters };

    void takeListingLine(QByteArrayView line);
    void takeStreamDetail(QByteArrayView line);
    void takeFileTag(QByteArrayView line);
    void takeDecodedFrames(QByteArrayView line);
    void takeDecodingError(QByteArrayView line);
    Stream *stream(int file, int index);

    QList<File> m_inputs;
    File m_output;
    File *m_current = nullptr;
    Section m_section = Section::Plain;
    bool m_durationGuessed = false;
    bool m_seekFailed = false;
};
