/*
 * Builds the panel of custom video and audio options and moves their values between the widgets, a
 * CustomFormatValues and the OptionsStore. The constructor creates the widgets and then connects
 * them, so that a change by the user or by restore() is passed on as valuesChanged. The lists
 * start without entries: fillLists() has to run before restore(), which looks the stored texts up
 * among them. The lists are editable, so values() and save() take the text shown, whether or not
 * it is an entry.
 */
#include "AdvancedOptionsPanel.h"

#include "AccessibleNames.h"
#include "FirstStartValues.h"
#include "OptionLists.h"
#include "OptionsStore.h"
#include "Twips.h"
#include "WindowControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Shows a text in an editable list; when it is one of the entries, that
// entry is also the current one, so the open list starts there.
void setListText(QComboBox *list, const QString &text) {
    // findText() gives -1 for a text that is no entry, and setting that index clears the field.
    // The text is therefore set afterwards; in the opposite order a custom value such as "1234"
    // would be wiped out.
    list->setCurrentIndex(list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    list->setEditText(text);
}

// The condition asks whether the text could be understood, not whether the box is checked: a
// stored unchecked state still clears the box, and an unreadable text leaves it as it was.
void restoreCheckBox(QCheckBox *box, const QString &text) {
    if (const auto checked = OptionsStore::checkStateFromText(text))
        box->setChecked(*checked);
}

// True selects the button and clears its partner; false clears it, which
// may leave neither selected.
void restoreOptionButton(QRadioButton *option, const QString &text) {
    // A text that is no truth value leaves both buttons as they are.
    const auto selected = OptionsStore::truthFromText(text);
    if (!selected)
        return;
    if (*selected) {
        option->setChecked(true);
        return;
    }
    // Qt does not let the selected button of an auto-exclusive group be cleared, so
    // setChecked(false) would do nothing without lifting the exclusiveness for a moment. It must
    // be restored, or Mono and Stereo could both be selected later.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

// A caption and the editable list beside it. The list is named after the
// caption for assistive technology, or `accessibleName` where two captions
// read alike.
struct LabelledList {
    QString labelName;
    QString caption;
    QRect labelGeometry;
    QString listName;
    QRect listGeometry;
    // Empty where the caption is distinct enough, as for "Frame Rate", which then names the list;
    // filled in for the two lists that are both captioned "Codec".
    QString accessibleName;
};

QComboBox *addLabelledList(QWidget *parent, const LabelledList &field) {
    QLabel *label = addLabel(parent, field.labelName, field.caption, field.labelGeometry);
    QComboBox *list = addEditableList(parent, field.listName, field.listGeometry);
    labelInput(label, list, field.accessibleName.isEmpty() ? field.caption : field.accessibleName);
    return list;
}

} // namespace

// connectChanges() has to come last, because it uses the widgets the two builders create. It also
// means that preselecting Stereo in buildAudioGroup() does not set off valuesChanged.
AdvancedOptionsPanel::AdvancedOptionsPanel(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AdvancedOptions"));
    buildVideoGroup();
    buildAudioGroup();
    connectChanges();
}

// editTextChanged covers both typing and picking another entry. One action can set off
// valuesChanged more than once: going from Mono to Stereo toggles both buttons, and setListText()
// may change the text twice. An input added to the panel needs a connection here, and a place in
// setInputsEnabled(), values(), restore() and save() as well.
void AdvancedOptionsPanel::connectChanges() {
    for (QComboBox *list : {m_videoCodec, m_videoBitrate, m_frameRate, m_resolution, m_extension,
                            m_audioCodec, m_audioBitrate, m_sampleRate})
        connect(list, &QComboBox::editTextChanged, this, &AdvancedOptionsPanel::valuesChanged);
    for (QCheckBox *box : {m_maintainQuality, m_interlace})
        connect(box, &QCheckBox::toggled, this, &AdvancedOptionsPanel::valuesChanged);
    for (QRadioButton *option : {m_mono, m_stereo})
        connect(option, &QRadioButton::toggled, this, &AdvancedOptionsPanel::valuesChanged);
}

// The panel's top edge is the video group's top edge; the audio group sits
// 1680 twips below it.
void AdvancedOptionsPanel::buildVideoGroup() {
    QGroupBox *group =
        addFrame(this, QStringLiteral("Frame3"),
                 QStringLiteral("Advanced Video Formatting Options"), twipsRect(0, 0, 8535, 1575));
    // The inputs are children of this inner frame, not of the group, so their positions count from
    // its corner. The right-hand lists end at 4680 + 2055 = 6735 twips, within its width of 7095.
    QFrame *inner = addPanel(group, QStringLiteral("Frame1"), twipsRect(240, 360, 7095, 1095));
    m_videoCodec =
        addLabelledList(inner, {QStringLiteral("Label2"), QStringLiteral("Codec"),
                                twipsRect(120, 0, 615, 255), QStringLiteral("Combo2"),
                                twipsRect(1200, 0, 2055, 315), QStringLiteral("Video codec")});
    m_videoBitrate =
        addLabelledList(inner, {QStringLiteral("Label3"), QStringLiteral("Bit-Rate"),
                                twipsRect(3720, 0, 615, 255), QStringLiteral("Combo3"),
                                twipsRect(4680, 0, 2055, 315), QStringLiteral("Video bit rate")});
    m_frameRate = addLabelledList(inner, {QStringLiteral("Label4"), QStringLiteral("Frame Rate"),
                                          twipsRect(120, 360, 855, 255), QStringLiteral("Combo7"),
                                          twipsRect(1200, 360, 2055, 315), QString()});
    m_resolution = addLabelledList(inner, {QStringLiteral("Label8"), QStringLiteral("Resolution"),
                                           twipsRect(3720, 360, 855, 255), QStringLiteral("Combo8"),
                                           twipsRect(4680, 360, 2055, 315), QString()});
    m_extension = addLabelledList(inner, {QStringLiteral("Label18"), QStringLiteral("Extension"),
                                          twipsRect(120, 720, 855, 255), QStringLiteral("Combo9"),
                                          twipsRect(1200, 720, 2055, 315), QString()});
    m_maintainQuality = new QCheckBox(QStringLiteral("Maintain Quality"), inner);
    styleToggle(m_maintainQuality, QStringLiteral("Check1"), twipsRect(3720, 840, 1575, 210));
    m_interlace = new QCheckBox(QStringLiteral("Interlace"), inner);
    // Ends at 5520 + 1215 = 6735 twips, flush with the lists above it, and starts after the end of
    // Maintain Quality at 3720 + 1575 = 5295.
    styleToggle(m_interlace, QStringLiteral("Check2"), twipsRect(5520, 840, 1215, 210));
}

void AdvancedOptionsPanel::buildAudioGroup() {
    // The video group is 1575 twips high, so a top edge at 1680 leaves a gap of 105; the panel's
    // content ends at 1680 + 1215 = 2895.
    QGroupBox *group = addFrame(this, QStringLiteral("Frame4"),
                                QStringLiteral("Advanced Audio Formatting Options"),
                                twipsRect(0, 1680, 8535, 1215));
    QFrame *inner = addPanel(group, QStringLiteral("Frame2"), twipsRect(240, 360, 7695, 735));
    m_audioCodec =
        addLabelledList(inner, {QStringLiteral("Label5"), QStringLiteral("Codec"),
                                twipsRect(120, 0, 855, 255), QStringLiteral("Combo4"),
                                twipsRect(1200, 0, 2055, 315), QStringLiteral("Audio codec")});
    m_audioBitrate =
        addLabelledList(inner, {QStringLiteral("Label6"), QStringLiteral("Bitrate"),
                                twipsRect(3720, 0, 855, 255), QStringLiteral("Combo5"),
                                twipsRect(4440, 0, 2055, 315), QStringLiteral("Audio bit rate")});
    m_sampleRate = addLabelledList(inner, {QStringLiteral("Label7"), QStringLiteral("Samples"),
                                           twipsRect(120, 360, 855, 255), QStringLiteral("Combo6"),
                                           twipsRect(1200, 360, 2055, 315), QString()});
    // The two buttons exclude each other because they share the parent `inner`; Qt applies this to
    // sibling radio buttons, so giving one of them another parent would let both be selected.
    m_mono = new QRadioButton(QStringLiteral("Mono"), inner);
    styleToggle(m_mono, QStringLiteral("Option1"), twipsRect(3720, 480, 855, 210));
    m_stereo = new QRadioButton(QStringLiteral("Stereo"), inner);
    styleToggle(m_stereo, QStringLiteral("Option2"), twipsRect(4680, 480, 855, 210));
    // One of the two is selected from the start, and stays so until the user or restore() changes
    // it.
    m_stereo->setChecked(true);
}

// Has to run once, before restore(). addItems() appends, so a second call would list the entries
// twice. An empty list that receives entries makes the first one current, which would overwrite a
// text restored earlier.
void AdvancedOptionsPanel::fillLists() {
    m_videoCodec->addItems(OptionLists::videoCodecs());
    m_audioCodec->addItems(OptionLists::audioCodecs());
    m_videoBitrate->addItems(OptionLists::videoBitrates());
    m_frameRate->addItems(OptionLists::frameRates());
    m_resolution->addItems(OptionLists::resolutions());
    m_audioBitrate->addItems(OptionLists::audioBitrates());
    m_sampleRate->addItems(OptionLists::sampleRates());
    m_extension->addItems(OptionLists::extensions());
}

// Disabling an input does not change what it holds, so values() and save() give the same answers
// while the panel is disabled. The captions are not touched.
void AdvancedOptionsPanel::setInputsEnabled(bool enabled) {
    const QList<QWidget *> inputs{m_extension,       m_videoCodec, m_videoBitrate, m_audioCodec,
                                  m_audioBitrate,    m_sampleRate, m_frameRate,    m_resolution,
                                  m_maintainQuality, m_interlace,  m_mono,         m_stereo};
    for (QWidget *input : inputs)
        input->setEnabled(enabled);
}

// Takes the inputs as they stand, without checking or trimming, so a text typed by the user comes
// through unchanged. Mono and Stereo are reported separately because restore() can leave neither
// selected, a state that a single flag could not express.
CustomFormatValues AdvancedOptionsPanel::values() const {
    CustomFormatValues values;
    values.extension = m_extension->currentText();
    values.resolution = m_resolution->currentText();
    values.frameRate = m_frameRate->currentText();
    values.videoBitrate = m_videoBitrate->currentText();
    values.videoCodec = m_videoCodec->currentText();
    values.mono = m_mono->isChecked();
    values.stereo = m_stereo->isChecked();
    values.audioBitrate = m_audioBitrate->currentText();
    values.audioSamples = m_sampleRate->currentText();
    values.audioCodec = m_audioCodec->currentText();
    values.maintainQuality = m_maintainQuality->isChecked();
    values.interlace = m_interlace->isChecked();
    return values;
}

// The keys are read in a fixed order: video lists, audio lists, boxes,
// option buttons (Mono before Stereo, so that Stereo wins when both are
// stored as selected), extension.
void AdvancedOptionsPanel::restore(const OptionsStore &store) {
    const CustomFormatValues first = firstStartCustomFormat();
    using enum StoredOption;
    setListText(m_videoCodec, store.read(VideoCodec, first.videoCodec));
    setListText(m_videoBitrate, store.read(VideoBitrate, first.videoBitrate));
    setListText(m_frameRate, store.read(FrameRate, first.frameRate));
    setListText(m_resolution, store.read(Resolution, first.resolution));
    setListText(m_audioCodec, store.read(AudioCodec, first.audioCodec));
    setListText(m_audioBitrate, store.read(AudioBitrate, first.audioBitrate));
    setListText(m_sampleRate, store.read(SampleRate, first.audioSamples));
    // The first-start value is put into the store's text form, so that it and a stored value go
    // through the same parsing in restoreCheckBox().
    const QString firstQuality = OptionsStore::checkStateText(first.maintainQuality);
    restoreCheckBox(m_maintainQuality, store.read(MaintainQuality, firstQuality));
    const QString firstInterlace = OptionsStore::checkStateText(first.interlace);
    restoreCheckBox(m_interlace, store.read(Interlace, firstInterlace));
    // With Mono true and Stereo false, selecting Mono already clears Stereo and the second call
    // changes nothing. With both false, each call clears its own button and neither stays
    // selected.
    restoreOptionButton(m_mono, store.read(Mono, OptionsStore::truthText(first.mono)));
    restoreOptionButton(m_stereo, store.read(Stereo, OptionsStore::truthText(first.stereo)));
    setListText(m_extension, store.read(Extension, first.extension));
    // An empty extension, whether stored or from the first-start values, is replaced here; the
    // other lists may stay empty.
    if (m_extension->currentText().isEmpty())
        m_extension->setEditText(QStringLiteral(".avi"));
}

// Writes the widgets' present state under the same keys that restore() reads, including texts that
// are no entries of their lists.
void AdvancedOptionsPanel::save(OptionsStore &store) const {
    using enum StoredOption;
    store.write(VideoCodec, m_videoCodec->currentText());
    store.write(VideoBitrate, m_videoBitrate->currentText());
    store.write(AudioCodec, m_audioCodec->currentText());
    store.write(AudioBitrate, m_audioBitrate->currentText());
    store.write(SampleRate, m_sampleRate->currentText());
    store.write(FrameRate, m_frameRate->currentText());
    store.write(Resolution, m_resolution->currentText());
    // Boxes and option buttons are stored in different text forms, check states and truth values.
    // Each must match the parser used on the way back, restoreCheckBox() for these two and
    // restoreOptionButton() for Mono and Stereo.
    store.write(MaintainQuality, OptionsStore::checkStateText(m_maintainQuality->isChecked()));
    store.write(Interlace, OptionsStore::checkStateText(m_interlace->isChecked()));
    store.write(Mono, OptionsStore::truthText(m_mono->isChecked()));
    store.write(Stereo, OptionsStore::truthText(m_stereo->isChecked()));
    store.write(Extension, m_extension->currentText());
}
