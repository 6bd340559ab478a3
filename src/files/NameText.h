#pragma once

#include <QByteArrayView>
#include <QString>

// A file name as the file system holds it, raw bytes, and as text. Qt reads
// names as UTF-8: a name that is not valid UTF-8 does not come back from
// its QString, so no path through Qt can name that file again. Such a name
// is shown with each byte that is not part of a character escaped
// ("bad\xff.flac"), and its backslashes doubled.
namespace NameText {

// Whether the name comes back unchanged from its text.
bool isText(QByteArrayView name);
// The name as text: itself when it is text, else with its stray bytes
// escaped.
QString shown(QByteArrayView name);

} // namespace NameText
