#include "Form1.h"

#include "AdvancedOptionsPanel.h"
#include "DialogService.h"
#include "FirstStartValues.h"
#include "OptionsStore.h"

#include <QComboBox>

#include <cstdio>

void Form1::restoreSettings() {
    OptionsStore store;
    // Only an entry of the list can be chosen; any other text leaves none,
    // and so does an empty one, which names the separators, no entry.
    m_storedProfileName = store.read(StoredOption::ProfileName, firstStartProfileName());
    m_profileList->setCurrentIndex(
        m_storedProfileName.isEmpty()
            ? -1
            : m_profileList->findText(m_storedProfileName,
                                      Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_advancedOptions->restore(store);
}

// The chosen profile; with none chosen, the stored name stays, so that a
// profile file that is missing for a while does not lose the choice.
QString Form1::chosenProfileToStore() const {
    return m_profileList->currentIndex() >= 0 ? m_profileList->currentText() : m_storedProfileName;
}

void Form1::saveSettings() {
    OptionsStore store;
    store.write(StoredOption::ProfileName, chosenProfileToStore());
    m_advancedOptions->save(store);
    reportUnsavedSettings(store.sync());
}

void Form1::reportUnsavedSettings(const QString &problem) {
    if (problem.isEmpty())
        return;
    const QString text =
        QStringLiteral("The options could not be saved; the ones saved before are kept.\n\n") +
        problem;
    if (m_windowClosed) {
        m_dialogs->warn(this, QStringLiteral("Options Not Saved"), text);
        return;
    }
    std::fputs((QStringLiteral("trellin-media-converter: ") + text.simplified() + u'\n')
                   .toLocal8Bit()
                   .constData(),
               stderr);
}
