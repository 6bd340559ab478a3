#pragma once

#include <QByteArray>
#include <QList>

// A process as /proc shows it.
struct ProcessInfo {
    int pid = 0; // 0 when it is gone
    int parent = 0;
    char state = 0;
    QByteArray name;
};

ProcessInfo readProcess(int pid);
// Gone, or a zombie that only waits to be reaped.
bool isGone(int pid);
// Every living process below `root`, children before grandchildren.
QList<ProcessInfo> descendants(int root);
// Every living process whose command line holds `text`, wherever it hangs
// in the tree (a child whose parent ended belongs to init).
QList<ProcessInfo> processesMentioning(const QByteArray &text);
bool hasProcessNamed(const QList<ProcessInfo> &processes, const QByteArray &name);
