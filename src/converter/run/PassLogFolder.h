#pragma once

#include <QByteArray>

// A private folder (mode 0700) in the system's temporary folder for the
// statistics that a first encoding pass writes for the second: FFmpeg's
// pass log, x264's macroblock tree, x265's statistics. Removed with all it
// holds when this object goes, and at once by remove(), which the stop
// path calls, so that a stopped conversion leaves nothing there either.
class PassLogFolder {
public:
    PassLogFolder() = default;
    ~PassLogFolder();
    PassLogFolder(const PassLogFolder &) = delete;
    PassLogFolder &operator=(const PassLogFolder &) = delete;

    // The folder's path before create() fills in its last six characters.
    static QByteArray pattern();
    // The name FFmpeg's pass log files begin with, in `folder`.
    static QByteArray logPrefixIn(const QByteArray &folder) {
        return QByteArray(folder).append("/pass");
    }

    // Makes the folder; on failure returns the errno value, otherwise 0.
    int create();
    QByteArray logPrefix() const { return logPrefixIn(m_path); }
    // Removes the folder and its files. Safe to call more than once.
    void remove();

private:
    QByteArray m_path;
};
