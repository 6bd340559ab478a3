#include "Form1.h"

#include "AVC.h"
#include "Button.h"
#include "ConversionRequest.h"
#include "DialogService.h"
#include "ProgressPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

void Form1::convert() {
    if (m_text1->text().isEmpty()) {
        browseInputFile();
        return;
    }
    if (m_text2->text().isEmpty()) {
        browseOutputFolder();
        return;
    }
    m_command1->setEnabled(false);
    m_command2->setEnabled(false);
    m_command3->setVisible(true);
    m_command3->setEnabled(true);
    m_converting = true;
    // A refused start reports through ErrorEvent before this returns; an
    // unknown profile only shows its warning, so the buttons come back here.
    if (!ConvertWithProfile(m_combo1->currentText()) && m_converting)
        endRun();
}

bool Form1::ConvertWithProfile(const QString &profileName) {
    if (!m_job)
        return false;
    ConversionChoices choices;
    choices.profileName = profileName;
    choices.inputPath = m_text1->text();
    choices.outputFolder = m_text2->text();
    choices.inputFileTitle = m_inputFileTitle;
    CustomFormatValues &custom = choices.custom;
    custom.extension = m_combo9->currentText();
    custom.resolution = m_combo8->currentText();
    custom.frameRate = m_combo7->currentText();
    custom.videoBitrate = m_combo3->currentText();
    custom.videoCodec = m_combo2->currentText();
    custom.mono = m_option1->isChecked();
    custom.stereo = m_option2->isChecked();
    custom.audioBitrate = m_combo5->currentText();
    custom.audioSamples = m_combo6->currentText();
    custom.audioCodec = m_combo4->currentText();
    custom.maintainQuality = m_check1->isChecked();
    custom.interlace = m_check2->isChecked();
    return ::ConvertWithProfile(*m_job, choices, [this](const QString &title, const QString &text) {
        m_dialogs->warn(this, title, text);
    });
}

void Form1::cancel() {
    if (m_job)
        m_job->CancelConvert();
    m_command3->setEnabled(false);
}

void Form1::onConverting() {
    static constexpr int phases = 4;
    m_label9->setText(QStringLiteral("Please wait while converting media ") +
                      QString(m_dotPhase + 1, QLatin1Char('.')));
    m_dotPhase = (m_dotPhase + 1) % phases;
}

void Form1::onComplete() {
    m_label9->setText(QStringLiteral("Done"));
    endRun();
}

void Form1::onErrorEvent(const QString &message) {
    m_label9->setText(message);
    endRun();
}

void Form1::onProgress(int percent, int secondsLeft) {
    if (m_converting)
        m_progress->setProgress(percent, secondsLeft);
}

void Form1::endRun() {
    m_timer1.stop();
    m_command1->setEnabled(true);
    m_command2->setEnabled(true);
    m_command3->setEnabled(true);
    m_command3->setVisible(false);
    m_dotPhase = 0;
    m_converting = false;
    m_progress->clear();
}
