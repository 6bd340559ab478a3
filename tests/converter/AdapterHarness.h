#pragma once

#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Runs the converter program and FFmpeg's tools for the tests.
class AdapterHarness {
public:
    struct Run {
        int exitCode = -1;
        bool crashed = false;
        QString output; // standard output and standard error, merged
        QString lastLine() const;
    };

    static QString adapterPath();
    static Run
    runAdapter(const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
               const QString &workingDirectory = {});

    // Writes a clip of test pattern and tone with FFmpeg's lavfi sources.
    static bool makeClip(const QString &path, const QString &size, double seconds,
                         const QString &extra = {});

    // ffprobe's view of a file: {"format": {...}, "streams": [...]}, or an
    // empty object when ffprobe cannot read it.
    static QJsonObject probe(const QString &path);
    static QJsonObject firstStream(const QJsonObject &probed, const QString &type);

    // Files in the folder whose names begin with a dot (temporary outputs).
    static QStringList hiddenFiles(const QString &folder);
};
