#pragma once

#include "DialogService.h"

#include <QList>
#include <QString>
#include <QStringList>

// Answers the window's dialogs from a script and records what was asked.
class ScriptedDialogs : public DialogService {
public:
    struct FileRequest {
        QString title;
        QString startPath;
        QStringList filters;
        QString activeFilter;
    };
    struct Warning {
        QString title;
        QString text;
    };

    // Answers of the next dialogs, oldest first; an empty answer is a cancel.
    // A file choice takes a list from fileListAnswers while there is one,
    // else one file from fileAnswers.
    QStringList fileAnswers;
    QList<QStringList> fileListAnswers;
    QStringList folderAnswers;

    QList<FileRequest> fileRequests;
    QStringList folderRequests;
    QList<Warning> warnings;

    QString openFile(QWidget *, const QString &title, const QString &startPath,
                     const QStringList &filters, QString &selectedFilter) override {
        fileRequests.append({title, startPath, filters, selectedFilter});
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }

    QStringList openFiles(QWidget *parent, const QString &title, const QString &startPath,
                          const QStringList &filters, QString &selectedFilter) override {
        if (fileListAnswers.isEmpty()) {
            const QString path = openFile(parent, title, startPath, filters, selectedFilter);
            return path.isEmpty() ? QStringList() : QStringList{path};
        }
        fileRequests.append({title, startPath, filters, selectedFilter});
        return fileListAnswers.takeFirst();
    }

    QString chooseFolder(QWidget *, const QString &startFolder) override {
        folderRequests.append(startFolder);
        return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
    }

    void warn(QWidget *, const QString &title, const QString &text) override {
        warnings.append({title, text});
    }
};
