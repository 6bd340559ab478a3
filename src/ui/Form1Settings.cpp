#include "Form1.h"

#include "FirstStartValues.h"
#include "OptionsStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace {

// Shows a text in an editable list; when it is one of the entries, that
// entry is also the current one, so the open list starts there.
void setListText(QComboBox *list, const QString &text) {
    list->setCurrentIndex(list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    list->setEditText(text);
}

void restoreCheckBox(QCheckBox *box, const QString &text) {
    if (const auto checked = OptionsStore::checkStateFromText(text))
        box->setChecked(*checked);
}

// True selects the button and clears its partner; false clears it, which
// may leave neither selected.
void restoreOptionButton(QRadioButton *option, const QString &text) {
    const auto selected = OptionsStore::truthFromText(text);
    if (!selected)
        return;
    if (*selected) {
        option->setChecked(true);
        return;
    }
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

} // namespace

void Form1::restoreSettings() {
    OptionsStore store;
    const CustomFormatValues defaults = firstStartCustomFormat();
    m_combo1->setCurrentIndex(
        m_combo1->findText(store.read(QStringLiteral("Op1"), firstStartProfileName()),
                           Qt::MatchExactly | Qt::MatchCaseSensitive));
    setListText(m_combo2, store.read(QStringLiteral("Op2"), defaults.videoCodec));
    setListText(m_combo3, store.read(QStringLiteral("Op3"), defaults.videoBitrate));
    setListText(m_combo7, store.read(QStringLiteral("Op7"), defaults.frameRate));
    setListText(m_combo8, store.read(QStringLiteral("Op8"), defaults.resolution));
    setListText(m_combo4, store.read(QStringLiteral("Op4"), defaults.audioCodec));
    setListText(m_combo5, store.read(QStringLiteral("Op5"), defaults.audioBitrate));
    setListText(m_combo6, store.read(QStringLiteral("Op6"), defaults.audioSamples));
    restoreCheckBox(m_check1, store.read(QStringLiteral("Op9"),
                                         OptionsStore::checkStateText(defaults.maintainQuality)));
    restoreCheckBox(m_check2, store.read(QStringLiteral("Op10"),
                                         OptionsStore::checkStateText(defaults.interlace)));
    restoreOptionButton(m_option1,
                        store.read(QStringLiteral("Op11"), OptionsStore::truthText(defaults.mono)));
    restoreOptionButton(
        m_option2, store.read(QStringLiteral("Op12"), OptionsStore::truthText(defaults.stereo)));
    setListText(m_combo9, store.read(QStringLiteral("Op13"), defaults.extension));
}

void Form1::saveSettings() {
    OptionsStore store;
    store.write(QStringLiteral("Op1"), m_combo1->currentText());
    store.write(QStringLiteral("Op2"), m_combo2->currentText());
    store.write(QStringLiteral("Op3"), m_combo3->currentText());
    store.write(QStringLiteral("Op4"), m_combo4->currentText());
    store.write(QStringLiteral("Op5"), m_combo5->currentText());
    store.write(QStringLiteral("Op6"), m_combo6->currentText());
    store.write(QStringLiteral("Op7"), m_combo7->currentText());
    store.write(QStringLiteral("Op8"), m_combo8->currentText());
    store.write(QStringLiteral("Op9"), OptionsStore::checkStateText(m_check1->isChecked()));
    store.write(QStringLiteral("Op10"), OptionsStore::checkStateText(m_check2->isChecked()));
    store.write(QStringLiteral("Op11"), OptionsStore::truthText(m_option1->isChecked()));
    store.write(QStringLiteral("Op12"), OptionsStore::truthText(m_option2->isChecked()));
    store.write(QStringLiteral("Op13"), m_combo9->currentText());
    store.sync();
}
