#pragma once

#include "ProgramRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QStringList>

#include <cstdio>

// Sources of very different content for the size benchmarks, made at run
// time with FFmpeg's own generators: each is a camera's H.264 and AAC, at
// a quality high enough that the conversion is what decides the result.
namespace SizeBenchClips {

struct Source {
    const char *name;
    const char *picture; // a lavfi graph
};

// Detail that moves and grain, a busy test pattern with noise, a still,
// fast motion, and cuts between different scenes.
inline const Source sources[] = {
    {"grain", "mandelbrot=size=1920x1080:rate=30,noise=alls=6:allf=t"},
    {"noisy", "testsrc=size=1920x1080:rate=30,noise=alls=12:allf=t"},
    {"still", "smptehdbars=size=1920x1080:rate=30,noise=alls=3:allf=t"},
    {"fast", "testsrc2=size=1920x1080:rate=30,rotate=a=t:c=black,hue=H=t*2"},
    {"cuts", "testsrc2=size=1920x1080:rate=30,hue=H=floor(t/3)*2,"
             "boxblur=enable='lt(mod(t,6),3)':luma_radius=2"},
};

inline QString program(const char *name) {
    return QCoreApplication::applicationDirPath() + u'/' + QString::fromLatin1(name);
}

// Runs a program to its end, killed after `timeoutMs`; what it printed goes
// to `output` when given.
inline bool run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr,
                int timeoutMs = 1800000) {
    const ProgramRun ran =
        runProgram(program, arguments, ProgramOptions().timeout(timeoutMs).merged());
    if (output)
        *output = ran.out;
    return ran.succeeded();
}

// Writes `seconds` of the source, with a tone, to `path`.
inline bool make(const QString &path, const Source &source, double seconds) {
    QByteArray output;
    const bool made = run(QStringLiteral("ffmpeg"),
                          {QStringLiteral("-v"),
                           QStringLiteral("error"),
                           QStringLiteral("-y"),
                           QStringLiteral("-f"),
                           QStringLiteral("lavfi"),
                           QStringLiteral("-i"),
                           QString::fromLatin1(source.picture),
                           QStringLiteral("-f"),
                           QStringLiteral("lavfi"),
                           QStringLiteral("-i"),
                           QStringLiteral("sine=frequency=330:sample_rate=48000,volume=0.4"),
                           QStringLiteral("-t"),
                           QString::number(seconds),
                           QStringLiteral("-c:v"),
                           QStringLiteral("libx264"),
                           QStringLiteral("-preset"),
                           QStringLiteral("veryfast"),
                           QStringLiteral("-crf"),
                           QStringLiteral("14"),
                           QStringLiteral("-g"),
                           QStringLiteral("30"),
                           QStringLiteral("-pix_fmt"),
                           QStringLiteral("yuv420p"),
                           QStringLiteral("-c:a"),
                           QStringLiteral("aac"),
                           QStringLiteral("-b:a"),
                           QStringLiteral("192k"),
                           QStringLiteral("-ac"),
                           QStringLiteral("2"),
                           path},
                          &output);
    if (!made)
        std::fprintf(stderr, "cannot make %s: %s\n", source.name, output.constData());
    return made;
}

// Writes `seconds` of every source into `folder`, as NAME.mp4; their paths,
// or nothing when one could not be made.
inline QStringList makeAll(const QDir &folder, double seconds) {
    QStringList paths;
    for (const Source &source : sources) {
        const QString path =
            folder.filePath(QString::fromLatin1(source.name) + QStringLiteral(".mp4"));
        if (!make(path, source, seconds))
            return {};
        paths << path;
    }
    return paths;
}

} // namespace SizeBenchClips
