#pragma once

#include <QByteArray>
#include <QString>

// The first key that appears twice in one object of the JSON text `json`
// (which must be valid JSON), or an empty text. QJsonDocument keeps only one
// of them without a word, so a file could say two things at once.
QString firstRepeatedKey(const QByteArray &json);
