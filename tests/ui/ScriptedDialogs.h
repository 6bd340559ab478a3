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

    // Answers to the questions before replacing, oldest first; Cancel when
    // none is left.
    QList<ReplaceAnswer> replaceAnswers;
    QList<ReplaceQuestion> replaceQuestions;

    // The boxes that showed a message whole; openFolderAnswers says for
    // each whether the user chose "Open Folder" in it.
    struct WholeText {
        QString title;
        QString text;
        bool offeredOpenFolder = false;
    };
    QList<WholeText> wholeTexts;
    QList<bool> openFolderAnswers;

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

    ReplaceAnswer askReplace(QWidget *, const ReplaceQuestion &question) override {
        replaceQuestions.append(question);
        return replaceAnswers.isEmpty() ? ReplaceAnswer::Cancel : replaceAnswers.takeFirst();
    }

    bool showWholeText(QWidget *, const QString &title, const QString &text,
                       bool offerOpenFolder) override {
        wholeTexts.append({title, text, offerOpenFolder});
        return !openFolderAnswers.isEmpty() && openFolderAnswers.takeFirst();
    }
};
