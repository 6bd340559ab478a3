#include "InputFormatProbe.h"

#include "process/FfmpegAsker.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace InputFormatProbe {

// No format is named "none": every input is refused right after its format
// is found.
QString ask(const FfmpegAsker &asker, const QByteArray &protocols, const QByteArray &inputName) {
    return demuxer(asker.askUnkept({"-nostdin", "-v", "error", "-protocol_whitelist", protocols,
                                    "-format_whitelist", "none", "-i", inputName}));
}

QString demuxer(const QString &log) {
    static const QRegularExpression refused(
        u"^\\[(\\S+) @ 0x[0-9a-fA-F]+\\] Format not on whitelist"_s,
        QRegularExpression::MultilineOption);
    return refused.match(log).captured(1);
}

} // namespace InputFormatProbe
