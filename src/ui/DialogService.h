#pragma once

#include "ReplaceQuestion.h"

#include <QString>
#include <QStringList>

class QWidget;

// The window's modal dialogs. The window asks through this interface so that
// tests can answer with a script instead of a real dialog.
class DialogService {
public:
    virtual ~DialogService() = default;

    // Lets the user pick one file, or type the name of one that need not exist
    // yet. `filters` read "Description (patterns)", where "*.*" is every file;
    // `selectedFilter` is the active one on entry and the one in use on return.
    // Returns the full path, or an empty text when the user cancelled.
    virtual QString openFile(QWidget *parent, const QString &title, const QString &startPath,
                             const QStringList &filters, QString &selectedFilter) = 0;

    // As openFile, but the user may pick several files. Returns their full
    // paths in the dialog's order, or nothing when the user cancelled. A
    // service without a multiple choice offers the single one.
    virtual QStringList openFiles(QWidget *parent, const QString &title, const QString &startPath,
                                  const QStringList &filters, QString &selectedFilter) {
        const QString path = openFile(parent, title, startPath, filters, selectedFilter);
        return path.isEmpty() ? QStringList() : QStringList{path};
    }

    // Lets the user pick a folder. Returns its path, or an empty text when the
    // user cancelled.
    virtual QString chooseFolder(QWidget *parent, const QString &startFolder) = 0;

    // A modal warning with a single OK button.
    virtual void warn(QWidget *parent, const QString &title, const QString &text) = 0;

    // Asks before existing output files are replaced; see ReplaceQuestion.
    virtual ReplaceAnswer askReplace(QWidget *parent, const ReplaceQuestion &question) = 0;

    // Shows a message whole, in a box whose text can be selected and
    // copied. With `offerOpenFolder` the box also offers to open the output
    // folder; the answer tells whether the user chose that.
    virtual bool showWholeText(QWidget *parent, const QString &title, const QString &text,
                               bool offerOpenFolder) = 0;
};
