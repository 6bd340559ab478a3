#include "Form1.h"

#include "DesktopNotifier.h"
#include "DialogService.h"
#include "FileManager.h"
#include "ResultTexts.h"
#include "StatusLine.h"

#include <QFileInfo>

namespace {

QString statusBoxTitle() {
    return QStringLiteral("Status");
}

} // namespace

void Form1::showResult(const QStringList &files) {
    if (files.isEmpty())
        return;
    m_resultFiles = files;
    m_resultFolder = QFileInfo(files.constFirst()).absolutePath();
    m_statusLine->setResult(files.size() == 1 ? ResultTexts::savedAs(files.constFirst())
                                              : ResultTexts::savedIn(files, m_resultFolder));
}

void Form1::forgetResult() {
    m_resultFiles.clear();
    m_resultFolder.clear();
}

void Form1::openResultFolder() {
    if (!m_resultFolder.isEmpty())
        FileManager().show(m_resultFiles, m_resultFolder);
}

void Form1::showWholeStatus() {
    if (m_dialogs->showWholeText(this, statusBoxTitle(), m_statusLine->wholeText(),
                                 !m_resultFiles.isEmpty()))
        openResultFolder();
}

// A notification about files offers to show them; it may be pressed long
// after the window has moved on, so it keeps its own copy of where they are.
void Form1::sendRunNotification(const QString &body) {
    if (!m_notifier)
        m_notifier = std::make_unique<DesktopNotifier>();
    if (m_resultFiles.isEmpty()) {
        m_notifier->notify(body);
        return;
    }
    m_notifier->notify(body, [files = m_resultFiles, folder = m_resultFolder] {
        FileManager().show(files, folder);
    });
}
