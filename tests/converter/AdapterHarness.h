#pragma once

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

    // Writes the tests' usual clip (test pattern and tone) of the given size
    // and length; `extra` arguments go just before the output path.
    static bool makeClip(const QString &path, const QString &size, double seconds,
                         const QString &extra = {});

    // Files in the folder whose names begin with a dot (temporary outputs).
    static QStringList hiddenFiles(const QString &folder);
};
