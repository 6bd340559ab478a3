#pragma once

#include <QString>
#include <QStringList>

// The one line that says what of the input does not come through, and why:
// "Left out: the German sound track (this profile keeps one), 1 subtitle
// track (AVI cannot hold subtitles)".
class LeftOutNotice {
public:
    // `what` is said as it is given; `why` goes between parentheses.
    void add(const QString &what, const QString &why);
    bool isEmpty() const { return m_items.isEmpty(); }
    // The line, or the empty text when nothing is left out.
    QString text() const;

private:
    QStringList m_items;
};
