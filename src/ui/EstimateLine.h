#pragma once

#include "ElidedLine.h"

#include <QString>
#include <QStringList>

// What the current choice would give, under the profile list: the expected
// size of the output and the conversion's time ("About 37 MB, about
// 1:35"), for one file or as the batch's total, or why the conversion
// would be refused; the converter's notices follow. It is shown without a
// click, in space of its own, and a text longer than the line ends in
// "…": the whole text and the notices are its tooltip, and its accessible
// name and description. The window's status bar tells assistive
// technology of each answer (StatusLine::announce).
class EstimateLine : public ElidedLine {
    Q_OBJECT

public:
    explicit EstimateLine(QWidget *parent = nullptr);

    // Shows `text`, and `details` (notices, reasons) after it.
    void showText(const QString &text, const QStringList &details = {});
    // Hides the line and forgets its text.
    void clear();

    QString wholeText() const { return m_text; }
    QStringList details() const { return m_details; }

private:
    QString m_text;
    QStringList m_details;
};
