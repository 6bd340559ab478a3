/*
 * Hands out the stored path and clears it in one step, so the request after that opens the real
 * dialog again.
 */
#include "PresetFileDialogs.h"

#include <utility>

QString PresetFileDialogs::openFile(QWidget *parent, const QString &title, const QString &startPath,
                                    const QStringList &filters, QString &selectedFilter) {
    if (m_presetFile.isEmpty())
        return QtDialogService::openFile(parent, title, startPath, filters, selectedFilter);
    return std::exchange(m_presetFile, QString());
}
