#include "JobConversion.h"

#include "AVC.h"

JobConversion::JobConversion(const ConversionChoices &choices, const QString &applicationFolder,
                             QObject *parent)
    : FileConversion(parent), m_choices(choices), m_ownJob(std::make_unique<AVC>(nullptr)),
      m_job(m_ownJob.get()) {
    if (!applicationFolder.isEmpty())
        m_job->setApplicationFolder(applicationFolder);
    connectJob();
}

JobConversion::JobConversion(const ConversionChoices &choices, AVC &job, QObject *parent)
    : FileConversion(parent), m_choices(choices), m_job(&job) {
    connectJob();
}

// A job of its own stops its converter when it goes; a borrowed one is
// only let go.
JobConversion::~JobConversion() = default;

void JobConversion::connectJob() {
    connect(m_job, &AVC::Converting, this, &FileConversion::converting);
    connect(m_job, &AVC::Progress, this, &FileConversion::progressed);
    connect(m_job, &AVC::Notice, this, &FileConversion::noticed);
    connect(m_job, &AVC::Complete, this, &FileConversion::succeeded);
    connect(m_job, &AVC::ErrorEvent, this, &FileConversion::failed);
}

void JobConversion::start() {
    // The batch refuses unusable choices before it starts; should one slip
    // through, the file fails with the request's warning text.
    QString refusal;
    const auto keep = [&refusal](const QString &, const QString &text) { refusal = text; };
    if (!prepareConversion(*m_job, m_choices, keep)) {
        Q_EMIT failed(refusal);
        return;
    }
    m_job->ConvertMedia(true);
}

void JobConversion::cancel() {
    m_job->CancelConvert();
}

ConversionFactory jobConversions(const QString &applicationFolder) {
    return [applicationFolder](const ConversionChoices &choices) {
        return std::make_unique<JobConversion>(choices, applicationFolder);
    };
}
