#pragma once

#include <QByteArray>
#include <QList>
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
        // The last line for people, without the lines for programs.
        QString lastLine() const;
    };

    static QString adapterPath();
    static Run
    runAdapter(const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
               const QString &workingDirectory = {});

    // A run started from raw bytes, for names that are not valid UTF-8 and
    // for standard descriptors that are closed; QProcess can do neither.
    struct RawRun {
        int exitCode = -1;
        bool exited = false; // false: killed by a signal or timed out
        QByteArray output;   // standard output and standard error, merged
        long maxRssKb = 0;   // largest resident size of the adapter and its children
        // The last line for people, as a terminal shows it.
        QByteArray lastLine() const;
    };
    struct RawOptions {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QByteArray workingDirectory;
        QList<int> closedDescriptors; // standard descriptors to start with closed
        int timeoutMs = 120000;
    };
    static RawRun runAdapterRaw(const QList<QByteArray> &arguments, const RawOptions &options);
    static RawRun runAdapterRaw(const QList<QByteArray> &arguments) {
        return runAdapterRaw(arguments, RawOptions());
    }

    // The names in a folder as raw bytes, without "." and "..", sorted.
    static QList<QByteArray> rawEntries(const QByteArray &folder);

    // Writes the tests' usual clip (test pattern and tone) of the given size
    // and length; `extra` arguments go just before the output path.
    static bool makeClip(const QString &path, const QString &size, double seconds,
                         const QString &extra = {});

    // A shell line that copies `clip` onto the stand-in's last argument,
    // the file it was told to write: a stand-in that pretends to convert
    // writes a real media file, which passes the converter's check of the
    // output as a real conversion would.
    static QByteArray copyClip(const QString &clip);

    // The converter's output without its lines for programs ("#trellin:..."),
    // which stand at line starts: what FFmpeg and the converter said.
    static QByteArray withoutMachineLines(const QByteArray &output);

    // Files in the folder whose names begin with a dot (temporary outputs).
    static QStringList hiddenFiles(const QString &folder);

    // Feeds `data` into a non-blocking pipe as far as the pipe takes it,
    // counting in `fed`; true once all of it is in and the converter has
    // begun writing a hidden temp file in `folder`. Meant to be retried
    // until then, e.g. with QTRY_VERIFY.
    static bool feedUntilWriting(int writer, const QByteArray &data, qsizetype &fed,
                                 const QString &folder);
};
