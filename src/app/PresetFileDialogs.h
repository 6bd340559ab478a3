#pragma once

#include "QtDialogService.h"

// The desktop's dialogs, except that the next request for a file is answered
// with a preset file instead of a dialog. The window loads a file from its
// command line through this, so that the file takes exactly the path of one
// chosen with the Browse button.
class PresetFileDialogs : public QtDialogService {
public:
    void presetNextFile(const QString &path) { m_presetFile = path; }

    QString openFile(QWidget *parent, const QString &title, const QString &startPath,
                     const QStringList &filters, QString &selectedFilter) override;

private:
    QString m_presetFile;
};
