#pragma once

#include <QString>

// Why a "Custom Format" extension cannot be used, or an empty text. The
// extension ends the output file's name, so it may not lead out of the
// output folder (a "/" or "\\"), hold control characters, or be nothing but
// dots and blanks (no extension FFmpeg could pick a format from). An empty
// text (no extension) is allowed.
QString extensionProblem(const QString &typed);

// The refusal of an extension that extensionProblem() rejects.
inline QString invalidExtensionTitle() {
    return QStringLiteral("Invalid Extension");
}
QString invalidExtensionMessage(const QString &typed, const QString &problem);

// The extension a "Custom Format" request uses: the typed text, with a
// leading dot added when a non-empty text lacks one.
QString customExtension(const QString &typed);
