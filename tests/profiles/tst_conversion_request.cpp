#include "AVC.h"
#include "ConversionRequest.h"
#include "JobOptions.h"
#include "StrictWarnings.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A stand-in converter that records its arguments and creates the output
// file, so a request can run to its end without FFmpeg.
const char recordingConverter[] = R"(#!/bin/sh
printf '%s\n' "$@" > "$(dirname "$0")/arguments.txt"
for last; do :; done
: > "$last"
)";

struct Warning {
    QString title;
    QString text;
};

// Collects the warnings that a request reports. The callback points back to this object, so the
// object must stay alive and in place as long as the callback is in use.
class Warnings {
public:
    WarningCallback callback() {
        return [this](const QString &title, const QString &text) { m_seen.append({title, text}); };
    }
    const QList<Warning> &seen() const { return m_seen; }

private:
    QList<Warning> m_seen;
};

} // namespace

// Lets the custom values be a data column in customFormat.
Q_DECLARE_METATYPE(CustomFormatValues)

class ConversionRequestTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_appFolder;   // holds the stand-in converter
    QTemporaryDir m_emptyFolder; // holds no converter at all
    QTemporaryDir m_media;
    // Handed to each job. As a member it outlives the jobs, which are local to their tests.
    QTimer m_timer;

    // Creates the file with a short known text, which ownInputIsNotOverwritten later compares to
    // show that the input was left alone.
    QString mediaFile(const QString &name) {
        const QString path = m_media.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("not really media");
        return path;
    }

    // Fills in a request whose output goes to the "out" folder beside the input. It only builds
    // the path: a test that needs the input to exist calls mediaFile as well.
    ConversionChoices choices(const QString &profile, const QString &title) {
        ConversionChoices c;
        c.profileName = profile;
        c.inputPath = m_media.filePath(title);
        c.outputFolder = m_media.path() + u"/out/"_s;
        c.inputFileTitle = title;
        return c;
    }

    // Reads one argument per line, as the script wrote them. No record gives an empty list, which
    // the refusal tests take as the sign that no converter ran.
    QStringList recordedArguments() {
        QFile file(m_appFolder.filePath(u"arguments.txt"_s));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_appFolder.isValid() && m_emptyFolder.isValid() && m_media.isValid());
        // The script gets the name the job looks for in its application folder, so the job starts
        // it in place of the real converter.
        QFile converter(m_appFolder.filePath(AVC::converterFileName()));
        QVERIFY(converter.open(QIODevice::WriteOnly));
        converter.write(recordingConverter);
        // Closing writes the buffered script to disk, and the file must be complete before a job
        // can run it.
        converter.close();
        converter.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The script creates the output by redirection, which does not create folders.
        QVERIFY(QDir().mkpath(m_media.filePath(u"out"_s)));
    }

    void init() {
        failOnUnexpectedWarnings();
        // A record left by an earlier test would otherwise pass for the arguments of this one.
        QFile::remove(m_appFolder.filePath(u"arguments.txt"_s));
    }

    // The extension replaces whatever follows the last dot, however long it is:
    // "my.holiday.clip.mov" with ".wmv" gives "my.holiday.clip.wmv". A title without a dot is kept
    // whole, so "abcd" becomes "abcd.mp3" and loses no letters.
    void outputFileName_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("expected");
        QTest::addRow("three-letter extension")
            << u"holiday.wmv"_s << u".avi"_s << u"holiday.avi"_s;
        QTest::addRow("four-letter extension") << u"clip.mpeg"_s << u".avi"_s << u"clip.avi"_s;
        QTest::addRow("two-letter extension") << u"clip.rm"_s << u".avi"_s << u"clip.avi"_s;
        QTest::addRow("no extension") << u"recording"_s << u".avi"_s << u"recording.avi"_s;
        QTest::addRow("short title") << u"a.ts"_s << u".avi"_s << u"a.avi"_s;
        QTest::addRow("shorter than four") << u"ab"_s << u".avi"_s << u"ab.avi"_s;
        QTest::addRow("exactly four") << u"abcd"_s << u".mp3"_s << u"abcd.mp3"_s;
        QTest::addRow("dots inside")
            << u"my.holiday.clip.mov"_s << u".wmv"_s << u"my.holiday.clip.wmv"_s;
        QTest::addRow("blanks inside") << u"my clip.avi"_s << u".mpg"_s << u"my clip.mpg"_s;
        QTest::addRow("no extension given") << u"holiday.wmv"_s << QString() << u"holiday"_s;
    }

    void outputFileName() {
        QFETCH(QString, title);
        QFETCH(QString, extension);
        QFETCH(QString, expected);
        // The leading colons are needed, because inside the class the plain name means this test
        // function and hides the tested one. The same holds for destinationPath and
        // customExtension.
        QCOMPARE(::outputFileName(title, extension), expected);
    }

    // A separator is added only where the folder has none at its end. A backslash counts as one
    // too, and the root does not get a second slash.
    void destinationPath_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        QTest::addRow("with separator") << u"/home/ann/out/"_s << u"/home/ann/out/holiday.avi"_s;
        QTest::addRow("without separator") << u"/home/ann/out"_s << u"/home/ann/out/holiday.avi"_s;
        QTest::addRow("backslash") << u"C:\\out\\"_s << u"C:\\out\\holiday.avi"_s;
        QTest::addRow("root") << u"/"_s << u"/holiday.avi"_s;
    }

    void destinationPath() {
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QCOMPARE(::destinationPath(folder, u"holiday.avi"_s), expected);
    }

    // A missing dot is added, but empty text stays empty and does not turn into a lone dot.
    void customExtension_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addRow("with dot") << u".mp4"_s << u".mp4"_s;
        QTest::addRow("without dot") << u"mp4"_s << u".mp4"_s;
        QTest::addRow("empty") << QString() << QString();
        QTest::addRow("compound") << u"dvr-ms"_s << u".dvr-ms"_s;
    }

    void customExtension() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(::customExtension(typed), expected);
    }

    void namedProfileWritesItsSettingsSourceAndDestination() {
        AVC job(&m_timer);
        ConversionChoices c = choices(u"iPOD Nano (MP3)"_s, u"holiday.wmv"_s);
        c.outputFolder = m_media.path() + u"/out"_s; // no separator typed
        // Preparing only writes into the job, so this works without a converter and without the
        // input file.
        QVERIFY(prepareConversion(job, c, {}));
        QCOMPARE(jobSettings(job),
                 (QMap<QString, QString>{{u"AudioCodec"_s, u"mp3"_s},
                                         {u"SourceFile"_s, m_media.filePath(u"holiday.wmv"_s)},
                                         {u"DestFile"_s, m_media.filePath(u"out/holiday.mp3"_s)}}));
    }

    // Input and output are both called holiday.wmv here; they do not clash because the output goes
    // to the "out" folder.
    void convertStartsTheJobWithOverwriteAllowed() {
        AVC job(&m_timer);
        job.setApplicationFolder(m_appFolder.path());
        QSignalSpy complete(&job, &AVC::Complete);
        QSignalSpy errors(&job, &AVC::ErrorEvent);
        mediaFile(u"holiday.wmv"_s);
        QVERIFY(ConvertWithProfile(
            job, choices(u"WMV(WindowsMedia-Best Quality)"_s, u"holiday.wmv"_s), {}));
        // The converter is a separate process, so its end is reported only while the event loop
        // runs.
        QTRY_COMPARE_WITH_TIMEOUT(complete.size(), 1, 10000);
        QCOMPARE(errors.size(), 0);
        // The comparison fixes the order as well: source first, then the permission to overwrite,
        // then the settings, and the destination last.
        QCOMPARE(recordedArguments(),
                 (QStringList{u"-i"_s, m_media.filePath(u"holiday.wmv"_s), u"-y"_s, u"-vcodec"_s,
                              u"wmv2"_s, u"-deinterlace"_s, u"-sameq"_s, u"-ac"_s, u"2"_s,
                              m_media.filePath(u"out/holiday.wmv"_s)}));
    }

    // After a completed run the job is empty, so a profile's own settings
    // are the whole configuration.
    void afterCompletionOnlyTheProfileCounts() {
        AVC job(&m_timer);
        job.setApplicationFolder(m_appFolder.path());
        QSignalSpy complete(&job, &AVC::Complete);
        mediaFile(u"clip.avi"_s);
        QVERIFY(ConvertWithProfile(job, choices(u"AVI (MPEG4-DivX-Best Quality)"_s, u"clip.avi"_s),
                                   {}));
        // The first run has to be over before the second request, since completion is what empties
        // the job.
        QTRY_COMPARE_WITH_TIMEOUT(complete.size(), 1, 10000);

        QVERIFY(ConvertWithProfile(job, choices(u"iPOD Nano (MP3)"_s, u"clip.avi"_s), {}));
        // The spy keeps counting over both runs, so the second completion makes two.
        QTRY_COMPARE_WITH_TIMEOUT(complete.size(), 2, 10000);
        // None of the first profile's video options may appear in this list.
        QCOMPARE(recordedArguments(),
                 (QStringList{u"-i"_s, m_media.filePath(u"clip.avi"_s), u"-y"_s, u"-acodec"_s,
                              u"mp3"_s, m_media.filePath(u"out/clip.mp3"_s)}));
    }

    // A request whose start was refused leaves its settings in the job, and
    // the next request writes only its own on top of them.
    void refusedStartLeavesSettingsForTheNextRequest() {
        AVC job(&m_timer);
        job.setApplicationFolder(m_emptyFolder.path());
        QSignalSpy errors(&job, &AVC::ErrorEvent);
        // The result is true although nothing could start: the request itself was in order, and
        // the failure to find the converter is reported through ErrorEvent.
        QVERIFY(ConvertWithProfile(job, choices(u"AVI (MPEG4-XviD-Best Quality)"_s, u"clip.avi"_s),
                                   {}));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), u"Unable to locate avformat.dll"_s);

        QVERIFY(ConvertWithProfile(job, choices(u"MP3 Sound (MP3)"_s, u"clip.avi"_s), {}));
        QCOMPARE(errors.size(), 2);
        // The expected map mixes both requests. The "xvid" tag can only come from the first, while
        // the forced format "mp3" and the destination's extension belong to the second.
        QMap<QString, QString> expected = settingsFromText(
            u"VideoSize=1024x768;VideoFrameRate=29.97;VideoBitrate=360k;VideoCodec=mpeg4;"
            u"VideoFourCCTag=xvid;"
            u"SameQuality=on;DeInterlace=on;ForceFormat=mp3;AudioChannels=2;AudioBitrate=128k;AudioSamples=44100"_s);
        expected.insert(u"SourceFile"_s, m_media.filePath(u"clip.avi"_s));
        expected.insert(u"DestFile"_s, m_media.filePath(u"out/clip.mp3"_s));
        QCOMPARE(jobSettings(job), expected);

        // Custom Format with "Maintain Quality" unchecked leaves SameQuality on.
        ConversionChoices custom = choices(u"Custom Format"_s, u"clip.avi"_s);
        // The two boxes keep their default, unchecked. A clear box writes nothing, and so it does
        // not switch off a flag that is already set.
        custom.custom.extension = u".mp4"_s;
        QVERIFY(prepareConversion(job, custom, {}));
        QCOMPARE(jobSettings(job).value(u"SameQuality"_s), u"on"_s);
        QCOMPARE(jobSettings(job).value(u"DeInterlace"_s), u"on"_s);
        QCOMPARE(jobSettings(job).value(u"VideoFourCCTag"_s), u"xvid"_s);
    }

    // Each row gives the panel's values, the settings they must produce in a fresh job and the
    // resulting file name. Source and destination are added by the test itself, because their
    // paths depend on the temporary folder.
    void customFormat_data() {
        QTest::addColumn<CustomFormatValues>("values");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("fileName");

        CustomFormatValues all;
        all.extension = u".mp4"_s;
        all.resolution = u"640x480"_s;
        all.frameRate = u"25"_s;
        all.videoBitrate = u"768k"_s;
        all.videoCodec = u"mpeg4"_s;
        all.stereo = true;
        all.audioBitrate = u"192k"_s;
        all.audioSamples = u"48000"_s;
        all.audioCodec = u"aac"_s;
        all.maintainQuality = true;
        all.interlace = true;
        QTest::addRow("everything set")
            << all
            << u"VideoSize=640x480;VideoFrameRate=25;VideoBitrate=768k;VideoCodec=mpeg4;"
               u"AudioChannels=2;"
               u"AudioBitrate=192k;AudioSamples=48000;AudioCodec=aac;SameQuality=on;DeInterlace=on"_s
            << u"holiday.mp4"_s;

        // The mono choice gives one channel where stereo gave two. The cleared boxes leave their
        // flags out altogether, and the extension typed without a dot gives the same file name.
        CustomFormatValues mono = all;
        mono.stereo = false;
        mono.mono = true;
        mono.maintainQuality = false;
        mono.interlace = false;
        mono.extension = u"mp4"_s;
        QTest::addRow("mono, boxes clear, extension without dot")
            << mono
            << u"VideoSize=640x480;VideoFrameRate=25;VideoBitrate=768k;VideoCodec=mpeg4;"
               u"AudioChannels=1;"
               u"AudioBitrate=192k;AudioSamples=48000;AudioCodec=aac"_s
            << u"holiday.mp4"_s;

        // With neither channel choice made, AudioChannels is missing from the map and no default
        // takes its place.
        CustomFormatValues neither = all;
        neither.stereo = false;
        QTest::addRow("no channel option selected")
            << neither
            << u"VideoSize=640x480;VideoFrameRate=25;VideoBitrate=768k;VideoCodec=mpeg4;"
               u"AudioBitrate=192k;AudioSamples=48000;AudioCodec=aac;SameQuality=on;DeInterlace=on"_s
            << u"holiday.mp4"_s;

        // Nothing but the source and the destination ends up in the job, and the file name has no
        // extension.
        QTest::addRow("all empty") << CustomFormatValues() << QString() << u"holiday"_s;

        // The values need not come from a list: a fraction such as "12.5" reaches the job exactly
        // as typed.
        CustomFormatValues typed;
        typed.frameRate = u"12.5"_s;
        typed.videoCodec = u"theora"_s;
        typed.extension = u".ogg"_s;
        QTest::addRow("typed texts pass unchanged")
            << typed << u"VideoFrameRate=12.5;VideoCodec=theora"_s << u"holiday.ogg"_s;
    }

    void customFormat() {
        QFETCH(CustomFormatValues, values);
        QFETCH(QString, settings);
        QFETCH(QString, fileName);
        // A new job for each row keeps one row's settings out of the next, since preparing a
        // request does not clear what the job already holds.
        AVC job(&m_timer);
        ConversionChoices c = choices(u"Custom Format"_s, u"holiday.wmv"_s);
        c.custom = values;
        QVERIFY(prepareConversion(job, c, {}));
        QMap<QString, QString> expected = settingsFromText(settings);
        expected.insert(u"SourceFile"_s, c.inputPath);
        expected.insert(u"DestFile"_s, m_media.filePath(u"out/"_s + fileName));
        QCOMPARE(jobSettings(job), expected);
    }

    // Empty advanced texts are written too, and replace what an earlier
    // request left behind.
    void customFormatWritesEmptyTexts() {
        AVC job(&m_timer);
        // Fills the job first, because in a fresh one a text that was written empty could not be
        // told from one that was not written.
        applyLeftovers(job);
        ConversionChoices c = choices(u"Custom Format"_s, u"holiday.wmv"_s);
        c.custom.extension = u".avi"_s;
        QVERIFY(prepareConversion(job, c, {}));
        const QMap<QString, QString> settings = jobSettings(job);
        // An emptied setting gives no converter argument, so its name is missing from the map and
        // not present with an empty value.
        for (const QString &cleared :
             {u"VideoSize"_s, u"VideoFrameRate"_s, u"VideoBitrate"_s, u"VideoCodec"_s,
              u"AudioBitrate"_s, u"AudioSamples"_s, u"AudioCodec"_s})
            QVERIFY2(!settings.contains(cleared), qPrintable(cleared));
        // Not on the panel, so untouched.
        QCOMPARE(settings.value(u"AudioChannels"_s), u"1"_s);
        QCOMPARE(settings.value(u"ForceFormat"_s), u"wav"_s);
    }

    // Profile names must match exactly, in case and in blanks. The message repeats the name as
    // given, so the empty name leaves two blanks in a row after "Error:".
    void unknownProfileIsRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addRow("lower case")
            << u"custom format"_s << u"Error: custom format is not defined."_s;
        QTest::addRow("empty") << QString() << u"Error:  is not defined."_s;
        QTest::addRow("trailing space")
            << u"QuickTime MOV "_s << u"Error: QuickTime MOV  is not defined."_s;
    }

    void unknownProfileIsRefused() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        Warning warning;
        expectRefusal(choices(name, u"holiday.wmv"_s), &warning);
        // A failed check inside the helper leaves only the helper. Without this return the test
        // would go on to compare a warning that was not filled in.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(warning.title, u"Not Supported"_s);
        QCOMPARE(warning.text, message);
    }

    // An extension ends the output file's name: one that would leave the
    // output folder or name no file is refused before anything is written,
    // whether it was typed, passed on a command line or restored.
    void unusableExtensionIsRefused_data() {
        // The rows cover three kinds: separators that would lead into another folder, control
        // characters, and texts made only of dots and blanks.
        QTest::addColumn<QString>("extension");
        QTest::addRow("climbs out of the folder") << u"/../../elsewhere.avi"_s;
        QTest::addRow("slash inside") << u".a/b"_s;
        QTest::addRow("backslash") << u"..\\x.avi"_s;
        QTest::addRow("newline") << u".avi\n"_s;
        // The hexadecimal escape ends before the bracket, which is no hexadecimal digit, so the
        // text holds the escape character followed by "[2Jvi".
        QTest::addRow("escape character") << u".a\x1b[2Jvi"_s;
        QTest::addRow("one dot") << u"."_s;
        QTest::addRow("two dots") << u".."_s;
        QTest::addRow("dots and blanks") << u" . . "_s;
        QTest::addRow("blank") << u" "_s;
    }

    void unusableExtensionIsRefused() {
        QFETCH(QString, extension);
        // The input exists, so the extension is the only thing wrong with this request.
        mediaFile(u"holiday.wmv"_s);
        ConversionChoices c = choices(u"Custom Format"_s, u"holiday.wmv"_s);
        c.custom.extension = extension;
        Warning warning;
        expectRefusal(c, &warning);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(warning.title, u"Invalid Extension"_s);
        // Only the beginning of the message is fixed here; it quotes the extension unchanged,
        // control characters included.
        QVERIFY2(warning.text.startsWith(u"The extension \""_s + extension + u'"'),
                 qPrintable(warning.text));
    }

    // An empty result from extensionProblem means the extension can be used. Dots between parts
    // and letters outside ASCII are allowed, and so is having no extension.
    void usableExtensionsPass_data() {
        QTest::addColumn<QString>("extension");
        QTest::addRow("none") << QString();
        QTest::addRow("with dot") << u".mp4"_s;
        QTest::addRow("without dot") << u"mkv"_s;
        QTest::addRow("two parts") << u".tar.gz"_s;
        QTest::addRow("non-ASCII") << u".vidéo"_s;
    }

    void usableExtensionsPass() {
        QFETCH(QString, extension);
        QCOMPARE(extensionProblem(extension), QString());
    }

    void knownProfileGivesNoWarning() {
        AVC job(&m_timer);
        Warnings warnings;
        QVERIFY(prepareConversion(job, choices(u"Zune WMV"_s, u"a.avi"_s), warnings.callback()));
        QVERIFY(warnings.seen().isEmpty());
    }

    // The test replaces "%1" with the media folder's path and "%2" with that folder's own name.
    // The last row therefore leaves the folder and comes back into it, which gives a different
    // text for the same place; comparing the paths as plain text would miss it.
    void ownInputIsNotOverwritten_data() {
        QTest::addColumn<QString>("folder");
        QTest::addRow("folder with separator") << u"%1/"_s;
        QTest::addRow("folder without separator") << u"%1"_s;
        QTest::addRow("folder with a detour") << u"%1/../%2/"_s;
    }

    void ownInputIsNotOverwritten() {
        QFETCH(QString, folder);
        const QString input = mediaFile(u"clip.avi"_s);
        AVC job(&m_timer);
        job.setApplicationFolder(m_appFolder.path());
        QSignalSpy errors(&job, &AVC::ErrorEvent);
        QSignalSpy converting(&job, &AVC::Converting);
        // This profile also writes .avi, so with the output folder set to the input's own folder
        // the two paths name the same file.
        ConversionChoices c = choices(u"AVI (MPEG4-DivX-Compatible)"_s, u"clip.avi"_s);
        c.outputFolder = QString(folder)
                             .replace(u"%1"_s, m_media.path())
                             .replace(u"%2"_s, QDir(m_media.path()).dirName());
        // As with a missing converter, the request is accepted and the job reports the refusal
        // through ErrorEvent.
        QVERIFY(ConvertWithProfile(job, c, {}));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), u"The output file would replace the input file"_s);
        // Leaves time for a converter that was started after all to show itself, by its signal or
        // by its record.
        QTest::qWait(400);
        QCOMPARE(converting.size(), 0);
        QVERIFY(recordedArguments().isEmpty());
        QFile file(input);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("not really media"));
    }

private:
    // Runs a request that must be refused with one warning, which it hands
    // back: nothing is written into the job, and nothing starts.
    void expectRefusal(const ConversionChoices &request, Warning *warning) {
        AVC job(&m_timer);
        job.setApplicationFolder(m_appFolder.path());
        // Puts one setting into the job beforehand, so that a refusal that cleared or changed the
        // job would show in the command line compared below.
        job.setAudioCodec(u"mp2"_s);
        const QString before = job.commandLine(true);
        QSignalSpy errors(&job, &AVC::ErrorEvent);
        QSignalSpy converting(&job, &AVC::Converting);
        Warnings warnings;
        QVERIFY(!ConvertWithProfile(job, request, warnings.callback()));
        // Must come before the access below, which needs at least one entry.
        QCOMPARE(warnings.seen().size(), 1);
        *warning = warnings.seen().at(0);
        QCOMPARE(job.commandLine(true), before);
        QVERIFY(!job.isRunning());
        // A start may show only once the event loop has run, so the checks for silence come after
        // a wait.
        QTest::qWait(400);
        QCOMPARE(errors.size(), 0);
        QCOMPARE(converting.size(), 0);
        QVERIFY(recordedArguments().isEmpty());
    }

    // Gives a value to the seven texts that a custom request writes, and also to the channels and
    // the forced format, which a custom request without a channel choice must leave as they are.
    void applyLeftovers(AVC &job) {
        job.setVideoSize(u"old"_s);
        job.setVideoFrameRate(u"old"_s);
        job.setVideoBitrate(u"old"_s);
        job.setVideoCodec(u"old"_s);
        job.setAudioBitrate(u"old"_s);
        job.setAudioSamples(u"old"_s);
        job.setAudioCodec(u"old"_s);
        job.setAudioChannels(u"1"_s);
        job.setForceFormat(u"wav"_s);
    }
};

QTEST_GUILESS_MAIN(ConversionRequestTest)
#include "tst_conversion_request.moc"
