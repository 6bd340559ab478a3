#include "Form1.h"

#include "AVC.h"
#include "Button.h"
#include "DefaultOutputFolder.h"
#include "OptionLists.h"
#include "ProfileCatalogue.h"
#include "QtDialogService.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

// The pictures are compiled into this static library; make sure they are
// registered before the first window needs them.
static void initResources() {
    Q_INIT_RESOURCE(ui);
}

Form1::Form1(DialogService *dialogs, const QString &applicationFolder, QWidget *parent)
    : QWidget(parent), m_dialogs(dialogs),
      m_applicationFolder(applicationFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                      : applicationFolder) {
    initResources();
    if (!m_dialogs) {
        m_ownDialogs = std::make_unique<QtDialogService>();
        m_dialogs = m_ownDialogs.get();
    }
    buildControls();
    load();
}

Form1::~Form1() {
    releaseJob();
}

void Form1::releaseJob() {
    if (!m_job)
        return;
    // Deleting the job stops a converter that still runs; its last events
    // are of no interest any more.
    disconnect(m_job, nullptr, this, nullptr);
    delete m_job;
    m_job = nullptr;
}

QStringList Form1::inputFileFilters() {
    return {QStringLiteral("FLV (*.flv)"),    QStringLiteral("MPG (*.mpg)"),
            QStringLiteral("AVI (*.avi)"),    QStringLiteral("MPEG (*.mpeg)"),
            QStringLiteral("MOV (*.mov)"),    QStringLiteral("WAVE (*.wav)"),
            QStringLiteral("MP3 (*.mp3)"),    QStringLiteral("WebM (*.webm*)"),
            QStringLiteral("All Files (*.*)")};
}

QString Form1::statusText() const {
    return m_label9->text();
}

void Form1::load() {
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_job = new AVC(&m_timer1);
    m_job->setApplicationFolder(m_applicationFolder);
    connectJob();
    m_dotPhase = 0;
    FillOptionLists();
    m_text2->setText(defaultOutputFolder(m_applicationFolder));
    restoreSettings();
    if (m_combo9->currentText().isEmpty())
        m_combo9->setEditText(QStringLiteral(".avi"));
    UpdateCustomOptions();

    m_timer2.setObjectName(QStringLiteral("Timer2"));
    m_timer2.setInterval(500);
    connect(&m_timer2, &QTimer::timeout, this, &Form1::UpdateCustomOptions);
    m_timer2.start();

    connect(m_command1, &Button::Click, this, &Form1::convert);
    connect(m_command2, &Button::Click, this, &Form1::browseInputFile);
    connect(m_command3, &Button::Click, this, &Form1::cancel);
    connect(m_button1, &Button::Click, this, &Form1::browseOutputFolder);
}

void Form1::connectJob() {
    connect(m_job, &AVC::Converting, this, &Form1::onConverting);
    connect(m_job, &AVC::Complete, this, &Form1::onComplete);
    connect(m_job, &AVC::ErrorEvent, this, &Form1::onErrorEvent);
    connect(m_job, &AVC::Progress, this, &Form1::onProgress);
}

void Form1::FillOptionLists() {
    m_combo1->addItems(profileDisplayNames());
    m_combo2->addItems(OptionLists::videoCodecs());
    m_combo4->addItems(OptionLists::audioCodecs());
    m_combo3->addItems(OptionLists::videoBitrates());
    m_combo7->addItems(OptionLists::frameRates());
    m_combo8->addItems(OptionLists::resolutions());
    m_combo5->addItems(OptionLists::audioBitrates());
    m_combo6->addItems(OptionLists::sampleRates());
    m_combo9->addItems(OptionLists::extensions());
    m_combo1->setCurrentIndex(-1);
}

void Form1::UpdateCustomOptions() {
    const bool custom = m_combo1->currentText() == customFormatName();
    const QList<QWidget *> panel{m_combo9, m_combo2, m_combo3, m_combo4, m_combo5,  m_combo6,
                                 m_combo7, m_combo8, m_check1, m_check2, m_option1, m_option2};
    for (QWidget *control : panel)
        control->setEnabled(custom);
}

void Form1::unload() {
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_timer2.stop();
    // Closing the window never leaves a converter running behind it.
    releaseJob();
    saveSettings();
    Q_EMIT unloaded();
}

void Form1::closeEvent(QCloseEvent *event) {
    unload();
    event->accept();
}
