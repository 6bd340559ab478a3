#pragma once

#include "FileConversion.h"

#include <memory>

class AVC;

// A conversion through a conversion job: the request writes the profile into
// the job and the job runs the converter, as the window converts one file.
class JobConversion : public FileConversion {
    Q_OBJECT
public:
    // With a job of its own, with its own poll timer. An empty
    // `applicationFolder` looks for the converter in the program's folder.
    explicit JobConversion(const ConversionChoices &choices, const QString &applicationFolder = {},
                           QObject *parent = nullptr);
    // With a job the caller keeps, e.g. the window's own.
    JobConversion(const ConversionChoices &choices, AVC &job, QObject *parent = nullptr);
    ~JobConversion() override;

    void start() override;
    void cancel() override;

    AVC &job() const { return *m_job; }

private:
    void connectJob();

    ConversionChoices m_choices;
    std::unique_ptr<AVC> m_ownJob;
    AVC *m_job;
};

// Conversions through jobs of their own; see JobConversion.
ConversionFactory jobConversions(const QString &applicationFolder = {});
