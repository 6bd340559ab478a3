#pragma once

#include "ConversionSettings.h"
#include "ConverterContract.h"
#include "ConverterNotices.h"
#include "ConverterProcess.h"
#include "ProgressEstimator.h"
#include "ProgressParser.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QTimer;

// The conversion job: holds the settings of one conversion, builds the
// converter command line, starts the converter and watches it until it ends.
//
// Settings are write-only: callers assign them, the job keeps them unchanged
// until a run ends (Complete or ErrorEvent after a started run), and the
// command line is the only way to see them again.
//
// Events are delivered synchronously (direct connections): a handler has run
// before the code that raised the event goes on.
class AVC : public QObject {
    Q_OBJECT
public:
    // The job borrows its owner's timer as its poll timer for its whole life.
    explicit AVC(QTimer *timer1, QObject *parent = nullptr);
    // Stops a converter that is still running.
    ~AVC() override;

    // Assigns one setting; the job keeps the text unchanged. A flag is on
    // when its text is not empty (flagText).
    void set(SettingId id, const QString &value);

    // The settings by name: the contract's 22 in their declared order, then
    // the choices of tracks.
    void setRateControlBuffer(const QString &value) { set(SettingId::RateControlBuffer, value); }
    void setVideoBitrateTolerance(const QString &value) {
        set(SettingId::VideoBitrateTolerance, value);
    }
    void setTargetFormat(const QString &value) { set(SettingId::TargetFormat, value); }
    void setGroupOfPictureSize(const QString &value) { set(SettingId::GroupOfPictureSize, value); }
    void setVideoQuantiserScale(const QString &value) {
        set(SettingId::VideoQuantiserScale, value);
    }
    void setMaxVideoBitrate(const QString &value) { set(SettingId::MaxVideoBitrate, value); }
    void setSourceFile(const QString &value) { set(SettingId::SourceFile, value); }
    void setDestFile(const QString &value) { set(SettingId::DestFile, value); }
    void setDeInterlace(bool on) { set(SettingId::DeInterlace, flagText(on)); }
    void setSameQuality(bool on) { set(SettingId::SameQuality, flagText(on)); }
    void setVideoSize(const QString &value) { set(SettingId::VideoSize, value); }
    void setVideoBitrate(const QString &value) { set(SettingId::VideoBitrate, value); }
    void setVideoFrameRate(const QString &value) { set(SettingId::VideoFrameRate, value); }
    void setVideoCodec(const QString &value) { set(SettingId::VideoCodec, value); }
    void setVideoFourCCTag(const QString &value) { set(SettingId::VideoFourCCTag, value); }
    void setVideoAspectRatio(const QString &value) { set(SettingId::VideoAspectRatio, value); }
    void setForceFormat(const QString &value) { set(SettingId::ForceFormat, value); }
    void setAudioBitrate(const QString &value) { set(SettingId::AudioBitrate, value); }
    void setAudioCodec(const QString &value) { set(SettingId::AudioCodec, value); }
    void setAudioFourCCTag(const QString &value) { set(SettingId::AudioFourCCTag, value); }
    void setAudioSamples(const QString &value) { set(SettingId::AudioSamples, value); }
    void setAudioChannels(const QString &value) { set(SettingId::AudioChannels, value); }
    void setAudioTracks(const QString &value) { set(SettingId::AudioTracks, value); }
    void setSubtitleTracks(const QString &value) { set(SettingId::SubtitleTracks, value); }
    void setBurnSubtitles(const QString &value) { set(SettingId::BurnSubtitles, value); }

    // The largest size the output file may have, in bytes; 0 for none.
    // Kept and cleared with the settings.
    void setMaxOutputSize(qint64 bytes) { m_settings.setMaxOutputBytes(bytes); }
    // The folder the destination's folders were made below, opened from it
    // one by one (ConverterContract::outputTreeOption); empty for none.
    // Kept and cleared with the settings.
    void setOutputTree(const QString &folder) { m_settings.setOutputTree(folder); }
    // The source opened already: the converter inherits this descriptor
    // and reads the open file, the source's name only naming it; -1 for a
    // source read by its name. It must stay open until ConvertMedia()
    // returns. Kept and cleared with the settings.
    void setInputDescriptor(int fd) { m_settings.setInputDescriptor(fd); }

    // Refuses through ErrorEvent, or starts the converter. Ignored while a
    // run is in progress.
    void ConvertMedia(bool OverWrite);
    // Stops this job's own converter (and its children) when one runs.
    void CancelConvert();

    // The converter's file name, looked up in the application folder.
    static QString converterFileName() {
        return QString::fromLatin1(ConverterContract::programName);
    }

    // Folder where the converter is looked up; defaults to the program's folder.
    void setApplicationFolder(const QString &folder);
    QString applicationFolder() const;
    QString converterPath() const;

    // The exact command-line text the current settings give.
    QString commandLine(bool overWrite) const;
    // The argument vector the converter is started with (without the program).
    QStringList converterArguments(bool overWrite) const;

    bool isRunning() const;

    // Whether the converter's output is read for Progress (on by default).
    void setProgressReporting(bool on);
    bool progressReporting() const;

Q_SIGNALS:
    void Converting();
    void Complete();
    void ErrorEvent(const QString &ErrorMessage);
    // The whole percent of the input converted so far, raised when it
    // changes, and the estimated seconds left (-1 while unknown). Inputs of
    // unknown length give none. A run that ends well raises 100 before
    // Complete if it was not reached before.
    void Progress(int percent, int secondsLeft);
    // A notice of the converter, raised as it arrives, without the
    // converter's name: e.g. that it uses another encoder than the one
    // asked for because this FFmpeg lacks it. Comes before the end event.
    void Notice(const QString &text);

private:
    bool refuses();
    bool destinationIsSource() const;
    void startRun(bool overWrite);
    void onTick();
    void onOutput(const QByteArray &chunk);
    void onEnded(ConverterProcess::Outcome outcome, const QString &detail);
    void raiseEndEvent(ConverterProcess::Outcome outcome, const QString &detail);

    QPointer<QTimer> m_timer;
    ConversionSettings m_settings;
    QString m_applicationFolder;
    ConverterProcess *m_process = nullptr;
    bool m_progressReporting = true;
    ConverterNotices m_notices{converterFileName()};
    ProgressParser m_progressParser;
    ProgressEstimator m_progressEstimator;
    QElapsedTimer m_runClock;
};
