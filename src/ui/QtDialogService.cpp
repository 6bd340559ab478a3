#include "QtDialogService.h"

#include <QFileDialog>
#include <QMessageBox>

QString QtDialogService::openFile(QWidget *parent, const QString &title, const QString &startPath,
                                  const QStringList &filters, QString &selectedFilter) {
    return QFileDialog::getOpenFileName(parent, title, startPath,
                                        filters.join(QStringLiteral(";;")), &selectedFilter);
}

QStringList QtDialogService::openFiles(QWidget *parent, const QString &title,
                                       const QString &startPath, const QStringList &filters,
                                       QString &selectedFilter) {
    return QFileDialog::getOpenFileNames(parent, title, startPath,
                                         filters.join(QStringLiteral(";;")), &selectedFilter);
}

QString QtDialogService::chooseFolder(QWidget *parent, const QString &startFolder) {
    return QFileDialog::getExistingDirectory(parent, QString(), startFolder);
}

void QtDialogService::warn(QWidget *parent, const QString &title, const QString &text) {
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}
