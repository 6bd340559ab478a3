#include "Form1.h"

#include "AVC.h"
#include "AdvancedOptionsPanel.h"
#include "BatchEstimate.h"
#include "Button.h"
#include "DefaultOutputFolder.h"
#include "DesktopNotifier.h"
#include "MediaExtensions.h"
#include "PlainToolTips.h"
#include "ProfileCatalogue.h"
#include "ProfileDescription.h"
#include "QtDialogService.h"
#include "RunNotices.h"
#include "StatusLine.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

// The pictures are compiled into this static library; make sure they are
// registered before the first window needs them.
static void initResources() {
    // The macro declares a function, so it has to be used outside any namespace.
    Q_INIT_RESOURCE(ui);
}

Form1::Form1(DialogService *dialogs, const QString &applicationFolder, QWidget *parent)
    : QWidget(parent), m_dialogs(dialogs),
      m_applicationFolder(applicationFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                      : applicationFolder),
      // The bus is reached only when a notification is due, not at start.
      m_runNotice([this](const QString &body) { sendRunNotification(body); }) {
    initResources();
    if (!m_dialogs) {
        m_ownDialogs = std::make_unique<QtDialogService>();
        m_dialogs = m_ownDialogs.get();
    }
    buildControls();
    new PlainToolTips(this);
    load();
}

// The notifier is complete here, where its unique_ptr is destroyed.
Form1::~Form1() {
    releaseBatch();
    releaseJob();
}

void Form1::releaseJob() {
    if (!m_job)
        return;
    // Deleting the job stops a converter that still runs; its last events
    // are of no interest any more.
    disconnect(m_job, nullptr, this, nullptr);
    delete m_job;
    // Makes a second call harmless, as when the destructor follows unload().
    m_job = nullptr;
}

// Every kind of media file first, so that a folder of today's videos and
// sound files does not look empty; the classic types follow.
QString Form1::mediaFilesFilter() {
    QStringList patterns;
    for (const QString &extension : MediaExtensions::all())
        patterns.append(QStringLiteral("*.") + extension);
    return QStringLiteral("All media files (") + patterns.join(u' ') + u')';
}

QStringList Form1::inputFileFilters() {
    return {mediaFilesFilter(),
            QStringLiteral("FLV (*.flv)"),
            QStringLiteral("MPG (*.mpg)"),
            QStringLiteral("AVI (*.avi)"),
            QStringLiteral("MPEG (*.mpeg)"),
            QStringLiteral("MOV (*.mov)"),
            QStringLiteral("WAVE (*.wav)"),
            QStringLiteral("MP3 (*.mp3)"),
            QStringLiteral("WebM (*.webm*)"),
            QStringLiteral("All Files (*.*)")};
}

QString Form1::statusText() const {
    return m_statusLine->text();
}

void Form1::load() {
    m_jobTimer.setObjectName(QStringLiteral("Timer1"));
    m_job = new AVC(&m_jobTimer);
    m_job->setApplicationFolder(m_applicationFolder);
    connectJob();
    m_dotPhase = 0;
    FillOptionLists();
    m_outputFolderBox->setText(defaultOutputFolder(m_applicationFolder));
    restoreSettings();
    UpdateCustomOptions();

    m_customOptionsPoll.setObjectName(QStringLiteral("Timer2"));
    m_customOptionsPoll.setInterval(500);
    connect(&m_customOptionsPoll, &QTimer::timeout, this, &Form1::UpdateCustomOptions);
    m_customOptionsPoll.start();

    connect(m_convertButton, &Button::Click, this, &Form1::convert);
    connect(m_browseInputButton, &Button::Click, this, &Form1::browseInputFile);
    connect(m_cancelButton, &Button::Click, this, &Form1::cancel);
    connect(m_browseFolderButton, &Button::Click, this, &Form1::browseOutputFolder);
    connect(m_statusLine, &StatusLine::wholeTextRequested, this, &Form1::showWholeStatus);
    connect(m_statusLine, &StatusLine::openFolderRequested, this, &Form1::openResultFolder);

    m_estimateDelay.setSingleShot(true);
    m_estimateDelay.setInterval(estimateDelayMs);
    connect(&m_estimateDelay, &QTimer::timeout, this, &Form1::startEstimate);
    connect(m_inputPathBox, &QLineEdit::textChanged, this, &Form1::scheduleEstimate);
    connect(m_profileList, &QComboBox::currentTextChanged, this, &Form1::scheduleEstimate);
    connect(m_advancedOptions, &AdvancedOptionsPanel::valuesChanged, this, [this] {
        if (m_profileList->currentText() == customFormatName())
            scheduleEstimate();
    });
}

void Form1::connectJob() {
    connect(m_job, &AVC::Converting, this, &Form1::onConverting);
    connect(m_job, &AVC::Complete, this, &Form1::onComplete);
    connect(m_job, &AVC::ErrorEvent, this, &Form1::onErrorEvent);
    connect(m_job, &AVC::Progress, this, &Form1::onProgress);
    // The receiver is not the window, so the disconnect in releaseJob() does not cut this
    // connection; deleting the job does.
    connect(m_job, &AVC::Notice, m_runNotices, &RunNotices::add);
}

// The built-in profiles in their order, then a separator and the shipped
// profile files, then another and the user's own; each says in its tooltip
// and to a screen reader what it makes.
void Form1::FillOptionLists() {
    enum class Group { Builtin, Shipped, Own };
    Group group = Group::Builtin;
    for (const OutputProfile &profile : outputProfiles()) {
        const Group of = isBuiltinProfile(profile.name)   ? Group::Builtin
                         : isProgramProfile(profile.name) ? Group::Shipped
                                                          : Group::Own;
        if (of != group)
            m_profileList->insertSeparator(m_profileList->count());
        group = of;
        const int index = m_profileList->count();
        m_profileList->addItem(profile.name);
        const QString description = profileDescription(profile);
        m_profileList->setItemData(index, description, Qt::ToolTipRole);
        m_profileList->setItemData(index, description, Qt::AccessibleDescriptionRole);
    }
    m_advancedOptions->fillLists();
    m_profileList->setCurrentIndex(-1);
}

void Form1::UpdateCustomOptions() {
    m_advancedOptions->setInputsEnabled(m_profileList->currentText() == customFormatName());
}

void Form1::unload() {
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_customOptionsPoll.stop();
    // Closing the window never leaves a converter running behind it.
    stopEstimate();
    releaseBatch();
    releaseJob();
    saveSettings();
    Q_EMIT unloaded();
}

// A choice made before the window showed is asked about now.
void Form1::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_estimateStale && !m_converting && !m_estimate)
        m_estimateDelay.start();
}

void Form1::closeEvent(QCloseEvent *event) {
    m_windowClosed = true;
    unload();
    event->accept();
}
