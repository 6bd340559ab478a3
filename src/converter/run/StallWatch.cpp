/*
 * Compares FFmpeg's block count and the written file's size and change time with those remembered
 * from the previous call, so an answer covers only the time since then.
 */
#include "StallWatch.h"

#include "ConverterContract.h"

#include <cstdlib>
#include <sys/stat.h>

int StallWatch::limitMs() {
    const char *given = std::getenv(ConverterContract::stallSecondsVariable);
    const double seconds = given ? std::atof(given) : 0;
    // A value of "0.5" gives 500; unset, zero, negative or non-numeric text gives 120000.
    return int((seconds > 0 ? seconds : defaultLimitSeconds) * 1000);
}

StallWatch::StallWatch(QByteArray file, std::function<qint64()> progressBlocks)
    : m_file(std::move(file)), m_progressBlocks(std::move(progressBlocks)) {}

bool StallWatch::progressed() {
    bool moved = false;
    if (const qint64 blocks = m_progressBlocks(); blocks != m_blocks) {
        m_blocks = blocks;
        moved = true;
    }
    // Checked even after new blocks, or the file's change would count as progress again next time.
    struct stat info {};
    if (::stat(m_file.constData(), &info) == 0 &&
        (info.st_size != m_size || info.st_ctim.tv_sec != m_changed.tv_sec ||
         info.st_ctim.tv_nsec != m_changed.tv_nsec)) {
        m_size = info.st_size;
        m_changed = info.st_ctim;
        moved = true;
    }
    return moved;
}
