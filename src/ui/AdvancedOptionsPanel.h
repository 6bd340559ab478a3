#pragma once

#include "ConversionRequest.h"

#include <QWidget>

class OptionsStore;
class QCheckBox;
class QComboBox;
class QRadioButton;

// The window's two advanced groups, "Advanced Video Formatting Options" and
// "Advanced Audio Formatting Options": eight editable lists, two check boxes
// and two option buttons that define the output when the profile is
// "Custom Format". The panel itself draws nothing; the groups show on the
// window's background.
//
// The controls keep their window names (Combo2 to Combo9, Check1, Check2,
// Option1, Option2), by which the settings and the tests know them.
class AdvancedOptionsPanel : public QWidget {
    Q_OBJECT

public:
    explicit AdvancedOptionsPanel(QWidget *parent = nullptr);

    // Appends the suggestions to the eight lists. Nothing is selected; the
    // texts come from restore().
    void fillLists();
    // Enables or disables the twelve inputs. Labels and groups stay enabled,
    // and every input keeps its text or state.
    void setInputsEnabled(bool enabled);

    // The texts and states as they are shown now.
    CustomFormatValues values() const;

    // Shows the stored options, all but the profile name, or the first-start
    // values for those not stored. An empty extension becomes ".avi".
    void restore(const OptionsStore &store);
    // Writes the same options, in key order.
    void save(OptionsStore &store) const;

Q_SIGNALS:
    // Any text or state of the twelve inputs changed.
    void valuesChanged();

private:
    void connectChanges();
    void buildVideoGroup();
    void buildAudioGroup();

    QComboBox *m_videoCodec = nullptr;      // Combo2
    QComboBox *m_videoBitrate = nullptr;    // Combo3
    QComboBox *m_frameRate = nullptr;       // Combo7
    QComboBox *m_resolution = nullptr;      // Combo8
    QComboBox *m_extension = nullptr;       // Combo9
    QCheckBox *m_maintainQuality = nullptr; // Check1
    QCheckBox *m_interlace = nullptr;       // Check2
    QComboBox *m_audioCodec = nullptr;      // Combo4
    QComboBox *m_audioBitrate = nullptr;    // Combo5
    QComboBox *m_sampleRate = nullptr;      // Combo6
    QRadioButton *m_mono = nullptr;         // Option1
    QRadioButton *m_stereo = nullptr;       // Option2
};
