/*
 * Runs the desktop's modal dialogs and turns their outcome into plain values. Apart from the
 * folder chooser, a static Qt call, the methods build their dialog on the stack, wait in exec()
 * and read the answer before the dialog goes out of scope. A cancelled file dialog gives an empty
 * path or list, and a dismissed replace question gives ReplaceAnswer::Cancel.
 */
#include "QtDialogService.h"

#include "InputFileDialog.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

QString QtDialogService::openFile(QWidget *parent, const QString &title, const QString &startPath,
                                  const QStringList &filters, QString &selectedFilter) {
    InputFileDialog dialog(parent, title, startPath, filters, selectedFilter);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // The filter is handed back even after a cancel, so the caller's variable may change although
    // no file was chosen.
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
    return QFileDialog::getExistingDirectory(parent, QString(), startFolder);
}

namespace {

// The boxes name files, which are text whatever they hold ("<b>draft</b>.mp4").
void showAsText(QMessageBox &box) {
    // The default format, Qt::AutoText, would guess from the text whether it is markup.
    box.setTextFormat(Qt::PlainText);
}

} // namespace

void QtDialogService::warn(QWidget *parent, const QString &title, const QString &text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    showAsText(box);
    box.exec();
}

ReplaceAnswer QtDialogService::askReplace(QWidget *parent, const ReplaceQuestion &question) {
    QMessageBox box(QMessageBox::Question, question.title(), question.text(), QMessageBox::NoButton,
                    parent);
    showAsText(box);
    // The two lists run in parallel: answers() must have an entry for each caption, at the same
    // index.
    const QStringList captions = question.buttonCaptions();
    const QList<ReplaceAnswer> answers = question.answers();
    QList<QAbstractButton *> buttons;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        // Cancel is the only button with the reject role, so Escape and closing the box count as
        // pressing it.
        const bool cancels = answers.at(i) == ReplaceAnswer::Cancel;
        buttons.append(box.addButton(captions.at(i),
                                     cancels ? QMessageBox::RejectRole : QMessageBox::AcceptRole));
    }
    // Nothing is lost when Enter is pressed without reading.
    box.setDefaultButton(qobject_cast<QPushButton *>(buttons.at(1)));
    box.exec();
    // The buttons were added in the order of the answers, so the index carries over: the second
    // button, index 1, gives the second answer. A button not in the list gives -1 and counts as
    // Cancel.
    const qsizetype chosen = buttons.indexOf(box.clickedButton());
    return chosen >= 0 ? answers.at(chosen) : ReplaceAnswer::Cancel;
}

bool QtDialogService::showWholeText(QWidget *parent, const QString &title, const QString &text,
                                    bool offerOpenFolder) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Close, parent);
    showAsText(box);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QAbstractButton *copy = box.addButton(QStringLiteral("Copy"), QMessageBox::ActionRole);
    QAbstractButton *openFolder =
        offerOpenFolder ? box.addButton(QStringLiteral("Open Folder"), QMessageBox::ActionRole)
                        : nullptr;
    box.exec();
    // Copy closes the box like the other buttons, so the text is copied after exec() returns.
    if (box.clickedButton() == copy)
        QGuiApplication::clipboard()->setText(text);
    // Without the test for null, a box without this button would answer true if no button had been
    // clicked.
    return openFolder && box.clickedButton() == openFolder;
}
