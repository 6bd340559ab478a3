#include "BatchConsole.h"
#include "BatchReport.h"
#include "CommandLine.h"
#include "CommandPrinter.h"
#include "ConversionBatch.h"
#include "CustomFormatProfile.h"
#include "DefaultOutputFolder.h"
#include "EstimateConversions.h"
#include "ExplainConversions.h"
#include "FolderCreation.h"
#include "InputCheck.h"
#include "InputChoices.h"
#include "LibraryInputs.h"
#include "MissingEncoders.h"
#include "OutputNames.h"
#include "ProfileCatalogue.h"
#include "ProfileDescription.h"
#include "ProfileFolders.h"
#include "ProgressDisplay.h"
#include "ShutdownSignals.h"
#include "TextOutput.h"
#include "UserProfileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

QString chosenOutputFolder(const CliOptions &options) {
    if (options.outputDir.isEmpty())
        return defaultOutputFolder(QCoreApplication::applicationDirPath());
    // The path becomes absolute and ends in one slash: "out/../videos/" given in /work turns into
    // "/work/videos/".
    return QDir::cleanPath(QFileInfo(options.outputDir).absoluteFilePath()) + u'/';
}

// The output folder as given, relative or not, for the names that
// --print-output-name prints; they are to name the same files from here, on
// any machine.
QString givenOutputFolder(const CliOptions &options) {
    if (options.outputDir.isEmpty())
        return chosenOutputFolder(options);
    return QDir::cleanPath(options.outputDir) + u'/';
}

void printErrors(const QStringList &lines) {
    for (const QString &line : lines)
        printTo(stderr, u"Error: %1\n"_s.arg(line));
    printTo(stderr, u"Error: Nothing was converted.\n"_s);
}

int convert(QCoreApplication &app, const CliOptions &options, const QString &outputFolder) {
    ConversionBatch batch(batchRequestFor(options, outputFolder), checkedJobConversions());
    if (const std::optional<BatchRefusal> refusal = batch.refusal()) {
        printErrors(refusal->text.split(u'\n'));
        return 1;
    }
    if (const QString reason = createFolder(outputFolder); !reason.isEmpty()) {
        printTo(stderr,
                u"Error: Cannot create the output folder %1: %2\n"_s.arg(outputFolder, reason));
        return 1;
    }
    BatchReport report(batch);
    if (!options.reportFile.isEmpty()) {
        if (const QString reason = report.open(options.reportFile); !reason.isEmpty()) {
            printTo(stderr,
                    u"Error: Cannot write the report %1: %2\n"_s.arg(options.reportFile, reason));
            return report.refused() ? 2 : 1;
        }
    }
    ProgressDisplay display = ProgressDisplay::forStandardError();
    BatchConsole console(
        batch, display,
        {options.print0, options.recursive || options.skipExisting, options.tellsEachSkip});
    ShutdownSignals termination;
    QObject::connect(&termination, &ShutdownSignals::terminationRequested, &console,
                     &BatchConsole::interrupt);
    QObject::connect(&batch, &ConversionBatch::finished, &app, [&app, &console, &report] {
        if (!report.problem().isEmpty())
            printTo(stderr, u"Error: %1\n"_s.arg(report.problem()));
        app.exit(std::max(console.exitCode(), report.problem().isEmpty() ? 0 : 1));
    });
    QTimer::singleShot(0, &batch, &ConversionBatch::start);
    return app.exec();
}

// The Custom Format values, or the chosen profile, under the new name and
// with the size limit and tracks given; nothing when the profile does not exist.
std::optional<OutputProfile> profileToSave(const CliOptions &options) {
    OutputProfile profile;
    if (options.profileName == customFormatName()) {
        profile = customFormatProfile(options.saveProfile, options.custom);
    } else if (const OutputProfile *chosen = findProfile(options.profileName)) {
        profile = *chosen;
        profile.name = options.saveProfile;
        // It would tell of the other profile's size.
        profile.description.clear();
    } else {
        return std::nullopt;
    }
    if (options.maxSize > 0)
        profile.maxSize = options.maxSize;
    if (!options.tracks.audio.isEmpty())
        profile.audioTracks = options.tracks.audio;
    if (!options.tracks.subtitles.isEmpty())
        profile.subtitleTracks = options.tracks.subtitles;
    return profile;
}

// Saves the Custom Format values, or a profile with a new size, as the
// user's profile; a name the program itself uses is refused, since that
// profile file would never be listed.
int saveProfile(const CliOptions &options) {
    const QString &name = options.saveProfile;
    const std::optional<OutputProfile> profile = profileToSave(options);
    if (!profile) {
        printTo(stderr, notDefinedMessage(options.profileName) + u'\n');
        return 2;
    }
    if (isProgramProfile(name)) {
        printTo(
            stderr,
            u"trellin-convert: \"%1\" is a profile of the program; choose another name.\n"_s.arg(
                name));
        return 1;
    }
    QString error;
    const QString path = writeUserProfile(*profile, userProfileFolder(), error);
    if (path.isEmpty()) {
        printTo(stderr, u"trellin-convert: %1\n"_s.arg(error));
        return 1;
    }
    printTo(stdout, path + u'\n');
    return 0;
}

// One profile name a line; with --verbose a profile whose encoder this
// FFmpeg lacks is marked after a tab ("needs libsvtav1"), and the next line,
// indented, says what the profile makes.
QString profileListing(bool verbose) {
    QString listing;
    for (const OutputProfile &profile : outputProfiles()) {
        listing += profile.name;
        if (verbose) {
            if (const QString missing = missingEncoder(profile, installedEncoders());
                !missing.isEmpty())
                listing += u"\tneeds "_s + missing;
            listing += u"\n    "_s + profileDescription(profile);
        }
        listing += u'\n';
    }
    return listing;
}

// What is left once the profile is known: the printing modes and the
// conversion, each over the library's files in place of its folders.
int run(QCoreApplication &app, const CliOptions &given) {
    const bool printsOnly =
        given.printCommand || given.explain || given.estimate || given.printOutputName;
    const QString outputFolder =
        given.printOutputName ? givenOutputFolder(given) : chosenOutputFolder(given);
    CliOptions options = given;
    if (const QStringList refusals = expandLibrary(options, outputFolder, !printsOnly);
        !refusals.isEmpty()) {
        printErrors(refusals);
        return 1;
    }
    if (options.inputs.isEmpty()) {
        printTo(stderr,
                u"Nothing to convert: no media files in %1\n"_s.arg(given.inputs.join(u", "_s)));
        return 0;
    }
    if (options.printOutputName)
        return printOutputNames(options, outputFolder);
    if (options.printCommand)
        return printConverterCommands(options, outputFolder);
    if (options.explain)
        return explainConversions(options, outputFolder);
    if (options.estimate)
        return estimateConversions(options, outputFolder);
    return convert(app, options, outputFolder);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"trellin-convert"_s);
    QCoreApplication::setApplicationVersion(u"1.0"_s);

    CommandLine commandLine;
    if (!commandLine.parse(QCoreApplication::arguments())) {
        printTo(stderr, u"trellin-convert: %1\nTry 'trellin-convert --help' for more.\n"_s.arg(
                            commandLine.errorText()));
        return 2;
    }
    const CliOptions &options = commandLine.options();
    if (options.help) {
        printTo(stdout, CommandLine::helpText());
        return 0;
    }
    if (options.version) {
        printTo(stdout, u"trellin-convert 1.0\n"_s);
        return 0;
    }
    if (options.checkProfiles)
        return profileFileProblems().isEmpty() ? 0 : 1;
    if (!options.saveProfile.isEmpty())
        return saveProfile(options);
    if (options.listProfiles) {
        printTo(stdout, profileListing(options.verbose));
        return 0;
    }
    if (!findProfile(options.profileName)) {
        printTo(stderr, notDefinedMessage(options.profileName) + u'\n');
        return 2;
    }

    return run(app, options);
}
