#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>

class AVC;
class Button;
class DialogService;
class ProgressPanel;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QRadioButton;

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

    // The input dialog's title and filters, first one active on first use.
    static QString inputDialogTitle() { return QStringLiteral("Select File To Convert"); }
    static QStringList inputFileFilters();

    AVC *job() const { return m_job; }
    QString applicationFolder() const { return m_applicationFolder; }
    QString statusText() const;
    int dotPhase() const { return m_dotPhase; }
    // Title of the input file last chosen or dropped (its name without folder).
    QString inputFileTitle() const { return m_inputFileTitle; }
    bool isConverting() const { return m_converting; }
    bool isUnloaded() const { return m_unloaded; }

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
    // Writes the thirteen options to the settings store.
    void saveSettings();

Q_SIGNALS:
    void unloaded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Layout (Form1Layout.cpp).
    void buildControls();
    void buildMediaFrame();
    void buildVideoFrame();
    void buildAudioFrame();
    void buildConvertFrame();
    void buildStatusLine();
    QComboBox *addEditableList(QWidget *parent, const QString &name, const QRect &geometry);
    QLabel *addLabel(QWidget *parent, const QString &name, const QString &caption,
                     const QRect &geometry);
    Button *addPushButton(QWidget *parent, const QString &name, const QRect &geometry);

    // Settings (Form1Settings.cpp).
    void restoreSettings();

    // Load step pieces.
    void load();
    void connectJob();
    void releaseJob();

    // Conversion (Form1Conversion.cpp).
    void onConverting();
    void onComplete();
    void onErrorEvent(const QString &message);
    void onProgress(int percent, int secondsLeft);
    void endRun();

    // Selection shared by the Browse buttons and drag and drop.
    void setInputFile(const QString &path);
    void setOutputFolder(const QString &folder);

    // Drag and drop (Form1Drop.cpp).
    bool isOverOutputFolderBox(const QPoint &windowPos) const;
    bool acceptsDrop(const QMimeData *mime, const QPoint &windowPos) const;

    std::unique_ptr<DialogService> m_ownDialogs;
    DialogService *m_dialogs = nullptr;
    QString m_applicationFolder;

    AVC *m_job = nullptr;  // AVC1
    QTimer m_timer1{this}; // lent to the job as its poll timer
    QTimer m_timer2{this}; // keeps the advanced panel in step with the profile
    int m_dotPhase = 0;
    bool m_converting = false;
    bool m_unloaded = false;

    // What the input dialog keeps between uses.
    QString m_inputFileTitle;
    QString m_lastInputPath;
    QString m_inputFilter;

    QLabel *m_image1 = nullptr;
    QGroupBox *m_frame6 = nullptr;
    QLineEdit *m_text1 = nullptr;
    QLineEdit *m_text2 = nullptr;
    QLabel *m_image2 = nullptr;
    Button *m_command2 = nullptr;
    Button *m_button1 = nullptr;
    QGroupBox *m_frame3 = nullptr;
    QFrame *m_frame1 = nullptr;
    QComboBox *m_combo2 = nullptr;
    QComboBox *m_combo3 = nullptr;
    QComboBox *m_combo7 = nullptr;
    QComboBox *m_combo8 = nullptr;
    QComboBox *m_combo9 = nullptr;
    QCheckBox *m_check1 = nullptr;
    QCheckBox *m_check2 = nullptr;
    QGroupBox *m_frame4 = nullptr;
    QFrame *m_frame2 = nullptr;
    QComboBox *m_combo4 = nullptr;
    QComboBox *m_combo5 = nullptr;
    QComboBox *m_combo6 = nullptr;
    QRadioButton *m_option1 = nullptr;
    QRadioButton *m_option2 = nullptr;
    QGroupBox *m_frame5 = nullptr;
    QComboBox *m_combo1 = nullptr;
    Button *m_command1 = nullptr;
    Button *m_command3 = nullptr;
    QLabel *m_label9 = nullptr;
    QFrame *m_line1 = nullptr;
    ProgressPanel *m_progress = nullptr;
};
