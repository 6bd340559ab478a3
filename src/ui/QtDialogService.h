/*
 * Implements DialogService with Qt's widgets; it adds no state of its own, so the calls do not
 * depend on one another.
 */
#pragma once

#include "DialogService.h"

// The dialogs of the desktop: QFileDialog and QMessageBox.
class QtDialogService : public DialogService {
public:
    // `selectedFilter` goes in as the filter to start with and comes out as the one last in use.
    QString openFile(QWidget *parent, const QString &title, const QString &startPath,
                     const QStringList &filters, QString &selectedFilter) override;
    QStringList openFiles(QWidget *parent, const QString &title, const QString &startPath,
                          const QStringList &filters, QString &selectedFilter) override;
    QString chooseFolder(QWidget *parent, const QString &startFolder) override;
    void warn(QWidget *parent, const QString &title, const QString &text) override;
    ReplaceAnswer askReplace(QWidget *parent, const ReplaceQuestion &question) override;
    // True when Open Folder was pressed; opening it is left to the caller.
    bool showWholeText(QWidget *parent, const QString &title, const QString &text,
                       bool offerOpenFolder) override;
};
