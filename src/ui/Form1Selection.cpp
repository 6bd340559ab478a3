/*
 * Turns a choice of input or output into the window's state; nothing is converted here. Input from
 * the chooser, a drop or the command line meets in setInputFiles, which drops repeats and then
 * loads one file or a batch. The two loaders keep m_batchFiles, the title, the input box and its
 * tooltip in step, and convert() later reads an empty m_batchFiles as a single file.
 */
#include "Form1.h"

#include "BatchTexts.h"
#include "DialogService.h"
#include "StatusLine.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// The same file named twice is converted once.
QStringList withoutRepeats(const QStringList &paths) {
    // Cleaning makes "/a/./b.avi" equal to "/a/b.avi". Order of first appearance is kept; names
    // differing in case, or links to one file, stay separate.
    QStringList files;
    for (const QString &path : paths) {
        const QString clean = QDir::cleanPath(path);
        if (!files.contains(clean))
            files.append(clean);
    }
    return files;
}

} // namespace

void Form1::browseInputFile() {
    // Like a common dialog, the chooser starts from the last choice and the
    // last filter of this run.
    QString filter = m_inputFilter.isEmpty() ? inputFileFilters().constFirst() : m_inputFilter;
    const QStringList paths =
        m_dialogs->openFiles(this, inputDialogTitle(), m_lastInputPath, inputFileFilters(), filter);
    // The filter is kept even when no file was chosen; setInputFiles then changes nothing.
    m_inputFilter = filter;
    setInputFiles(paths);
}

void Form1::setInputFiles(const QStringList &paths) {
    const QStringList files = withoutRepeats(paths);
    if (files.size() == 1)
        setInputFile(files.constFirst());
    else if (files.size() > 1)
        loadBatch(files);
}

void Form1::setInputFile(const QString &path) {
    const QString title = QFileInfo(path).fileName();
    // An empty path or one ending in a slash has no file name, and the earlier choice stays.
    // Existence is not checked.
    if (title.isEmpty())
        return;
    // A list left over from a batch would make convert() start that batch again.
    m_batchFiles.clear();
    m_lastInputPath = path;
    m_inputFileTitle = title;
    m_inputPathBox->setText(QDir::toNativeSeparators(path));
    m_inputPathBox->setToolTip(QString());
    clearRunNotices();
    m_statusLine->setText(QStringLiteral("Loaded ") + title);
}

void Form1::loadBatch(const QStringList &paths) {
    m_batchFiles = paths;
    m_lastInputPath = paths.constFirst();
    m_inputFileTitle.clear();
    m_inputPathBox->setText(BatchTexts::inputSummary(paths));
    // The count leads the text; a long list runs off the end of the box.
    m_inputPathBox->setCursorPosition(0);
    QStringList nativePaths;
    for (const QString &path : paths)
        nativePaths.append(QDir::toNativeSeparators(path));
    m_inputPathBox->setToolTip(nativePaths.join(u'\n'));
    clearRunNotices();
    m_statusLine->setText(BatchTexts::loaded(paths.size()));
}

void Form1::browseOutputFolder() {
    const QString folder = m_dialogs->chooseFolder(this, m_outputFolderBox->text());
    if (folder.isEmpty())
        return;
    setOutputFolder(folder);
}

void Form1::setOutputFolder(const QString &folder) {
    QString text = QDir::toNativeSeparators(folder);
    // Separators are made native first so that this test compares like with like: "/home/music"
    // gains a slash, "/" stays as it is.
    if (!text.endsWith(QDir::separator()))
        text += QDir::separator();
    m_outputFolderBox->setText(text);
}
