/*
 * Turns a failed FFmpeg run into one line for the user. text() goes from the most specific source
 * to the least: a crash signal in the status, then the line FfmpegLog::failureLine picked, matched
 * first against known FFmpeg messages and then by PlainFailure, then that line as it stands, and
 * last the bare status. An empty string from one step means it has nothing to say and the next is
 * tried. Nothing is kept between calls but the compiled patterns.
 */
#include "FailureExplanation.h"

#include "FfmpegLog.h"
#include "PlainFailure.h"
#include "capabilities/FfmpegCapabilities.h"
#include "fit/CodecSuggestion.h"
#include "fit/EncoderNames.h"
#include "fit/ExtensionSuggestion.h"
#include "plan/FfmpegUrl.h"

#include <QRegularExpression>

#include <csignal>

using namespace Qt::StringLiterals;

namespace FailureExplanation {

namespace {

// Names just the encoders the plan has, as in "libx265 video and aac audio to ..."; with neither,
// the text is "to" and the container's label alone.
QString whatWasWritten(const FfmpegTranslator::Result &plan) {
    QStringList streams;
    if (!plan.videoEncoder.isEmpty())
        streams << plan.videoEncoder + u" video"_s;
    if (!plan.audioEncoder.isEmpty())
        streams << plan.audioEncoder + u" audio"_s;
    const QString to = u"to "_s + plan.container.label();
    return streams.isEmpty() ? to : streams.join(u" and "_s) + u' ' + to;
}

// FFmpeg's messages may name the encoder or the codec it produces, so both are compared with the
// plan's video encoder. Whatever matches neither counts as audio, as does any name when the plan
// has no video encoder.
EncoderNames::Kind kindOf(const QString &codec, const FfmpegTranslator::Result &plan) {
    const bool video =
        !plan.videoEncoder.isEmpty() &&
        (codec == plan.videoEncoder || codec == EncoderNames::codecOf(plan.videoEncoder));
    return video ? EncoderNames::Kind::Video : EncoderNames::Kind::Audio;
}

// RealMedia writes each picture as one packet of at most 64 kB; a large or
// finely quantised picture does not fit.
QString tooLargeForRealMedia(const QString &bytes, const FfmpegTranslator::Result &plan) {
    const QString size = plan.optionValue(u"-s"_s);
    return u"RealMedia holds no picture larger than 64 kB, and one came to %1 bytes%2. Choose a "
           "smaller picture size, for example 352x288."_s.arg(
               bytes, size.isEmpty() ? QString() : u" at "_s + size);
}

// FFmpeg's words for a choice that cannot work, as the adapter says them.
QString explained(const QString &line, const FfmpegTranslator::Result &plan,
                  FfmpegCapabilities &capabilities) {
    // The patterns follow FFmpeg's wording exactly; a line worded differently falls through to the
    // empty result, and text() goes on to PlainFailure.
    static const QRegularExpression noTag(u"Could not find tag for codec (\\S+) in stream"_s);
    static const QRegularExpression unknownEncoder(u"Unknown encoder '([^']+)'"_s);
    static const QRegularExpression realMediaPacket(
        u"Muxing packets larger than 64 kB \\((\\d+)\\)"_s);
    if (const QRegularExpressionMatch m = realMediaPacket.match(line); m.hasMatch())
        return tooLargeForRealMedia(m.captured(1), plan);
    if (line.contains(u"Unable to find a suitable output format"_s))
        return ExtensionSuggestion::refusal(plan.container.extension(), capabilities);
    if (const QRegularExpressionMatch m = noTag.match(line); m.hasMatch()) {
        const QString codec = m.captured(1);
        return CodecSuggestion::refusal(kindOf(codec, plan), codec, {codec}, plan.container,
                                        capabilities);
    }
    if (const QRegularExpressionMatch m = unknownEncoder.match(line); m.hasMatch()) {
        const QString encoder = m.captured(1);
        return CodecSuggestion::refusal(kindOf(encoder, plan), encoder, {encoder}, plan.container,
                                        capabilities);
    }
    return {};
}

} // namespace

// Takes the exit status, not the signal: 139 is 128 + 11, a SIGSEGV, and so a crash. SIGKILL and
// SIGTERM are absent because they come from outside the process. An ordinary status below 128
// gives a negative number here, which matches no signal.
bool isCrash(int status) {
    switch (status - 128) {
    case SIGSEGV:
    case SIGABRT:
    case SIGBUS:
    case SIGFPE:
    case SIGILL:
    case SIGTRAP:
    case SIGSYS:
        return true;
    default:
        return false;
    }
}

QString ffmpegSaid(const QByteArray &ffmpegLine) {
    return u"FFmpeg said: "_s + QString::fromLocal8Bit(ffmpegLine);
}

QByteArray text(const FfmpegLog &log, int status, const QByteArray &destination,
                const QByteArray &input, const FfmpegTranslator::Result &plan,
                FfmpegCapabilities &capabilities) {
    // Comes before the log is consulted, since a crashed process does not get to print its cause
    // and an earlier error line could mislead.
    if (isCrash(status))
        return u"FFmpeg crashed (signal %1) while writing %2; try another codec"_s.arg(status - 128)
            .arg(whatWasWritten(plan))
            .toLocal8Bit();
    const QByteArray line = log.failureLine(destination);
    const QString ffmpegLine = QString::fromLocal8Bit(line);
    if (const QString words = explained(ffmpegLine, plan, capabilities); !words.isEmpty())
        return words.toLocal8Bit();
    const PlainFailure::Input read{FfmpegUrl::fileName(input), plan.listing, plan.inputFormat,
                                   plan.inputFormatGuessed};
    if (const QString words = PlainFailure::words(ffmpegLine, read, plan.container);
        !words.isEmpty())
        return words.toLocal8Bit();
    // Returns the bytes as failureLine gave them, not the decoded copy used for matching, so a
    // file name that is not valid in the local encoding survives.
    if (!line.isEmpty())
        return line;
    // Reached when the log held no usable line. 137 reads "ended by signal 9"; 128 itself names no
    // signal and is reported as an exit status.
    if (status > 128)
        return "FFmpeg was ended by signal " + QByteArray::number(status - 128);
    return "FFmpeg failed with exit status " + QByteArray::number(status);
}

} // namespace FailureExplanation
