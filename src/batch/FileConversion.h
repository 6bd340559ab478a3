#pragma once

#include "ConversionRequest.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// One conversion of one input, as a batch runs it. It ends exactly once,
// with succeeded() or failed(); either may come while start() or cancel()
// is still running.
class FileConversion : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start() = 0;
    // Stops a conversion that runs; it then ends with failed().
    virtual void cancel() = 0;

Q_SIGNALS:
    // The converter is still at work (the job's regular tick).
    void converting();
    // Whole percent of the input done, and seconds left (-1 while unknown).
    void progressed(int percent, int secondsLeft);
    // A notice of the converter, e.g. that it uses another encoder than the
    // profile's; comes before the end.
    void noticed(const QString &text);
    void succeeded();
    void failed(const QString &reason);
};

// Makes the conversion of one input; the batch owns what it returns.
using ConversionFactory =
    std::function<std::unique_ptr<FileConversion>(const ConversionChoices &choices)>;
