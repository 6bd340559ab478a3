/*
 * Turns the JSON text of a profile file into an OutputProfile and back again. Reading runs a chain
 * of checks on the document, the format, the fields and the settings, and the first fault found
 * ends it with a reason instead of a profile. The helpers hand back that reason either as their
 * result, where an empty text means no fault, or through the caller's `problem`. Writing leaves
 * out optional fields that hold nothing, relying on what the reader puts in place of an absent
 * field.
 */
#include "ProfileFile.h"

#include "ByteSize.h"
#include "CustomExtension.h"
#include "DuplicateKeys.h"
#include "TrackChoice.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The newest format of profile files this program reads and the one it writes.
constexpr int newestFormat = 1;

// Refusals leave through here, so a reading with a reason carries no half-filled profile.
ProfileFileReading refused(const QString &problem) {
    return {std::nullopt, problem};
}

// Reader and writer both ask this, so that they agree on which settings are JSON booleans in the
// file and which are texts.
bool isFlag(SettingId id) {
    return settingInfo(id).form == SettingForm::Flag;
}

// The files and the choices of tracks are no settings of a profile file;
// the tracks have fields of their own.
bool isFileSetting(SettingId id) {
    using enum SettingId;
    return id != SourceFile && id != DestFile && id != AudioTracks && id != SubtitleTracks &&
           id != BurnSubtitles;
}

// isSpace() is also true for tabs, line breaks and the no-break space, not just for the plain
// blank.
bool hasBlank(const QString &text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

// The assignment a settings entry makes, or the reason it cannot be used.
std::optional<SettingAssignment> assignmentFor(const QString &name, const QJsonValue &value,
                                               QString &problem) {
    const std::optional<SettingId> id = settingByName(name);
    // A setting that exists but has no place in a profile file gets the same message as a misspelt
    // name.
    if (!id || !isFileSetting(*id)) {
        problem = u"unknown setting \"%1\""_s.arg(name);
        return std::nullopt;
    }
    if (isFlag(*id)) {
        // A JSON boolean is required: the text "true" and the number 1 are both refused.
        if (!value.isBool()) {
            problem = u"setting \"%1\" needs true or false"_s.arg(name);
            return std::nullopt;
        }
        return SettingAssignment{*id, flagText(value.toBool())};
    }
    // Numbers are not converted: 128 is refused where "128" is accepted.
    if (!value.isString()) {
        problem = u"setting \"%1\" needs a text"_s.arg(name);
        return std::nullopt;
    }
    // An empty text holds no blank and so passes as a value.
    if (hasBlank(value.toString())) {
        problem = u"setting \"%1\" holds a blank"_s.arg(name);
        return std::nullopt;
    }
    return SettingAssignment{*id, value.toString()};
}

// The tests build on one another: a missing key, a value of another type and an empty text share
// the first message, and the later ones can quote the extension because it is known to be a text.
// "mp4" stops at the missing dot.
QString extensionFault(const QJsonValue &value) {
    if (!value.isString() || value.toString().isEmpty())
        return u"it has no \"extension\""_s;
    const QString extension = value.toString();
    if (!extension.startsWith(u'.'))
        return u"the extension \"%1\" lacks its leading dot"_s.arg(extension);
    if (const QString problem = extensionProblem(extension); !problem.isEmpty())
        return u"the extension \"%1\" cannot be used: %2"_s.arg(extension, problem);
    if (hasBlank(extension))
        return u"the extension \"%1\" holds a blank"_s.arg(extension);
    return {};
}

// Why the file's "format" keeps it from being read, or an empty text. A
// file without one is of the first format.
QString formatFault(const QJsonValue &value) {
    // Undefined means that the key is absent. A "format" of null is not undefined, so it goes on
    // to the next test and is refused there.
    if (value.isUndefined())
        return {};
    const double format = value.toDouble();
    if (!value.isDouble() || format < 1 || format != std::floor(format))
        return u"\"format\" needs a positive whole number"_s;
    // The number stays a double, since one such as 1e30 would not fit an int; the shortest form
    // prints 2 as "2", without decimals.
    if (format > newestFormat)
        return u"its format %1 is newer than the format %2 this program reads"_s
            .arg(QString::number(format, 'g', QLocale::FloatingPointShortest))
            .arg(newestFormat);
    return {};
}

// The size limit "max_size" gives, 0 for none, or nothing with the reason.
std::optional<qint64> maxSizeOf(const QJsonValue &value, QString &problem) {
    // An absent field is a valid answer of 0, which differs from the empty optional that stands
    // for a fault.
    if (value.isUndefined())
        return 0;
    // Both spellings end in ByteSize::parse(). A number is first printed without exponent or
    // decimals, so 25000000 becomes "25000000"; 1.5 takes neither branch and leaves `bytes` empty.
    std::optional<qint64> bytes;
    if (value.isString())
        bytes = ByteSize::parse(value.toString());
    else if (value.isDouble() && value.toDouble() == std::floor(value.toDouble()))
        bytes = ByteSize::parse(QString::number(value.toDouble(), 'f', 0));
    if (!bytes)
        problem = u"\"max_size\" needs a size such as \"25M\" or \"8Mi\""_s;
    return bytes;
}

// The choice of tracks a field gives, "all" when the file has no such
// field; empty, with the problem, when the field is no choice.
QString trackField(const QJsonObject &root, const QString &field, TrackChoice::Kind kind,
                   QString &problem) {
    const QJsonValue value = root.value(field);
    // Absence is told apart from a wrong type here, because toString() below would make an empty
    // text of both.
    if (value.isUndefined())
        return TrackChoice::all();
    const QString choice = value.toString();
    const QString fault = value.isString() ? TrackChoice::problem(kind, choice) : u"needs a text"_s;
    if (fault.isEmpty())
        return choice;
    // An earlier problem is kept, so when both track fields are wrong, the message names the one
    // read first.
    if (problem.isEmpty())
        problem = u"\"%1\" %2"_s.arg(field, fault);
    return {};
}

} // namespace

QString profileNameProblem(const QString &name) {
    // Each name is one line of --list-profiles and one entry of the list.
    const bool control = std::any_of(name.cbegin(), name.cend(), [](QChar c) {
        // Tab and newline are control characters in Unicode, but U+2028 and U+2029 have categories
        // of their own and need separate tests.
        const QChar::Category category = c.category();
        return category == QChar::Other_Control || category == QChar::Separator_Line ||
               category == QChar::Separator_Paragraph;
    });
    return control ? u"the name holds a control character or a line break"_s : QString();
}

// `problem` is shared by the helpers below and must still be empty when the track fields are read,
// since trackField() keeps a text it finds there and a text left in it refuses the file.
ProfileFileReading readProfileFile(const QByteArray &json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return refused(
            u"invalid JSON at offset %1: %2"_s.arg(error.offset).arg(error.errorString()));
    // An array at the top level is valid JSON and gets past the parser.
    if (!document.isObject())
        return refused(u"invalid JSON: not an object"_s);
    // A QJsonObject holds one value per key, so a repetition can't be seen once the text is
    // parsed; the raw bytes are searched instead.
    if (const QString key = firstRepeatedKey(json); !key.isEmpty())
        return refused(u"the key \"%1\" appears twice"_s.arg(key));
    const QJsonObject root = document.object();
    // A newer format may arrange the rest differently, so it is checked first.
    if (const QString fault = formatFault(root.value(u"format"_s)); !fault.isEmpty())
        return refused(fault);

    OutputProfile profile;
    const QJsonValue name = root.value(u"name"_s);
    // Trimming serves this test alone: a name of nothing but blanks is refused, while " TV " is
    // stored with its blanks.
    if (!name.isString() || name.toString().trimmed().isEmpty())
        return refused(u"it has no \"name\""_s);
    if (const QString problem = profileNameProblem(name.toString()); !problem.isEmpty())
        return refused(problem);
    profile.name = name.toString();
    if (const QString fault = extensionFault(root.value(u"extension"_s)); !fault.isEmpty())
        return refused(fault);
    profile.extension = root.value(u"extension"_s).toString();
    const QJsonValue description = root.value(u"description"_s);
    // An absent description becomes an empty text below, but one given as null or as a number is
    // refused.
    if (!description.isUndefined() && !description.isString())
        return refused(u"\"description\" needs a text"_s);
    profile.description = description.toString();
    QString problem;
    const std::optional<qint64> maxSize = maxSizeOf(root.value(u"max_size"_s), problem);
    // This asks whether there is a value, not whether it is zero: a limit of 0 goes through and
    // means no limit.
    if (!maxSize)
        return refused(problem);
    profile.maxSize = *maxSize;
    profile.audioTracks = trackField(root, u"audio"_s, TrackChoice::Kind::Sound, problem);
    profile.subtitleTracks =
        trackField(root, u"subtitles"_s, TrackChoice::Kind::Subtitles, problem);
    // Checked once for both track fields, whose faults are told by `problem` and not by the empty
    // text returned.
    if (!problem.isEmpty())
        return refused(problem);

    const QJsonValue settings = root.value(u"settings"_s);
    if (!settings.isUndefined() && !settings.isObject())
        return refused(u"\"settings\" needs an object"_s);
    // Without "settings" this is an empty object, the loop does not run and the profile has no
    // assignments.
    const QJsonObject entries = settings.toObject();
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        const std::optional<SettingAssignment> assignment =
            assignmentFor(it.key(), it.value(), problem);
        // One unusable entry refuses the whole file; the assignments gathered so far are dropped
        // with `profile`.
        if (!assignment)
            return refused(problem);
        profile.assignments.append(*assignment);
    }
    // Assign in command-line order, whatever order the file lists them in.
    std::stable_sort(profile.assignments.begin(), profile.assignments.end(),
                     [](const SettingAssignment &a, const SettingAssignment &b) {
                         return settingIndex(a.setting) < settingIndex(b.setting);
                     });
    return {profile, {}};
}

// Nothing is checked here, so a profile with, say, an empty name gives a text that
// readProfileFile() refuses.
QByteArray profileFileText(const OutputProfile &profile) {
    QJsonObject settings;
    for (const SettingAssignment &assignment : profile.assignments) {
        const QString name = settingInfo(assignment.setting).name;
        // An assignment holds a flag as text, empty for off, and this turns it back into the true
        // or false that assignmentFor() demands.
        if (isFlag(assignment.setting))
            settings.insert(name, !assignment.value.isEmpty());
        else
            settings.insert(name, assignment.value);
    }
    QJsonObject root{{u"format"_s, newestFormat},
                     {u"name"_s, profile.name},
                     {u"extension"_s, profile.extension}};
    if (!profile.description.isEmpty())
        root.insert(u"description"_s, profile.description);
    // 0 stands for no limit and is what the reader takes from an absent field, so it is not
    // written.
    if (profile.maxSize > 0)
        root.insert(u"max_size"_s, ByteSize::exact(profile.maxSize));
    // A track field left out is read back as TrackChoice::all().
    if (!profile.audioTracks.isEmpty())
        root.insert(u"audio"_s, profile.audioTracks);
    if (!profile.subtitleTracks.isEmpty())
        root.insert(u"subtitles"_s, profile.subtitleTracks);
    root.insert(u"settings"_s, settings);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
