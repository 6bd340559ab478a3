#pragma once

#include <QFileDialog>
#include <QStringList>

// The chooser of the input files. Filters are named as the user sees them,
// "Description (patterns)"; the pattern "*.*" means every file, also one
// without a dot in its name. The user picks one or several existing files
// or folders, or types the name of one file that does not exist yet. A
// folder is picked by selecting it and pressing Open; opening it with a
// double click, or Enter in the list or on its typed name, goes into it.
//
// It is Qt's own dialog on every desktop: the desktops' native open dialogs
// accept only existing files.
class InputFileDialog : public QFileDialog {
    Q_OBJECT

public:
    // `startPath` is a folder, or a file whose folder opens with the file
    // selected. `activeFilter` is one of `filters`.
    InputFileDialog(QWidget *parent, const QString &title, const QString &startPath,
                    const QStringList &filters, const QString &activeFilter);

    // The filter in use, named as in `filters`.
    QString activeFilter() const;
    // The chosen or typed file's full path, or an empty text.
    QString chosenPath() const;
    // The chosen files' and folders' full paths in the dialog's order.
    QStringList chosenPaths() const;

protected:
    void accept() override;

private:
    QStringList m_filters;
    QStringList m_shownFilters;
    QStringList m_matchingFilters;
};
