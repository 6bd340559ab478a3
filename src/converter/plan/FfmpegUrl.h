#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// How FFmpeg reads a name given for an input or output: a name that begins
// with letters, digits, '+', '-' or '.' followed by ':' is a URL whose
// protocol is that prefix ("file:", "pipe:", "http:"); anything else is a
// path on disk. The file protocol takes the rest after "file:" as a path
// as it stands, so "file://x" is the path "//x".
namespace FfmpegUrl {

// The protocol name FFmpeg reads in front of the name, or empty for a path.
QByteArray scheme(QByteArrayView name);

// The path a "file:" URL names, or the name itself when it has no scheme;
// empty for any other URL.
QByteArray filePath(QByteArrayView name);

// Every file on disk that FFmpeg may read for this input name: the path
// itself, the path behind "file:" (also with its %XX escapes decoded, as
// some FFmpeg versions read it), and the files inside the wrapping
// protocols (cache:, async:, crypto:, subfile, concat:). Network URLs give
// nothing.
QList<QByteArray> localFiles(QByteArrayView input);

// Every protocol FFmpeg uses to read this input name, the wrapping ones
// and those inside them; "file" for a path.
QList<QByteArray> protocols(QByteArrayView input);

QByteArray percentDecoded(QByteArrayView text);

// The last part of a name, after its last '/', as text for messages
// ("clip.avi").
QString fileName(QByteArrayView name);

} // namespace FfmpegUrl
