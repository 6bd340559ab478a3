#pragma once

#include <QRegularExpression>
#include <QTest>

// Makes the running test function fail on any warning it did not announce
// with QTest::ignoreMessage, so that a warning never passes unnoticed. Qt
// forgets the pattern after each test function: call this from init().
inline void failOnUnexpectedWarnings() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}
