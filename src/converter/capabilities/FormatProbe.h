#pragma once

#include <QString>
#include <QStringList>

// Which output format FFmpeg picks for a file name's extension, asked
// without writing anything: FFmpeg is given the name with no input, so it
// chooses the format and then stops because there is nothing to write. The
// name lies under /dev/null, where no file can be made in any case.
struct FormatProbe {
    enum class Answer { Writable, Unwritable, Unknown };

    Answer answer = Answer::Unknown;
    QString muxer; // FFmpeg's name of the format, when Writable

    // The arguments (after the program) that ask about this extension,
    // given without its dot.
    static QStringList arguments(const QString &extension);
    static FormatProbe parse(const QString &log);
};
