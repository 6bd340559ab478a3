#include "Form1.h"

#include "BatchRequest.h"
#include "BatchTexts.h"
#include "DialogService.h"
#include "LibraryScan.h"
#include "StatusLine.h"

#include <QLineEdit>

namespace {

QString libraryRefusedTitle() {
    return QStringLiteral("Folder Not Converted");
}

} // namespace

// The folders are searched now, to show what they hold, and again when
// Convert is pressed, for the files and the output folder of that moment.
void Form1::loadLibrary(const QStringList &roots) {
    const std::optional<Library> library = scanLibrary(roots, m_outputFolderBox->text());
    if (!library)
        return;
    if (library->convertCount == 0) {
        m_statusLine->setText(BatchTexts::noMediaFiles());
        return;
    }
    m_libraryRoots = roots;
    m_batchFiles.clear();
    for (const LibraryFile &file : library->files)
        m_batchFiles.append(file.path);
    showLoadedBatch(roots, BatchTexts::librarySummary(library->folderCount, library->convertCount),
                    library->convertCount);
}

bool Form1::addLibraryFiles(BatchRequest &request) {
    const std::optional<Library> library = scanLibrary(m_libraryRoots, request.outputFolder);
    if (!library)
        return false;
    request.inputs.clear();
    request.addLibrary(*library);
    return true;
}

// What the roots hold; nothing when some of them cannot be read as a
// library, after the warning that says why.
std::optional<Library> Form1::scanLibrary(const QStringList &roots, const QString &outputFolder) {
    Library library = LibraryScan(outputFolder).scan(roots);
    if (!library.refusals.isEmpty()) {
        m_dialogs->warn(this, libraryRefusedTitle(), library.refusals.join(u'\n'));
        return std::nullopt;
    }
    return library;
}
