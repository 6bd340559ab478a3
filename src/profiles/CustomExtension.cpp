/*
 * Checks an extension typed for "Custom Format" and completes it with a dot. The checks run on the
 * text as typed, before customExtension() adds anything to it.
 */
#include "CustomExtension.h"

#include <algorithm>

QString extensionProblem(const QString &typed) {
    if (typed.contains(u'/') || typed.contains(u'\\'))
        return QStringLiteral(
            "it holds a folder separator, which would write outside the output folder");
    for (const QChar c : typed) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("it holds a control character");
    }
    // An empty text means no extension at all, which the request allows.
    const bool onlyDotsAndBlanks =
        std::all_of(typed.cbegin(), typed.cend(), [](QChar c) { return c == u'.' || c.isSpace(); });
    // std::all_of is true for an empty range, so the emptiness test is what keeps "" allowed,
    // while ". ." is refused.
    if (!typed.isEmpty() && onlyDotsAndBlanks)
        return QStringLiteral("it needs a letter or digit, such as \".mp4\"");
    return {};
}

QString invalidExtensionMessage(const QString &typed, const QString &problem) {
    return QStringLiteral("The extension \"%1\" cannot be used: %2.").arg(typed, problem);
}

QString customExtension(const QString &typed) {
    if (typed.isEmpty() || typed.startsWith(u'.'))
        return typed;
    // "mp4" becomes ".mp4"; ".mp4" was returned as it stands.
    return u'.' + typed;
}
