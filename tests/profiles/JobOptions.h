#pragma once

#include <QMap>
#include <QString>

class AVC;

// The settings a job holds, read back from the converter arguments it would
// be started with: setting name -> value, "on" for a flag that is set.
// "-y" is left out; the source and destination files are under the keys
// "SourceFile" and "DestFile".
QMap<QString, QString> jobSettings(const AVC &job);

// Parses "Name=value;Name=value" into a map (the test tables' notation).
QMap<QString, QString> settingsFromText(const QString &text);
