#pragma once

#include "FileConversion.h"

// A library's file that is copied as it is into its folder (an album's
// cover, say). The copy is written under a hidden name beside the
// destination and renamed onto it when whole, so that the destination is
// always a complete file or absent. It is done at once, within start().
class FileCopy : public FileConversion {
    Q_OBJECT
public:
    FileCopy(const QString &source, const QString &destination, QObject *parent = nullptr);

    void start() override;
    void cancel() override {}

private:
    // Why the copy failed, or an empty text.
    QString copy() const;

    QString m_source;
    QString m_destination;
};
