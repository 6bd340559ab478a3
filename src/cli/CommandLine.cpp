/*
 * Turns the argument list into CliOptions and builds the help text. parse() lets
 * QCommandLineParser split the arguments, copies the results into m_options, and then runs checks
 * that read those fields back, so the copying has to come first. A check that fails stores its
 * message through fail() and ends the parse with false, so one problem is told at a time. Help,
 * version, profile listing and profile checking return before the track, Custom Format and
 * consistency checks. One table of the Custom Format text options drives their registration, their
 * reading and their refusal with another profile.
 */
#include "CommandLine.h"

#include "ByteSize.h"
#include "ConverterContract.h"
#include "CustomExtension.h"
#include "FirstStartValues.h"
#include "ProfileCatalogue.h"
#include "ProfileFile.h"
#include "TrackOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QThread>

#include <algorithm>

namespace {

using namespace Qt::StringLiterals;

// Ties an option name to the text member it fills, so that one loop can store them all through
// `custom.*option.field`.
struct CustomOption {
    QString name;
    // A pointer to a member, not to a value: it holds no object and works with whichever
    // CustomFormatValues it is applied to.
    QString CustomFormatValues::*field;
};

// A row added here is registered by addOptions(), read as one word by readCustomOptions() and
// refused with other profiles by checkConsistency(). The help is written by hand, so a new option
// also needs its line and its default in helpText().
const QList<CustomOption> &customTextOptions() {
    // Built at the first call and kept, so the returned reference stays valid and callers loop
    // over it without a copy.
    static const QList<CustomOption> options = {
        {u"extension"_s, &CustomFormatValues::extension},
        {u"video-codec"_s, &CustomFormatValues::videoCodec},
        {u"video-bitrate"_s, &CustomFormatValues::videoBitrate},
        {u"frame-rate"_s, &CustomFormatValues::frameRate},
        {u"resolution"_s, &CustomFormatValues::resolution},
        {u"audio-codec"_s, &CustomFormatValues::audioCodec},
        {u"audio-bitrate"_s, &CustomFormatValues::audioBitrate},
        {u"sample-rate"_s, &CustomFormatValues::audioSamples},
    };
    return options;
}

// The names that checkConsistency() refuses unless the profile is Custom Format. An option missing
// from this list would be accepted with another profile without a word.
QStringList customOptionNames() {
    QStringList names;
    for (const CustomOption &option : customTextOptions())
        names.append(option.name);
    // These three set booleans rather than text, so they are not in the table; each is also named
    // in addOptions() and read on its own in readCustomOptions().
    names << u"channels"_s << u"same-quality"_s << u"deinterlace"_s;
    return names;
}

// Descriptions stay empty because helpText() writes the whole help itself. An entry with a third
// text takes a value, and one without it is a plain switch. The names must match the literals used
// with isSet() and value(), as Qt treats a name it does not know as not set.
void addOptions(QCommandLineParser &parser) {
    parser.addOptions({
        {{u"h"_s, u"help"_s}, QString()},
        {u"version"_s, QString()},
        {u"list-profiles"_s, QString()},
        {u"verbose"_s, QString()},
        {u"check-profiles"_s, QString()},
        {u"save-profile"_s, QString(), u"NAME"_s},
        {u"print-command"_s, QString()},
        {u"explain"_s, QString()},
        {u"estimate"_s, QString()},
        {u"max-size"_s, QString(), u"SIZE"_s},
        {u"print0"_s, QString()},
        {{u"r"_s, u"recursive"_s}, QString()},
        {u"copy-others"_s, QString(), u"PATTERN"_s},
        {u"skip-existing"_s, QString()},
        {u"report"_s, QString(), u"FILE"_s},
        {u"print-output-name"_s, QString(), u"PROFILE"_s},
        {{u"n"_s, u"no-clobber"_s}, QString()},
        {u"keep-both"_s, QString()},
        {{u"j"_s, u"jobs"_s}, QString(), u"N"_s},
        {{u"p"_s, u"profile"_s}, QString(), u"NAME"_s},
        {{u"o"_s, u"output-dir"_s}, QString(), u"DIR"_s},
        {u"channels"_s, QString(), u"N"_s},
        {u"same-quality"_s, QString()},
        {u"deinterlace"_s, QString()},
    });
    for (const CustomOption &option : customTextOptions())
        parser.addOption({option.name, QString(), u"VALUE"_s});
    // The track options are registered by the same class that reads them in parse(), so their
    // names are kept in one place.
    TrackOptions::add(parser);
}

} // namespace

// Returns false in each case, so that a check can store its message and leave with a single
// `return fail(...)`.
bool CommandLine::fail(const QString &message) {
    m_error = message;
    return false;
}

// The order matters: fields are filled first, then single values are checked, then combinations.
// After a false return m_options may be partly filled and should not be used.
bool CommandLine::parse(const QStringList &arguments) {
    QCommandLineParser parser;
    addOptions(parser);
    // parse() reports an unknown option or a missing value by returning false, where process()
    // would print and exit by itself; the caller so keeps control of the output and the exit
    // status.
    if (!parser.parse(arguments))
        return fail(parser.errorText());

    m_options.help = parser.isSet(u"help"_s);
    m_options.version = parser.isSet(u"version"_s);
    m_options.listProfiles = parser.isSet(u"list-profiles"_s);
    m_options.verbose = parser.isSet(u"verbose"_s);
    m_options.checkProfiles = parser.isSet(u"check-profiles"_s);
    m_options.saveProfile = parser.value(u"save-profile"_s);
    m_options.printCommand = parser.isSet(u"print-command"_s);
    m_options.explain = parser.isSet(u"explain"_s);
    m_options.estimate = parser.isSet(u"estimate"_s);
    m_options.print0 = parser.isSet(u"print0"_s);
    // Both options lead to ExistingOutput::Skip; what sets them apart is tellsEachSkip, which
    // follows --no-clobber alone. With both given, each skip is told.
    const bool skipping = parser.isSet(u"no-clobber"_s) || parser.isSet(u"skip-existing"_s);
    if (skipping && parser.isSet(u"keep-both"_s))
        return fail(u"--no-clobber keeps the existing files and --keep-both writes beside them; "
                    u"give one."_s);
    // With neither choice given, the field keeps its default, Replace.
    if (skipping)
        m_options.existing = ExistingOutput::Skip;
    else if (parser.isSet(u"keep-both"_s))
        m_options.existing = ExistingOutput::KeepBoth;
    m_options.tellsEachSkip = parser.isSet(u"no-clobber"_s);
    // Has to come before readLibraryOptions(), which puts the profile of --print-output-name in
    // place of this one.
    m_options.profileName =
        parser.isSet(u"profile"_s) ? parser.value(u"profile"_s) : firstStartProfileName();
    m_options.outputDir = parser.value(u"output-dir"_s);
    m_options.inputs = parser.positionalArguments();
    readLibraryOptions(parser);
    // Without the option the default of one job stays. This check and the size check come before
    // the early return for help, so "--help --jobs x" is still bad usage.
    if (parser.isSet(u"jobs"_s) && !readJobs(parser.value(u"jobs"_s)))
        return false;
    if (parser.isSet(u"max-size"_s) && !readMaxSize(parser.value(u"max-size"_s)))
        return false;
    // These modes take no input files, so they leave before checkConsistency() would ask for one.
    if (m_options.help || m_options.version || m_options.listProfiles || m_options.checkProfiles)
        return true;
    // An empty text means no problem. The tracks must be read before checkConsistency(), as
    // checkSaveProfile() looks at the burnt-in subtitles.
    if (const QString problem = TrackOptions::read(parser, m_options.tracks); !problem.isEmpty())
        return fail(problem);
    // The second call runs only when the first succeeded: checkSaveProfile() relies on
    // m_options.custom, which is set at the end of readCustomOptions().
    return readCustomOptions(parser) && checkConsistency(parser);
}

// Reads without refusing anything; the combinations are judged later in checkConsistency().
void CommandLine::readLibraryOptions(const QCommandLineParser &parser) {
    m_options.recursive = parser.isSet(u"recursive"_s);
    // values() gathers the pattern of each repetition, where value() would give the last one
    // alone.
    m_options.copyOthers = parser.values(u"copy-others"_s);
    m_options.skipExisting = parser.isSet(u"skip-existing"_s);
    m_options.reportFile = parser.value(u"report"_s);
    m_options.printOutputName = parser.isSet(u"print-output-name"_s);
    // From here on profileName no longer tells whether --profile was given, so checkConsistency()
    // asks the parser for that.
    if (m_options.printOutputName)
        m_options.profileName = parser.value(u"print-output-name"_s);
}

// A count of conversions at once; 0 means one for each processor.
bool CommandLine::readJobs(const QString &value) {
    // toInt() clears this for an empty text and for a number too large for an int, such as
    // 3000000000, so both are refused.
    bool isNumber = false;
    const int jobs = value.toInt(&isNumber);
    // toInt() alone would also take a sign, as in "+4"; this keeps to the digits 0 to 9. An empty
    // text passes here and is caught by isNumber.
    const bool digitsOnly =
        std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!isNumber || !digitsOnly || jobs < 0)
        return fail(
            u"--jobs takes a number of conversions at once, or 0 for one per processor, not "
            u"\"%1\"."_s.arg(value));
    // "3" gives 3, and "0" gives 8 where Qt reports eight threads. The lower bound of 1 holds
    // whatever idealThreadCount() returns, so the batch never gets zero jobs from here.
    m_options.jobs = jobs == 0 ? std::max(1, QThread::idealThreadCount()) : jobs;
    return true;
}

// Stores the size in bytes: by the units named in the message, 25M is 25,000,000 and 8Mi is 8 *
// 1024 * 1024 = 8,388,608. A text that gives no size leaves maxSize as it was and ends the parse.
bool CommandLine::readMaxSize(const QString &value) {
    const std::optional<qint64> bytes = ByteSize::parse(value);
    if (!bytes)
        return fail(u"--max-size takes a size in bytes, with k, M or G (powers of 1000) or Ki, "
                    u"Mi or Gi (powers of 1024), such as 25M or 8Mi; not \"%1\"."_s.arg(value));
    m_options.maxSize = *bytes;
    return true;
}

// Starts from the window's first-start values and lays the given options over them. It works on a
// local copy, so a refused value leaves m_options.custom untouched. It runs for any profile;
// whether these options belong to the chosen one is decided afterwards in checkConsistency().
bool CommandLine::readCustomOptions(const QCommandLineParser &parser) {
    CustomFormatValues custom = firstStartCustomFormat();
    for (const CustomOption &option : customTextOptions()) {
        // An option left out keeps its first-start value, while one given as empty replaces it
        // with an empty text: the blank check below finds nothing in it to refuse.
        if (!parser.isSet(option.name))
            continue;
        const QString value = parser.value(option.name);
        // The job splits its values at blanks into converter options; a
        // value given here is one word, so that it cannot add options.
        if (std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c.isSpace(); }))
            return fail(
                u"--%1 takes one word without blanks, not \"%2\"."_s.arg(option.name, value));
        custom.*option.field = value;
    }
    // Checked after the loop, so the extension that will really be used is tested, be it given or
    // the first-start one.
    if (const QString problem = extensionProblem(custom.extension); !problem.isEmpty())
        return fail(u"--extension: "_s + invalidExtensionMessage(custom.extension, problem));
    // Compared as text, so "02" is refused like "6". Both flags are set together to keep them
    // opposite: "1" gives mono true and stereo false. Without the option both keep their
    // first-start values.
    if (parser.isSet(u"channels"_s)) {
        const QString channels = parser.value(u"channels"_s);
        if (channels != u"1"_s && channels != u"2"_s)
            return fail(u"--channels takes 1 (mono) or 2 (stereo), not \"%1\"."_s.arg(channels));
        custom.mono = channels == u"1"_s;
        custom.stereo = channels == u"2"_s;
    }
    // This switch and the next can only turn a setting on; left out, they keep the first-start
    // value rather than setting false.
    if (parser.isSet(u"same-quality"_s))
        custom.maintainQuality = true;
    if (parser.isSet(u"deinterlace"_s))
        custom.interlace = true;
    m_options.custom = custom;
    return true;
}

// Judges options that are fine alone but not together. Saving a profile has rules of its own and
// takes no inputs, so it branches off before the input check.
bool CommandLine::checkConsistency(const QCommandLineParser &parser) {
    if (parser.isSet(u"save-profile"_s))
        return checkSaveProfile();
    if (m_options.inputs.isEmpty())
        return fail(u"No input file given."_s);
    if (m_options.explain && m_options.printCommand)
        return fail(u"--explain and --print-command each print instead of converting; give one."_s);
    // Each of these checks compares one printing mode with those before it, so that at most one of
    // the four passes. A new mode has to be compared with all the others.
    if (m_options.estimate && (m_options.explain || m_options.printCommand))
        return fail(u"--estimate prints instead of converting, as --explain and --print-command "
                    u"do; give one."_s);
    if (m_options.printOutputName &&
        (m_options.explain || m_options.printCommand || m_options.estimate))
        return fail(u"--print-output-name prints instead of converting; leave out --explain, "
                    u"--estimate and --print-command."_s);
    // Both options set the same field, and the value of --profile would be dropped silently.
    if (m_options.printOutputName && parser.isSet(u"profile"_s))
        return fail(u"--print-output-name names the profile itself; leave out --profile."_s);
    if (!m_options.copyOthers.isEmpty() && !m_options.recursive)
        return fail(u"--copy-others copies the other files of folders; it needs --recursive."_s);
    if (parser.isSet(u"report"_s) && m_options.reportFile.isEmpty())
        return fail(u"--report needs a file name."_s);
    // A null text means the option was left out, which stands for the default folder and is
    // allowed; a text that is empty but not null was given that way and is refused.
    if (!m_options.outputDir.isNull() && m_options.outputDir.isEmpty())
        return fail(u"--output-dir needs a folder."_s);
    // Custom Format takes all the options refused below, also when it was named through
    // --print-output-name.
    if (m_options.profileName == customFormatName())
        return true;
    // The parser is asked, not the values, since m_options.custom holds first-start values even
    // when no option was given. The first match in list order is the one named in the message.
    for (const QString &name : customOptionNames()) {
        if (parser.isSet(name))
            return fail(u"--%1 applies only to --profile \"Custom Format\"."_s.arg(name));
    }
    return true;
}

// Saves the Custom Format values, or another profile with a size of its
// own ("fits in 8 MB").
bool CommandLine::checkSaveProfile() {
    // Custom Format may be saved with or without a size. Any other profile needs one above 0,
    // since the size is what the saved copy changes; a maxSize of 0 means the profile's own size
    // is kept.
    if (m_options.profileName != customFormatName() && m_options.maxSize <= 0)
        return fail(u"--save-profile saves the values of --profile \"Custom Format\", or another "
                    u"profile with a new --max-size."_s);
    // Trimming serves this test alone, to refuse a name made of blanks; the name is checked
    // further and kept as typed.
    if (m_options.saveProfile.trimmed().isEmpty())
        return fail(u"--save-profile needs a name."_s);
    if (const QString problem = profileNameProblem(m_options.saveProfile); !problem.isEmpty())
        return fail(u"--save-profile: "_s + problem + u'.');
    if (!m_options.inputs.isEmpty())
        return fail(u"--save-profile converts nothing; leave out the input files."_s);
    // The extension starts from the first-start value, so leaving the option out is no error as
    // long as that value is not empty.
    if (m_options.profileName == customFormatName() && m_options.custom.extension.isEmpty())
        return fail(u"--save-profile needs an --extension."_s);
    // Relies on the tracks read earlier in parse(). The audio and subtitle choices pass, as a
    // profile can keep them.
    if (!m_options.tracks.burnSubtitles.isEmpty())
        return fail(u"--burn-subtitles is chosen for each conversion; a profile keeps --audio and "
                    u"--subtitles only."_s);
    return true;
}

// The defaults shown come from the same functions that parse() takes its defaults from, so the
// help follows them when they change.
QString CommandLine::helpText() {
    const CustomFormatValues first = firstStartCustomFormat();
    // Printed as written, so line breaks and column spacing in the raw text are what the user
    // sees. The track help is joined in before arg() runs, so a percent sign followed by a digit
    // there would be taken for a marker too.
    const QString text = uR"(Usage: trellin-convert [OPTIONS] INPUT...
  or:  trellin-convert -r [OPTIONS] FOLDER...
  or:  trellin-convert --list-profiles [--verbose]
  or:  trellin-convert --check-profiles
  or:  trellin-convert --profile "Custom Format" [CUSTOM OPTIONS] --save-profile NAME
  or:  trellin-convert --profile NAME --max-size SIZE --save-profile NAME

Converts each INPUT into one output file with an output profile of
Trellin Media Converter, using the converter %10 that lies in this
program's folder. Each output file is named after its input, with the
profile's extension, and an existing file of that name is replaced, unless
you ask for --no-clobber or --keep-both. When two inputs would give the same
output file, or an output file would replace another input, nothing is
converted. An input that cannot be converted does not stop the others.

Options:
  -p, --profile NAME     Output profile, exactly as --list-profiles prints it
                         (default: "%1").
  -o, --output-dir DIR   Folder for the output files, created when missing
                         (default: the folder "Converted" beside this
                         program, or in your videos folder when it cannot
                         be created there).
  -j, --jobs N           Run N conversions at once (default 1; 0: one for
                         each processor).
  -n, --no-clobber       Keep an existing output file and skip its input,
                         saying so on standard error.
      --keep-both        Keep an existing output file and write the new
                         one beside it, numbered: "holiday (2).mp4".
      --list-profiles    Print the names of all output profiles, one a line:
                         the built-in ones, then the profile files shipped
                         with the program, then your own from
                         $XDG_DATA_HOME/trellin-media-converter/profiles/.
      --verbose          With --list-profiles: mark a profile whose encoder
                         the installed FFmpeg lacks ("needs libsvtav1"),
                         and say on the next line, indented, what each
                         profile makes.
      --check-profiles   Print one line for each profile file that cannot be
                         used, and exit with 1 when there is any.
      --max-size SIZE    Make each output file at most SIZE bytes, with any
                         video profile: k, M and G are powers of 1000, Ki,
                         Mi and Gi powers of 1024 (25M, 8Mi). The rates come
                         from the input's length, the picture gets smaller
                         when it must (720, 540, 360 lines), two passes and
                         a check keep the file under SIZE, and an input that
                         cannot fit is refused, saying what size would do.
                         In place of the profile's own size.
      --save-profile NAME  Save the Custom Format options as your own
                         profile NAME (replacing your profile of that name),
                         with the --audio and --subtitles given, and convert
                         nothing; with --max-size, also another profile with
                         that size ("fits in 8 MB").
      --print-command    Print the converter command line for each input and
                         convert nothing.
      --explain          Convert nothing; for each input print what the
                         converter would change to suit the chosen codecs and
                         format (sample rate, channels, picture size, ...)
                         and the FFmpeg command it would run, or why it would
                         refuse the choices and what to choose instead.
      --estimate         Convert nothing; for each input print the size of
                         its output file and the time its conversion would
                         take ("About 37 MB, about 1:35"), found from a few
                         seconds of samples, and the total of them all.
      --print0           End each output path on standard output with a NUL
                         character instead of a newline (as find -print0).
  -r, --recursive        Convert every media file in the folders among the
                         INPUTs and their subfolders, into the same folders
                         below the output folder (Music/Artist/01.flac gives
                         OUT/Artist/01.mp3); several folders each keep
                         their name (OUT/Music/, OUT/Podcasts/). Links to
                         folders, hidden files and the output folder are
                         passed over; a link to a file outside the folder
                         is skipped, and a name that is not UTF-8 refused.
      --copy-others PATTERN  With --recursive: copy the other files whose
                         names match PATTERN (any case; "*.jpg") into the
                         same folders, e.g. album covers. May be repeated.
      --skip-existing    Leave out each input whose output file exists; an
                         output file is always whole, so a run that was
                         stopped goes on where it ended.
      --report FILE      Append one JSON object a line to FILE for each
                         input as it ends: input, output, outcome
                         (converted, copied, skipped, failed, refused),
                         reason, seconds, input_bytes, output_bytes. FILE
                         is a regular file or new, not a link, and none of
                         the run's inputs or outputs.
      --print-output-name PROFILE  Print the output path each INPUT would be
                         converted to with PROFILE, with the output folder as
                         given, and convert nothing.
  -h, --help             Show this help.
      --version          Show the program's version.

)"_s + TrackOptions::helpText() +
                         uR"(
Custom Format options, only with --profile "Custom Format" (an option left
out takes the value shown, the window's first-start value; an empty value
leaves the setting to the converter; a value is one word without blanks):
      --extension EXT        Output file extension (default "%2").
      --video-codec NAME     Video codec (default "%3").
      --video-bitrate RATE   Video bit rate (default "%4").
      --frame-rate RATE      Frame rate (default "%5").
      --resolution WxH       Picture size (default "%6").
      --audio-codec NAME     Audio codec (default "%7").
      --audio-bitrate RATE   Audio bit rate (default "%8").
      --sample-rate RATE     Audio sample rate (default "%9").
      --channels 1|2         Mono or stereo (default 2).
      --same-quality         Keep the source's quality.
      --deinterlace          Deinterlace the video.

Output:
  Progress goes to standard error: on a terminal a status that updates in
  place, with one line for each running file; otherwise plain lines, each
  naming its file. The path of each converted file goes to standard output,
  one a line (NUL-terminated with --print0), in the order the files finish.
  With --recursive or --skip-existing a last line counts what was done
  ("Done: 1,180 skipped, 24 converted"). What a terminal would obey in a
  name or a title (control characters, bidi overrides) is shown escaped,
  as \e, \x07 or \u202e; a path to a pipe or a file keeps its own bytes.

Exit status:
  0    every input was converted, or skipped (--skip-existing, --no-clobber);
       with the option --explain or --estimate: would be converted
  1    an input could not be converted (the reason is on standard error;
       with --explain or --estimate: the converter would refuse it, or
       gives no estimate of it), or
       inputs would overwrite each other and nothing was converted, or the
       report could not be written
  2    bad usage, or an output profile that does not exist, or a report
       FILE that is a link, no regular file, or one of the run's inputs or
       outputs (nothing is converted then)
  130  stopped by Ctrl+C (SIGINT); 143 by SIGTERM, 129 by SIGHUP. Every
       running conversion stops and leaves no partial output file.
)"_s;
    // The arguments fill %1 to %10 by position, and %10 is read as marker ten although it stands
    // first in the text. One call with all the values replaces them in a single pass, so a value
    // that itself holds something like "%2" is not replaced again, as it could be with chained
    // calls.
    return text.arg(firstStartProfileName(), first.extension, first.videoCodec, first.videoBitrate,
                    first.frameRate, first.resolution, first.audioCodec, first.audioBitrate,
                    first.audioSamples, QString::fromLatin1(ConverterContract::programName));
}
