#pragma once

#include "FileConversion.h"

// A conversion that is known to fail before it starts: it fails with its
// reason as soon as it is started, and runs nothing.
class RefusedConversion : public FileConversion {
    Q_OBJECT
public:
    explicit RefusedConversion(const QString &reason, QObject *parent = nullptr);

    void start() override;
    void cancel() override {}

private:
    QString m_reason;
};
