#include "Form1.h"

#include "BatchRequest.h"
#include "DialogService.h"
#include "FreeOutputName.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>

namespace {

// An output file that exists, unless it is the input itself, which the
// conversion refuses on its own.
bool replacesAFile(const QString &output, const QString &input) {
    const QFileInfo file(output);
    if (output.isEmpty() || !file.exists())
        return false;
    return file.canonicalFilePath() != QFileInfo(input).canonicalFilePath();
}

// The folder as the user sees it named: "Converted".
QString folderName(const QString &output) {
    const QDir folder = QFileInfo(output).absoluteDir();
    return folder.dirName().isEmpty() ? QDir::toNativeSeparators(folder.path()) : folder.dirName();
}

} // namespace

// Asks before the run replaces existing output files; false when the user
// cancelled, and nothing must start.
bool Form1::askBeforeReplacing(const std::optional<BatchRequest> &batch) {
    m_keptOutputName.clear();
    m_batchExisting = ExistingOutput::Replace;
    return batch ? askBeforeReplacingBatch(*batch) : askBeforeReplacingOne();
}

bool Form1::askBeforeReplacingOne() {
    const ConversionChoices choices = chosenConversion(m_profileList->currentText());
    // A refused request shows its own warning.
    if (requestRefusal(choices))
        return true;
    const QString output = destinationFor(choices);
    if (!replacesAFile(output, choices.inputPath))
        return true;
    const ReplaceQuestion question{{QFileInfo(output).fileName()}, folderName(output), false};
    switch (m_dialogs->askReplace(this, question)) {
    case ReplaceAnswer::Replace:
        return true;
    case ReplaceAnswer::KeepBoth:
        m_keptOutputName = QFileInfo(freeOutputName(output)).fileName();
        return true;
    case ReplaceAnswer::Skip:
    case ReplaceAnswer::Cancel:
        break;
    }
    return false;
}

bool Form1::askBeforeReplacingBatch(const BatchRequest &request) {
    if (requestRefusal(request.choicesFor(request.inputs.constFirst())))
        return true;
    QStringList existing;
    QString output;
    for (const QString &input : request.inputs) {
        const QString destination = request.destinationOf(input);
        if (replacesAFile(destination, input)) {
            existing.append(QFileInfo(destination).fileName());
            output = destination;
        }
    }
    if (existing.isEmpty())
        return true;
    switch (m_dialogs->askReplace(this, {existing, folderName(output), true})) {
    case ReplaceAnswer::Replace:
        return true;
    case ReplaceAnswer::KeepBoth:
        m_batchExisting = ExistingOutput::KeepBoth;
        return true;
    case ReplaceAnswer::Skip:
        m_batchExisting = ExistingOutput::Skip;
        return true;
    case ReplaceAnswer::Cancel:
        break;
    }
    return false;
}
