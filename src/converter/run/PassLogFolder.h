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

    // Makes the folder; on failure returns the errno value, otherwise 0.
    int create();
    bool exists() const { return !m_path.isEmpty(); }
    QByteArray path() const { return m_path; }
    // The name FFmpeg's pass log files begin with, in the folder.
    QByteArray logPrefix() const { return QByteArray(m_path).append("/pass"); }
    // Removes the folder and its files. Safe to call more than once.
    void remove();

private:
    QByteArray m_path;
};
