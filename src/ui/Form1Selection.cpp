/*
 * Takes the user's choice of input and output and records it in the window. Input paths go through
 * setInputFiles(), which picks one of three modes. A single file leaves m_batchFiles and
 * m_libraryRoots empty, a batch fills only the first, and a library fills both; convert() and
 * batchRequest() tell the modes apart by these lists.
 */
#include "Form1.h"

#include "BatchTexts.h"
#include "DialogService.h"
#include "StatusLine.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include <algorithm>

namespace {

// The same file named twice is converted once.
QStringList withoutRepeats(const QStringList &paths) {
    // Paths are compared as cleaned text, so /v/a.mp4 and /v/x/../a.mp4 count as one, but a link
    // and its target stay two. The first mention keeps its place.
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
    // The filter is kept even when no file was chosen; an empty list then changes nothing in
    // setInputFiles().
    m_inputFilter = filter;
    setInputFiles(paths);
}

void Form1::setInputFiles(const QStringList &paths) {
    const QStringList files = withoutRepeats(paths);
    // One folder is enough to send the whole list, loose files included, to the library search.
    if (std::any_of(files.cbegin(), files.cend(),
                    [](const QString &path) { return QFileInfo(path).isDir(); }))
        loadLibrary(files);
    else if (files.size() == 1)
        setInputFile(files.constFirst());
    else if (files.size() > 1)
        loadBatch(files);
}

void Form1::setInputFile(const QString &path) {
    const QString title = QFileInfo(path).fileName();
    if (title.isEmpty())
        return;
    // With both lists empty, convert() takes the single-file route and reads the path from the
    // box.
    m_batchFiles.clear();
    m_libraryRoots.clear();
    m_lastInputPath = path;
    m_inputFileTitle = title;
    m_inputPathBox->setText(QDir::toNativeSeparators(path));
    m_inputPathBox->setToolTip(QString());
    clearRunNotices();
    m_statusLine->setText(QStringLiteral("Loaded ") + title);
}

void Form1::loadBatch(const QStringList &paths) {
    m_batchFiles = paths;
    // Roots left from an earlier library would make batchRequest() search them again and replace
    // these files.
    m_libraryRoots.clear();
    showLoadedBatch(paths, BatchTexts::inputSummary(paths), paths.size());
}

// `given`: the files and folders as chosen, listed in the tip.
void Form1::showLoadedBatch(const QStringList &given, const QString &summary, qsizetype fileCount) {
    m_lastInputPath = given.constFirst();
    // No single file stands for the batch, so an error message must not be prefixed with the
    // previous file's name.
    m_inputFileTitle.clear();
    m_inputPathBox->setText(summary);
    // The count leads the text; a long list runs off the end of the box.
    m_inputPathBox->setCursorPosition(0);
    QStringList nativePaths;
    for (const QString &path : given)
        nativePaths.append(QDir::toNativeSeparators(path));
    m_inputPathBox->setToolTip(nativePaths.join(u'\n'));
    clearRunNotices();
    m_statusLine->setText(BatchTexts::loaded(fileCount));
}

void Form1::browseOutputFolder() {
    const QString folder = m_dialogs->chooseFolder(this, m_outputFolderBox->text());
    if (folder.isEmpty())
        return;
    setOutputFolder(folder);
}

void Form1::setOutputFolder(const QString &folder) {
    QString text = QDir::toNativeSeparators(folder);
    if (!text.endsWith(QDir::separator()))
        text += QDir::separator();
    m_outputFolderBox->setText(text);
}
