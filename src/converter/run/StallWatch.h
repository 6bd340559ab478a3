#pragma once

#include <QByteArray>

#include <ctime>
#include <functional>

// Tells whether FFmpeg has made progress since it was last asked: a new
// block of its report for programs (-progress), or a change to the file it
// writes (its size, or its change time, which a rewrite in place such as
// the MP4 index move also updates).
class StallWatch {
public:
    // How long FFmpeg may go without progress before it is taken for
    // stuck: a reading blocked on a network file system, a stopped process.
    // ConverterContract::stallSecondsVariable sets another limit, for tests.
    static constexpr int defaultLimitSeconds = 120;
    static int limitMs();

    // progressBlocks: how many blocks FFmpeg has reported so far.
    StallWatch(QByteArray file, std::function<qint64()> progressBlocks);

    bool progressed();

private:
    QByteArray m_file;
    std::function<qint64()> m_progressBlocks;
    qint64 m_blocks = 0;
    qint64 m_size = -1;
    timespec m_changed{};
};
