#pragma once

#include "OutputProfile.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What reading one profile file gave: the profile, or why it was refused.
struct ProfileFileReading {
    std::optional<OutputProfile> profile;
    QString problem; // empty when the profile was read
};

// Why `name` cannot name a profile (it holds a control character or a line
// break, which would split the list of names), or an empty text.
QString profileNameProblem(const QString &name);

// Reads a profile file's JSON text:
//   {"format": 1, "name": "...", "extension": ".mp4", "description": "...",
//    "max_size": "25M", "audio": "first", "subtitles": "eng,deu",
//    "settings": {"VideoCodec": "libx264", "DeInterlace": false, ...}}
// "format" is a positive whole number; a file without it is of format 1, and
// a file of a newer format than this program reads is refused.
// "audio" (all, first or language codes) and "subtitles" (all, none or
// language codes) choose the tracks that come through; each is "all" when
// the file does not give it.
// Settings use the job's setting names, all but SourceFile and DestFile.
// Values are texts of one word (the job splits values at blanks into
// converter options, so a blank would let a file add options of its own);
// DeInterlace and SameQuality take true or false. "max_size" is optional:
// the largest size of an output file, a size text (ByteSize) or a number of
// bytes. A key given twice in one object refuses the file.
ProfileFileReading readProfileFile(const QByteArray &json);

// The JSON text of a profile file that readProfileFile() reads back as
// `profile`.
QByteArray profileFileText(const OutputProfile &profile);
