#pragma once

#include "BatchRequest.h"
#include "ExistingOutput.h"
#include "LongRunNotice.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class AVC;
class AdvancedOptionsPanel;
class BatchEstimate;
class Button;
class ConversionBatch;
class DesktopNotifier;
class DialogService;
class EstimateLine;
class ProgressPanel;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMimeData;
class RunNotices;
class StatusLine;
struct ConversionChoices;
struct Library;

// The main window: input file, output folder, output profile with its
// advanced options, Convert and Cancel, and the status line. It owns the one
// conversion job for its whole life.
//
// Constructing the window runs its load step; closing it runs the unload
// step, which saves the options and stops a running converter.
class Form1 : public QWidget {
    Q_OBJECT

public:
    // `dialogs` answers the file, folder and warning dialogs (the desktop's
    // own when null). `applicationFolder` is where the converter is looked
    // up and the default output folder is made (the program's folder when
    // empty).
    explicit Form1(DialogService *dialogs = nullptr, const QString &applicationFolder = QString(),
                   QWidget *parent = nullptr);
    ~Form1() override;

    // Window size in pixels and its title.
    static constexpr int clientWidth = 583;
    static constexpr int clientHeight = 526;
    static QString windowCaption() { return QStringLiteral("Trellin Media Converter v1.0"); }

    // The input dialog's title and filters, first one active on first use:
    // "All media files", then the nine classic pairs.
    static QString inputDialogTitle() { return QStringLiteral("Select File To Convert"); }
    static QString mediaFilesFilter();
    static QStringList inputFileFilters();

    AVC *job() const { return m_job; }
    QString applicationFolder() const { return m_applicationFolder; }
    QString statusText() const;
    // What the converter chose in place of what was asked in the last run.
    QStringList runNotices() const;
    int dotPhase() const { return m_dotPhase; }
    // Title of the input file last chosen or dropped (its name without folder).
    QString inputFileTitle() const { return m_inputFileTitle; }
    bool isConverting() const { return m_converting; }
    // Sends a desktop notification when a long run ends while the window is
    // not the active one.
    LongRunNotice &runNotice() { return m_runNotice; }
    // The files the last run made; empty after a run that made none, and
    // once another file is loaded or a run starts.
    QStringList resultFiles() const { return m_resultFiles; }
    // Shows the result in the desktop's file manager.
    void openResultFolder();
    bool isUnloaded() const { return m_unloaded; }

    // Loads an input file as a choice in the input chooser does; drops and
    // files given on the command line come this way too.
    void setInputFile(const QString &path);
    // Loads the files of a choice, a drop or the command line: one file as
    // setInputFile does, several as a batch. Folders among them load as a
    // library: their media files, to be converted into the same folders
    // below the output folder. Nothing changes for none.
    void setInputFiles(const QStringList &paths);
    // The files of the loaded batch; empty while one file (or none) is loaded.
    QStringList batchFiles() const { return m_batchFiles; }
    // The files and folders of the loaded library, as given; empty when none.
    QStringList libraryRoots() const { return m_libraryRoots; }
    // The batch being converted, or null.
    ConversionBatch *batch() const { return m_batch; }
    // The expected size and time of the current choice, asked of the
    // converter in the background this long after the last change of the
    // input, the profile or the Custom Format values, and not while a
    // conversion runs; a new choice stops the old question. Of a large
    // batch the first files are asked about.
    static constexpr int estimateDelayMs = 600;
    static constexpr int mostFilesEstimated = 20;
    // The question about the current choice, or null.
    BatchEstimate *estimate() const { return m_estimate.get(); }

    // Fills the profile chooser and the advanced lists (load step only).
    void FillOptionLists();
    // Enables the advanced panel exactly while "Custom Format" is chosen.
    void UpdateCustomOptions();

    // Click handlers of the push buttons.
    void browseInputFile();    // Command2
    void browseOutputFolder(); // Button1
    void convert();            // Command1
    void cancel();             // Command3

    // Gathers the window's choices and hands them to the conversion request.
    // False when the profile name is unknown (after the warning).
    bool ConvertWithProfile(const QString &profileName);

    // The unload step: stops a running converter, saves the options. Runs
    // once, however many ways the program is asked to end.
    void unload();
    // Writes the thirteen options to the settings store. When they cannot be
    // written and the window is being closed, a warning says so; any other
    // end of the program (a signal, the session) gets one line on standard
    // error instead, since it must not wait for an answer.
    void saveSettings();

Q_SIGNALS:
    void unloaded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Layout (Form1Layout.cpp).
    void buildControls();
    void buildMediaFrame();
    void buildConvertFrame();
    void buildStatusLine();
    void buildLine();

    // Settings (Form1Settings.cpp).
    void restoreSettings();
    QString chosenProfileToStore() const;
    void reportUnsavedSettings(const QString &problem);

    // Load step pieces.
    void load();
    void connectJob();
    void releaseJob();

    // Conversion (Form1Conversion.cpp).
    void onConverting();
    void onComplete();
    void onErrorEvent(const QString &message);
    void onProgress(int percent, int secondsLeft);
    void showEndStatus(const QString &text);
    void clearRunNotices();
    void endRun();
    void noticeRunEnd(const QString &body);
    ConversionChoices chosenConversion(const QString &profileName) const;

    // Before a run replaces existing output files (Form1Replace.cpp).
    bool askBeforeReplacing(const std::optional<BatchRequest> &batch);
    bool askBeforeReplacingOne();
    bool askBeforeReplacingBatch(const BatchRequest &request);

    // What a run made, in reach (Form1Result.cpp).
    void showResult(const QStringList &files);
    void forgetResult();
    void showWholeStatus();
    void sendRunNotification(const QString &body);

    // A batch of several files (Form1Batch.cpp).
    BatchRequest chosenBatch() const;
    std::optional<BatchRequest> batchRequest();
    void startBatch(const BatchRequest &request);
    void stopBatch();
    void releaseBatch();
    void onBatchFileStarted(int index);
    void onBatchFileNotice(int index, const QString &text);
    void onBatchFinished();

    // Selection shared by the Browse buttons and drag and drop.
    void loadBatch(const QStringList &paths);
    void showLoadedBatch(const QStringList &given, const QString &summary, qsizetype fileCount);
    // A library (Form1Library.cpp).
    void loadLibrary(const QStringList &roots);
    bool addLibraryFiles(BatchRequest &request);
    std::optional<Library> scanLibrary(const QStringList &roots, const QString &outputFolder);
    void setOutputFolder(const QString &folder);

    // The expected size and time (Form1Estimate.cpp).
    void scheduleEstimate();
    void startEstimate();
    void stopEstimate();
    void showEstimate();
    void showBatchEstimate();

    // Drag and drop (Form1Drop.cpp).
    bool isOverOutputFolderBox(const QPoint &windowPos) const;
    bool acceptsDrop(const QMimeData *mime, const QPoint &windowPos) const;

    std::unique_ptr<DialogService> m_ownDialogs;
    DialogService *m_dialogs = nullptr;
    QString m_applicationFolder;

    AVC *m_job = nullptr;             // AVC1
    QTimer m_jobTimer{this};          // Timer1, lent to the job as its poll timer
    QTimer m_customOptionsPoll{this}; // Timer2, keeps the advanced panel in step with the profile
    int m_dotPhase = 0;
    bool m_converting = false;
    bool m_cancelRequested = false;
    LongRunNotice m_runNotice;
    std::unique_ptr<DesktopNotifier> m_notifier; // made when the first notification is due
    bool m_unloaded = false;
    bool m_windowClosed = false; // ends through the window's close, not a signal
    QString m_storedProfileName; // StoredOption::ProfileName as restored

    // What the input dialog keeps between uses.
    QString m_inputFileTitle;
    QString m_lastInputPath;
    QString m_inputFilter;
    QStringList m_batchFiles;
    QStringList m_libraryRoots;
    ConversionBatch *m_batch = nullptr;
    std::unique_ptr<BatchEstimate> m_estimate;
    QTimer m_estimateDelay{this};
    bool m_estimateStale = false; // the choice changed while nothing could be asked

    // What the question before replacing settled for the next run.
    QString m_keptOutputName; // one file: the free name that keeps the old file
    ExistingOutput m_batchExisting = ExistingOutput::Replace;
    QString m_runOutput; // the output file of the running single conversion
    QStringList m_resultFiles;
    QString m_resultFolder; // the first file's folder

    QLineEdit *m_inputPathBox = nullptr;    // Text1
    QLineEdit *m_outputFolderBox = nullptr; // Text2
    Button *m_browseInputButton = nullptr;  // Command2
    Button *m_browseFolderButton = nullptr; // Button1
    AdvancedOptionsPanel *m_advancedOptions = nullptr;
    QGroupBox *m_convertFrame = nullptr; // Frame5
    QComboBox *m_profileList = nullptr;  // Combo1
    Button *m_convertButton = nullptr;   // Command1
    Button *m_cancelButton = nullptr;    // Command3
    StatusLine *m_statusLine = nullptr;  // Label9
    ProgressPanel *m_progress = nullptr;
    RunNotices *m_runNotices = nullptr;
    EstimateLine *m_estimateLine = nullptr;
};
