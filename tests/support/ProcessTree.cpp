/*
 * Reads the stat files under /proc into ProcessInfo records and answers questions about them. The
 * searches below a root or by command line each start from a fresh list of living processes, so a
 * result is a snapshot that may be outdated at once.
 */
#include "ProcessTree.h"

#include <QDir>
#include <QFile>

#include <algorithm>

using namespace Qt::StringLiterals;

ProcessInfo readProcess(int pid) {
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // "pid (name) state ppid ..."; the name may hold blanks and parentheses.
    const qsizetype open = line.indexOf('(');
    // The last parenthesis ends the name: "12 (a) b) S 7" gives the name "a) b", state S and
    // parent 7.
    const qsizetype close = line.lastIndexOf(')');
    const QList<QByteArray> rest = line.mid(close + 2).split(' ');
    // A process that ends between open and read leaves an empty line; the result then has pid 0,
    // which isGone() takes as gone.
    if (open < 0 || close < 0 || rest.size() < 2)
        return {};
    return {pid, rest.at(1).toInt(), rest.at(0).at(0), line.mid(open + 1, close - open - 1)};
}

bool isGone(int pid) {
    const ProcessInfo info = readProcess(pid);
    return info.pid == 0 || info.state == 'Z';
}

namespace {

QList<ProcessInfo> livingProcesses() {
    QList<ProcessInfo> all;
    for (const QString &entry : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
        bool isNumber = false;
        const int pid = entry.toInt(&isNumber);
        if (isNumber)
            if (const ProcessInfo info = readProcess(pid); info.pid && info.state != 'Z')
                all.append(info);
    }
    return all;
}

} // namespace

// Walks one snapshot level by level, with `parents` as the queue; `root` itself is not in the
// result.
QList<ProcessInfo> descendants(int root) {
    const QList<ProcessInfo> all = livingProcesses();
    QList<ProcessInfo> found;
    QList<int> parents{root};
    while (!parents.isEmpty()) {
        const int parent = parents.takeFirst();
        for (const ProcessInfo &info : all) {
            if (info.parent == parent) {
                found.append(info);
                parents.append(info.pid);
            }
        }
    }
    return found;
}

QList<ProcessInfo> processesMentioning(const QByteArray &text) {
    QList<ProcessInfo> found;
    for (const ProcessInfo &info : livingProcesses()) {
        // The kernel separates arguments with NUL bytes, so `text` with a blank between two
        // arguments does not match.
        QFile file(u"/proc/%1/cmdline"_s.arg(info.pid));
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            found.append(info);
    }
    return found;
}

// Compares whole names; Linux cuts the name in stat to 15 bytes.
bool hasProcessNamed(const QList<ProcessInfo> &processes, const QByteArray &name) {
    return std::any_of(processes.cbegin(), processes.cend(),
                       [&](const ProcessInfo &info) { return info.name == name; });
}
