/*
 * Creates the window's widgets at fixed places, mostly given in twips, and leaves pointers to
 * those that the rest of Form1 reads or changes. buildControls() sets up the window itself and
 * then adds its parts from top to bottom. That order matters: the status row takes its right edge
 * from the convert frame, and Qt puts siblings created later above earlier ones and after them in
 * the default tab order. No signal is connected here and the profile list is left empty.
 */
#include "Form1.h"

#include "AccessibleNames.h"
#include "AdvancedOptionsPanel.h"
#include "Button.h"
#include "EstimateLine.h"
#include "Picture.h"
#include "ProgressPanel.h"
#include "PropertyBag.h"
#include "PushButtonProperties.h"
#include "RunNotices.h"
#include "StatusLine.h"
#include "Twips.h"
#include "WindowControls.h"
#include "WindowFonts.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

void Form1::buildControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(windowCaption());
    setWindowIcon(pictureVersions(QStringLiteral(":/trellin/trellin-media-converter.png")));
    // These flags replace the default ones. No maximize button is asked for, which suits the fixed
    // size set below. Qt hides a visible window when its flags change, so this belongs before the
    // window is first shown.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(clientWidth, clientHeight);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    setFont(arialFont(8.25));
    setAcceptDrops(true);

    QLabel *banner =
        addPicture(this, QStringLiteral("Image1"), QStringLiteral(":/trellin/banner.jpg"),
                   twipsRect(120, 120, 6720, 1410));
    // The banner shows the program's name; a screen reader reads it out.
    banner->setAccessibleName(QStringLiteral("Trellin Media Converter"));
    buildMediaFrame();
    // From the top of the video group to the bottom of the audio group.
    m_advancedOptions = new AdvancedOptionsPanel(this);
    // Groups stand 105 twips apart: the media frame ends at 1560 + 1815 = 3375, this panel runs
    // from 3480 to 6375, and the convert frame starts at 6480. A change to one height means moving
    // everything below it.
    m_advancedOptions->setGeometry(twipsRect(120, 3480, 8535, 2895));
    buildConvertFrame();
    buildStatusLine();
    buildLine();
}

void Form1::buildMediaFrame() {
    QGroupBox *frame = addFrame(this, QStringLiteral("Frame6"), QStringLiteral("Media to Convert"),
                                twipsRect(120, 1560, 8535, 1815));
    QLabel *inputLabel = addLabel(frame, QStringLiteral("Label11"), QStringLiteral("Input Video"),
                                  twipsRect(240, 360, 1215, 255));
    QLabel *outputLabel =
        addLabel(frame, QStringLiteral("Label10"), QStringLiteral("Output Directory"),
                 twipsRect(4560, 360, 1335, 255));
    m_inputPathBox = addTextBox(frame, QStringLiteral("Text1"), twipsRect(240, 675, 3255, 330));
    // The box is filled by choosing files, not by typing. For a single file its text is the path
    // that gets converted; for a batch it is only a summary, and the paths are in m_batchFiles.
    m_inputPathBox->setReadOnly(true);
    labelInput(inputLabel, m_inputPathBox, QStringLiteral("Input Video"));
    QLabel *picture =
        addPicture(frame, QStringLiteral("Image2"), QStringLiteral(":/trellin/convert-picture.jpg"),
                   twipsRect(3600, 600, 795, 645));
    // Without a name of its own it would be read out as its group's caption.
    picture->setAccessibleName(QStringLiteral("From video to audio"));
    m_outputFolderBox = addTextBox(frame, QStringLiteral("Text2"), twipsRect(4560, 675, 3735, 330));
    labelInput(outputLabel, m_outputFolderBox, QStringLiteral("Output Directory"));
    m_browseInputButton =
        addPushButton(frame, QStringLiteral("Command2"), twipsRect(240, 1080, 1095, 495));
    m_browseInputButton->ReadProperties(
        pushButtonProperties(QStringLiteral("Browse"), scrollBarSystemColor));
    // Both buttons read "Browse"; their names say what each one looks for.
    nameInput(m_browseInputButton, QStringLiteral("Browse for the input file"));
    m_browseFolderButton =
        addPushButton(frame, QStringLiteral("Button1"), twipsRect(4560, 1080, 1095, 495));
    m_browseFolderButton->ReadProperties(
        pushButtonProperties(QStringLiteral("Browse"), pushButtonFaceColor));
    nameInput(m_browseFolderButton, QStringLiteral("Browse for the output folder"));
}

void Form1::buildConvertFrame() {
    m_convertFrame = addFrame(this, QStringLiteral("Frame5"), QStringLiteral("Convert Media"),
                              twipsRect(120, 6480, 8535, 975));
    // restoreSettings() finds the stored profile by its text, so the entries must be added before
    // it runs. The current text is the profile name passed to the conversion.
    m_profileList = new QComboBox(m_convertFrame);
    m_profileList->setObjectName(QStringLiteral("Combo1"));
    m_profileList->setFont(sansSerifFont(8.25));
    m_profileList->setMaxVisibleItems(15);
    m_profileList->setGeometry(twipsRect(120, 360, 3735, 315));
    nameInput(m_profileList, QStringLiteral("Output profile"));
    m_convertButton =
        addPushButton(m_convertFrame, QStringLiteral("Command1"), twipsRect(3960, 360, 1335, 375));
    m_convertButton->ReadProperties(
        pushButtonProperties(QStringLiteral("Convert"), pushButtonFaceColor));
    // convert() shows this button and endRun() hides it. cancel() only disables it, so it stays in
    // view until the run has really ended.
    m_cancelButton =
        addPushButton(m_convertFrame, QStringLiteral("Command3"), twipsRect(5400, 360, 1335, 375));
    m_cancelButton->ReadProperties(
        pushButtonProperties(QStringLiteral("Cancel"), pushButtonFaceColor));
    // Under the profile list and the buttons, in the frame's free space.
    m_estimateLine = new EstimateLine(m_convertFrame);
    // The space is tight: the buttons end at 360 + 375 = 735 twips, and this line runs from 750 to
    // 960 in a frame 975 high.
    m_estimateLine->setGeometry(twipsRect(120, 750, 8295, 210));
}

void Form1::buildStatusLine() {
    m_statusLine = new StatusLine(QStringLiteral("Idle"), this);
    m_statusLine->setObjectName(QStringLiteral("Label9"));
    m_statusLine->setAutoFillBackground(true);
    m_statusLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_statusLine->setGeometry(twipsRect(120, 7560, 4095, 375));

    // The progress of a run, in the free space right of the status line,
    // over the converter's notices.
    const QRect status = m_statusLine->geometry();
    // QRect::right() is the last pixel inside the rectangle, so + 1 steps just past the status
    // line and 8 is the gap. The widths below add 1 for the same reason, as both edges count.
    const int left = status.right() + 1 + 8;
    const int right = m_convertFrame->geometry().right();
    // Notices and progress share one rectangle. The progress panel is created second so that it
    // covers the notices while it is visible; hidden, it leaves them in view.
    m_runNotices = new RunNotices(this);
    m_runNotices->setGeometry(left, status.top(), right - left + 1, status.height() - 4);
    m_progress = new ProgressPanel(this);
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_progress->setGeometry(left, status.top(), right - left + 1, status.height() - 4);
    m_progress->hide();
}

void Form1::buildLine() {
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setGeometry(0, 0, 1, twipsToPixels(5280) + 1);
    QPalette linePalette = line->palette();
    // A plain QFrame draws no border, so the line is just its filled background, one pixel wide at
    // the window's left edge. Without the automatic fill this colour would not be painted.
    linePalette.setColor(QPalette::Window, QColor(128, 128, 255));
    line->setPalette(linePalette);
    line->setAutoFillBackground(true);
}
