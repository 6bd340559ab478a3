/*
 * Runs modal dialogs and returns the user's choice, with an empty result standing for a cancelled
 * dialog. Each call blocks until its dialog closes, and no state is kept between calls.
 */
#include "QtDialogService.h"

#include "InputFileDialog.h"

#include <QFileDialog>
#include <QMessageBox>

QString QtDialogService::openFile(QWidget *parent, const QString &title, const QString &startPath,
                                  const QStringList &filters, QString &selectedFilter) {
    InputFileDialog dialog(parent, title, startPath, filters, selectedFilter);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // The filter is handed back even after a cancel, so the caller's variable changes although no
    // path was chosen.
    selectedFilter = dialog.activeFilter();
    return chosen ? dialog.chosenPath() : QString();
}

QStringList QtDialogService::openFiles(QWidget *parent, const QString &title,
                                       const QString &startPath, const QStringList &filters,
                                       QString &selectedFilter) {
    InputFileDialog dialog(parent, title, startPath, filters, selectedFilter);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    selectedFilter = dialog.activeFilter();
    return chosen ? dialog.chosenPaths() : QStringList();
}

QString QtDialogService::chooseFolder(QWidget *parent, const QString &startFolder) {
    // The empty title leaves the caption to Qt; a cancel returns an empty string.
    return QFileDialog::getExistingDirectory(parent, QString(), startFolder);
}

void QtDialogService::warn(QWidget *parent, const QString &title, const QString &text) {
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}
