#include "Form1.h"

#include "AdvancedOptionsPanel.h"
#include "FirstStartValues.h"
#include "OptionsStore.h"

#include <QComboBox>

void Form1::restoreSettings() {
    OptionsStore store;
    // Only an entry of the list can be chosen; any other text leaves none.
    const QString profile = store.read(QStringLiteral("Op1"), firstStartProfileName());
    m_profileList->setCurrentIndex(
        m_profileList->findText(profile, Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_advancedOptions->restore(store);
}

void Form1::saveSettings() {
    OptionsStore store;
    store.write(QStringLiteral("Op1"), m_profileList->currentText());
    m_advancedOptions->save(store);
    store.sync();
}
