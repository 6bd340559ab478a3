#include "InputCheck.h"

#include "FileKind.h"
#include "JobConversion.h"
#include "RefusedConversion.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

QString inputProblem(const QString &inputPath) {
    const QFileInfo info(inputPath);
    // A symbolic link whose target is gone ends here too.
    if (!info.exists())
        return u"No such file"_s;
    if (info.isDir())
        return u"Is a folder, not a file"_s;
    // Reading a FIFO or a device would wait for a writer that may never come.
    if (const QString kind = specialFileKind(inputPath); !kind.isEmpty())
        return u"Is %1, not a file"_s.arg(kind);
    if (!info.isReadable())
        return u"The file cannot be read"_s;
    return {};
}

ConversionFactory checkedJobConversions() {
    const ConversionFactory jobs = jobConversions();
    return [jobs](const ConversionChoices &choices) -> std::unique_ptr<FileConversion> {
        // An input opened already was checked where it was opened; its path
        // is not looked at again.
        if (const QString problem =
                choices.inputDescriptor >= 0 ? QString() : inputProblem(choices.inputPath);
            !problem.isEmpty())
            return std::make_unique<RefusedConversion>(problem);
        return jobs(choices);
    };
}
