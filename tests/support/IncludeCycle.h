#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// Who includes whom: each unit (a header and its source file) -> the units
// it includes.
using IncludeGraph = QHash<QString, QSet<QString>>;

// One cycle of includes as "A -> B -> A", or empty when there is none. The
// units are visited in name order, so the same graph gives the same cycle.
inline QString findIncludeCycle(const IncludeGraph &graph) {
    enum class Mark { Unseen, OnPath, Done };
    QHash<QString, Mark> marks;
    QStringList path;
    std::function<QString(const QString &)> visit = [&](const QString &unit) -> QString {
        marks[unit] = Mark::OnPath;
        path.append(unit);
        QStringList next = graph.value(unit).values();
        next.sort();
        for (const QString &target : next) {
            if (marks.value(target) == Mark::OnPath)
                return (path.mid(path.indexOf(target)) << target).join(QStringLiteral(" -> "));
            if (marks.value(target) == Mark::Unseen) {
                const QString cycle = visit(target);
                if (!cycle.isEmpty())
                    return cycle;
            }
        }
        path.removeLast();
        marks[unit] = Mark::Done;
        return {};
    };
    QStringList units = graph.keys();
    units.sort();
    for (const QString &unit : units) {
        if (marks.value(unit) == Mark::Unseen) {
            const QString cycle = visit(unit);
            if (!cycle.isEmpty())
                return cycle;
        }
    }
    return {};
}
