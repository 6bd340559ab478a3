#include "Form1.h"

#include "DialogService.h"
#include "StatusLine.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

void Form1::browseInputFile() {
    // Like a common dialog, the chooser starts from the last choice and the
    // last filter of this run.
    QString filter = m_inputFilter.isEmpty() ? inputFileFilters().constFirst() : m_inputFilter;
    const QString path =
        m_dialogs->openFile(this, inputDialogTitle(), m_lastInputPath, inputFileFilters(), filter);
    m_inputFilter = filter;
    if (path.isEmpty())
        return;
    setInputFile(path);
}

void Form1::setInputFile(const QString &path) {
    const QString title = QFileInfo(path).fileName();
    if (title.isEmpty())
        return;
    m_lastInputPath = path;
    m_inputFileTitle = title;
    m_inputPathBox->setText(QDir::toNativeSeparators(path));
    m_statusLine->setText(QStringLiteral("Loaded ") + title);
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
