#include "Form1.h"

#include "Button.h"
#include "ProgressPanel.h"
#include "PropertyBag.h"
#include "PushButtonProperties.h"
#include "Twips.h"
#include "WindowFonts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>

namespace {

QGroupBox *addFrame(QWidget *parent, const QString &name, const QString &caption,
                    const QRect &geometry) {
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    return frame;
}

// A borderless panel with the window's background.
QFrame *addPanel(QWidget *parent, const QString &name, const QRect &geometry) {
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setBackgroundRole(QPalette::Window);
    panel->setAutoFillBackground(true);
    panel->setGeometry(geometry);
    return panel;
}

QLabel *addPicture(QWidget *parent, const QString &name, const QString &resource,
                   const QRect &geometry) {
    auto *picture = new QLabel(parent);
    picture->setObjectName(name);
    picture->setPixmap(QPixmap(resource));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setGeometry(geometry);
    return picture;
}

QLineEdit *addTextBox(QWidget *parent, const QString &name, const QRect &geometry) {
    auto *text = new QLineEdit(parent);
    text->setObjectName(name);
    text->setFont(sansSerifFont(9.75));
    text->setGeometry(geometry);
    // Drops are handled by the window as a whole.
    text->setAcceptDrops(false);
    return text;
}

// Check boxes and option buttons sit on the window-background colour with
// the window-text colour.
void styleToggle(QAbstractButton *toggle, const QString &name, const QRect &geometry) {
    toggle->setObjectName(name);
    toggle->setFont(sansSerifFont(8.25));
    toggle->setBackgroundRole(QPalette::Base);
    toggle->setForegroundRole(QPalette::WindowText);
    toggle->setAutoFillBackground(true);
    toggle->setGeometry(geometry);
}

} // namespace

QLabel *Form1::addLabel(QWidget *parent, const QString &name, const QString &caption,
                        const QRect &geometry) {
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(sansSerifFont(8.25));
    label->setGeometry(geometry);
    return label;
}

QComboBox *Form1::addEditableList(QWidget *parent, const QString &name, const QRect &geometry) {
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(true);
    // Entries are suggestions only: typed text is neither added, completed
    // nor changed.
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);
    list->setDuplicatesEnabled(true);
    list->setMaxVisibleItems(12);
    list->setFont(sansSerifFont(8.25));
    list->lineEdit()->setAcceptDrops(false);
    list->setEditText(name);
    list->setGeometry(geometry);
    return list;
}

Button *Form1::addPushButton(QWidget *parent, const QString &name, const QRect &geometry) {
    auto *button = new Button(parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

void Form1::buildControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(windowCaption());
    setWindowIcon(QIcon(QStringLiteral(":/trellin/trellin-media-converter.png")));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(clientWidth, clientHeight);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    setFont(arialFont(8.25));
    setAcceptDrops(true);

    m_image1 = addPicture(this, QStringLiteral("Image1"), QStringLiteral(":/trellin/banner.jpg"),
                          twipsRect(120, 120, 6720, 1410));
    buildMediaFrame();
    buildVideoFrame();
    buildAudioFrame();
    buildConvertFrame();
    buildStatusLine();

    m_line1 = new QFrame(this);
    m_line1->setObjectName(QStringLiteral("Line1"));
    m_line1->setGeometry(0, 0, 1, twipsToPixels(5280) + 1);
    QPalette linePalette = m_line1->palette();
    linePalette.setColor(QPalette::Window, QColor(128, 128, 255));
    m_line1->setPalette(linePalette);
    m_line1->setAutoFillBackground(true);
}

void Form1::buildMediaFrame() {
    m_frame6 = addFrame(this, QStringLiteral("Frame6"), QStringLiteral("Media to Convert"),
                        twipsRect(120, 1560, 8535, 1815));
    addLabel(m_frame6, QStringLiteral("Label11"), QStringLiteral("Input Video"),
             twipsRect(240, 360, 1215, 255));
    addLabel(m_frame6, QStringLiteral("Label10"), QStringLiteral("Output Directory"),
             twipsRect(4560, 360, 1335, 255));
    m_text1 = addTextBox(m_frame6, QStringLiteral("Text1"), twipsRect(240, 675, 3255, 330));
    m_text1->setReadOnly(true);
    m_image2 =
        addPicture(m_frame6, QStringLiteral("Image2"),
                   QStringLiteral(":/trellin/convert-picture.jpg"), twipsRect(3600, 600, 795, 645));
    m_text2 = addTextBox(m_frame6, QStringLiteral("Text2"), twipsRect(4560, 675, 3735, 330));
    m_command2 =
        addPushButton(m_frame6, QStringLiteral("Command2"), twipsRect(240, 1080, 1095, 495));
    m_command2->ReadProperties(
        pushButtonProperties(QStringLiteral("Browse"), scrollBarSystemColor));
    m_button1 =
        addPushButton(m_frame6, QStringLiteral("Button1"), twipsRect(4560, 1080, 1095, 495));
    m_button1->ReadProperties(pushButtonProperties(QStringLiteral("Browse"), pushButtonFaceColor));
}

void Form1::buildVideoFrame() {
    m_frame3 = addFrame(this, QStringLiteral("Frame3"),
                        QStringLiteral("Advanced Video Formatting Options"),
                        twipsRect(120, 3480, 8535, 1575));
    m_frame1 = addPanel(m_frame3, QStringLiteral("Frame1"), twipsRect(240, 360, 7095, 1095));
    addLabel(m_frame1, QStringLiteral("Label2"), QStringLiteral("Codec"),
             twipsRect(120, 0, 615, 255));
    m_combo2 = addEditableList(m_frame1, QStringLiteral("Combo2"), twipsRect(1200, 0, 2055, 315));
    addLabel(m_frame1, QStringLiteral("Label3"), QStringLiteral("Bit-Rate"),
             twipsRect(3720, 0, 615, 255));
    m_combo3 = addEditableList(m_frame1, QStringLiteral("Combo3"), twipsRect(4680, 0, 2055, 315));
    addLabel(m_frame1, QStringLiteral("Label4"), QStringLiteral("Frame Rate"),
             twipsRect(120, 360, 855, 255));
    m_combo7 = addEditableList(m_frame1, QStringLiteral("Combo7"), twipsRect(1200, 360, 2055, 315));
    addLabel(m_frame1, QStringLiteral("Label8"), QStringLiteral("Resolution"),
             twipsRect(3720, 360, 855, 255));
    m_combo8 = addEditableList(m_frame1, QStringLiteral("Combo8"), twipsRect(4680, 360, 2055, 315));
    addLabel(m_frame1, QStringLiteral("Label18"), QStringLiteral("Extension"),
             twipsRect(120, 720, 855, 255));
    m_combo9 = addEditableList(m_frame1, QStringLiteral("Combo9"), twipsRect(1200, 720, 2055, 315));
    m_check1 = new QCheckBox(QStringLiteral("Maintain Quality"), m_frame1);
    styleToggle(m_check1, QStringLiteral("Check1"), twipsRect(3720, 840, 1575, 210));
    m_check2 = new QCheckBox(QStringLiteral("Interlace"), m_frame1);
    styleToggle(m_check2, QStringLiteral("Check2"), twipsRect(5520, 840, 1215, 210));
}

void Form1::buildAudioFrame() {
    m_frame4 = addFrame(this, QStringLiteral("Frame4"),
                        QStringLiteral("Advanced Audio Formatting Options"),
                        twipsRect(120, 5160, 8535, 1215));
    m_frame2 = addPanel(m_frame4, QStringLiteral("Frame2"), twipsRect(240, 360, 7695, 735));
    addLabel(m_frame2, QStringLiteral("Label5"), QStringLiteral("Codec"),
             twipsRect(120, 0, 855, 255));
    m_combo4 = addEditableList(m_frame2, QStringLiteral("Combo4"), twipsRect(1200, 0, 2055, 315));
    addLabel(m_frame2, QStringLiteral("Label6"), QStringLiteral("Bitrate"),
             twipsRect(3720, 0, 855, 255));
    m_combo5 = addEditableList(m_frame2, QStringLiteral("Combo5"), twipsRect(4440, 0, 2055, 315));
    addLabel(m_frame2, QStringLiteral("Label7"), QStringLiteral("Samples"),
             twipsRect(120, 360, 855, 255));
    m_combo6 = addEditableList(m_frame2, QStringLiteral("Combo6"), twipsRect(1200, 360, 2055, 315));
    m_option1 = new QRadioButton(QStringLiteral("Mono"), m_frame2);
    styleToggle(m_option1, QStringLiteral("Option1"), twipsRect(3720, 480, 855, 210));
    m_option2 = new QRadioButton(QStringLiteral("Stereo"), m_frame2);
    styleToggle(m_option2, QStringLiteral("Option2"), twipsRect(4680, 480, 855, 210));
    m_option2->setChecked(true);
}

void Form1::buildConvertFrame() {
    m_frame5 = addFrame(this, QStringLiteral("Frame5"), QStringLiteral("Convert Media"),
                        twipsRect(120, 6480, 8535, 975));
    m_combo1 = new QComboBox(m_frame5);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setFont(sansSerifFont(8.25));
    m_combo1->setMaxVisibleItems(15);
    m_combo1->setGeometry(twipsRect(120, 360, 3735, 315));
    m_command1 =
        addPushButton(m_frame5, QStringLiteral("Command1"), twipsRect(3960, 360, 1335, 375));
    m_command1->ReadProperties(
        pushButtonProperties(QStringLiteral("Convert"), pushButtonFaceColor));
    m_command3 =
        addPushButton(m_frame5, QStringLiteral("Command3"), twipsRect(5400, 360, 1335, 375));
    m_command3->ReadProperties(pushButtonProperties(QStringLiteral("Cancel"), pushButtonFaceColor));
}

void Form1::buildStatusLine() {
    m_label9 = new QLabel(QStringLiteral("Idle"), this);
    m_label9->setObjectName(QStringLiteral("Label9"));
    m_label9->setAutoFillBackground(true);
    m_label9->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label9->setGeometry(twipsRect(120, 7560, 4095, 375));

    // The progress of a run, in the free space right of the status line.
    const QRect status = m_label9->geometry();
    const int left = status.right() + 1 + 8;
    const int right = m_frame5->geometry().right();
    m_progress = new ProgressPanel(this);
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_progress->setGeometry(left, status.top(), right - left + 1, status.height() - 4);
    m_progress->hide();
}
