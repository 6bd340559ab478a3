/*
 * Runs trellin-convert as a child process and checks its exit status, its two output streams and
 * the files it leaves. A test builds an argument list, hands it to run() and compares the
 * ProgramRun that comes back. Tests about what FFmpeg can do have a substitute ffmpeg written and
 * name it in TRELLIN_FFMPEG of the child's environment, which leaves the other tests unaffected.
 * One temporary folder and one output path serve the whole class and are not emptied between
 * tests, so a check that the output folder does not exist relies on the tests before it having
 * converted nothing.
 */
#include "FfmpegLacking.h"
#include "FfmpegWrapper.h"
#include "ProgramRun.h"
#include "StrictWarnings.h"
#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// What trellin-convert says about Custom Format choices, with the real
// converter and FFmpeg: --explain tells what would be fitted or refused and
// converts nothing; a refused choice fails the input with the converter's
// explanation and exit status 1, as does a profile whose encoder this FFmpeg
// lacks.
class tst_trellin_convert_choices : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;

    // With TRELLIN_BIN_DIR unset the path becomes "/trellin-convert", and the executable check in
    // initTestCase() is there to catch that before a test starts.
    QString program() const {
        return qEnvironmentVariable("TRELLIN_BIN_DIR") + u"/trellin-convert"_s;
    }
    QString outputDir() const { return m_work.filePath(u"out"_s); }

    // Refusals come before FFmpeg reads anything, so any file will do.
    QString inputFile(const QString &name) {
        // WriteOnly truncates, so asking again for a name, as several tests do with clip.avi,
        // leaves the same five bytes.
        const QString path = m_work.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("input");
        return path;
    }

    // The default environment is evaluated at each call. Callers with their own start from
    // systemEnvironment() and insert into it, so PATH and the rest stay as they were.
    ProgramRun
    run(const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
        return runProgram(program(), arguments, ProgramOptions().timeout(60000).with(environment));
    }

    // The profile goes first and the caller's options follow, so input files at the end of the
    // list stay at the end of the command line.
    static QStringList custom(const QStringList &options) {
        return QStringList{u"-p"_s, u"Custom Format"_s} + options;
    }

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    // QTest calls this once before the first test; a failed check here ends the run without
    // calling the tests.
    void initTestCase() {
        QVERIFY(m_work.isValid());
        QVERIFY(QFileInfo(program()).isExecutable());
    }

    void explainTellsWhatWouldBeFitted() {
        const QString input = inputFile(u"clip.avi"_s);
        const ProgramRun r =
            run(custom({u"--explain"_s, u"--video-codec"_s, u"h263"_s, u"--extension"_s, u".3gp"_s,
                        u"--audio-codec"_s, u"aac"_s, u"-o"_s, outputDir(), input}));
        QCOMPARE(r.exitCode, 0);
        const QStringList lines = QString::fromLocal8Bit(r.out).split(u'\n', Qt::SkipEmptyParts);
        // Checked before lines.at(0) and lines.at(1): QCOMPARE returns from the test on failure,
        // so neither index can be out of range.
        QCOMPARE(lines.size(), 2);
        // The input holds nothing but the text "input", so the 320x240 in this message cannot have
        // been read from it.
        QCOMPARE(lines.at(0),
                 input + u": h263 cannot take 320x240 pictures; using 352x288 instead"_s);
        QVERIFY2(lines.at(1).startsWith(input + u": would run: "_s), qPrintable(lines.at(1)));
        // The spaces on both sides make these whole arguments: " -c:v h263 " does not match a
        // longer name such as h263p.
        QVERIFY2(lines.at(1).contains(u" -c:v h263 "_s) && lines.at(1).contains(u" -s 352x288 "_s),
                 qPrintable(lines.at(1)));
        // Nothing is converted, not even the output folder is made.
        QVERIFY(!QFileInfo::exists(outputDir()));
    }

    void explainTellsWhatWouldBeRefused() {
        const QString good = inputFile(u"good.avi"_s);
        const ProgramRun r =
            run(custom({u"--explain"_s, u"--extension"_s, u".mid"_s, u"-o"_s, outputDir(), good}));
        QCOMPARE(r.exitCode, 1);
        // With --explain the refusal is the whole of standard output. A refused conversion, as in
        // refusedChoiceFailsTheInput(), leaves standard output empty and explains itself on
        // standard error.
        QCOMPARE(QString::fromLocal8Bit(r.out),
                 good + u": This FFmpeg cannot write .mid files: it has no format of that name. "
                        "Choose another extension, for example .wav.\n"_s);
        QVERIFY(!QFileInfo::exists(outputDir()));
    }

    void refusedChoiceFailsTheInput() {
        const QString input = inputFile(u"clip.avi"_s);
        const ProgramRun r =
            run(custom({u"--video-codec"_s, u"4xm"_s, u"-o"_s, outputDir(), input}));
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(QString::fromLocal8Bit(r.err).contains(
                     u"Error: "_s + input +
                     u": Conversion failed: This FFmpeg can read 4xm video but cannot write it. "
                     "Choose another video codec, for example mpeg4.\n"_s),
                 qPrintable(QString::fromLocal8Bit(r.err)));
        // Holds for a missing folder as well as an empty one, so the test does not depend on
        // whether the program makes the folder before refusing. Hidden entries count too, which
        // would reveal a leftover temporary file.
        QVERIFY(QDir(outputDir()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // The shipped AV1 profile with an FFmpeg built without SVT-AV1 fails at
    // once, naming the encoder; --explain says the same.
    void profileWithAMissingEncoderFailsAtOnce() {
        const QString fake = m_work.filePath(u"ffmpeg-without-svtav1"_s);
        QVERIFY2(writeFfmpegLacking(fake, u"libsvtav1"_s), "ffmpeg is needed on PATH");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"TRELLIN_FFMPEG"_s, fake);
        const QString input = inputFile(u"film.avi"_s);
        // Adjacent literals are joined before the u prefix and the _s suffix apply, so both halves
        // form one QString.
        const QString expected = u"This FFmpeg has no libsvtav1 video encoder. Choose another "
                                 "video codec, for example vp9."_s;

        const ProgramRun converted =
            run({u"-p"_s, u"WebM (AV1 + Opus)"_s, u"-o"_s, outputDir(), input}, environment);
        QCOMPARE(converted.exitCode, 1);
        // Here the sentence may stand among other text on standard error, while the --explain run
        // below must print exactly the input, a colon, the sentence and a line break.
        QVERIFY2(QString::fromLocal8Bit(converted.err).contains(expected),
                 qPrintable(QString::fromLocal8Bit(converted.err)));
        QVERIFY(!QFileInfo::exists(outputDir() + u"/film.webm"_s));

        const ProgramRun explained =
            run({u"--explain"_s, u"-p"_s, u"WebM (AV1 + Opus)"_s, u"-o"_s, outputDir(), input},
                environment);
        QCOMPARE(explained.exitCode, 1);
        QCOMPARE(QString::fromLocal8Bit(explained.out), input + u": "_s + expected + u'\n');

        // Splitting first makes contains() compare whole lines: the profile name, a tab and the
        // missing encoder, with nothing before or after.
        const ProgramRun listed = run({u"--list-profiles"_s, u"--verbose"_s}, environment);
        QVERIFY(QString::fromLocal8Bit(listed.out)
                    .split(u'\n')
                    .contains(u"WebM (AV1 + Opus)\tneeds libsvtav1"_s));
    }

    // The converters of one --explain run share FFmpeg's answers, as those
    // of a conversion do: each question about what FFmpeg can do is asked
    // once, not once for every input.
    void explainAsksEachQuestionOnce() {
        const QString log = m_work.filePath(u"questions.log"_s);
        const QString fake = m_work.filePath(u"ffmpeg-logging"_s);
        QVERIFY2(writeFfmpegWrapper(fake,
                                    [&log](const QByteArray &ffmpeg) -> QByteArray {
                                        // The script appends its arguments to the log, then
                                        // becomes the real ffmpeg. "$*" joins the arguments into
                                        // one line, so one call gives one line; "$@" passes them
                                        // on separately, so names with spaces survive. A call with
                                        // -v error would log "-v error".
                                        return "echo \"$*\" >> '" + QFile::encodeName(log) +
                                               "'\nexec " + ffmpeg + " \"$@\"\n";
                                    }),
                 "ffmpeg is needed on PATH");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"TRELLIN_FFMPEG"_s, fake);
        QStringList inputs;
        // Real clips rather than the text from inputFile(), so that FFmpeg can answer when it is
        // asked about them.
        for (const QString &name : {u"one.avi"_s, u"two.avi"_s, u"three.avi"_s}) {
            inputs.append(m_work.filePath(name));
            QByteArray errors;
            QVERIFY2(makeTestClip(inputs.last(), TestClipSpec(), &errors), errors.constData());
        }

        const ProgramRun r =
            run(QStringList{u"--explain"_s, u"-p"_s, u"MP4 (H.264 + AAC)"_s, u"-o"_s, outputDir()} +
                    inputs,
                environment);
        QCOMPARE(r.exitCode, 0);
        QFile asked(log);
        QVERIFY(asked.open(QIODevice::ReadOnly));
        QStringList questions;
        for (const QString &line : QString::fromLocal8Bit(asked.readAll()).split(u'\n')) {
            // Calls that name an input are left out, since they may rightly occur for each of the
            // three files. What remains are questions about FFmpeg itself.
            const bool aboutAnInput =
                std::any_of(inputs.cbegin(), inputs.cend(), [&line](const QString &input) {
                    return line.contains(QFileInfo(input).fileName());
                });
            if (!line.isEmpty() && !aboutAnInput)
                questions << line;
        }
        // Without this check an unused wrapper would pass unnoticed, because an empty list has as
        // many distinct entries as entries: 0 and 0.
        QVERIFY(!questions.isEmpty());
        // A set drops repeats, so the sizes agree only if no question came twice. Four logged
        // lines with one repeated would give 3 against 4.
        QCOMPARE(QSet<QString>(questions.cbegin(), questions.cend()).size(), questions.size());
    }

    // The jobs column goes to --jobs as text and also names the output folder. The second row lets
    // two conversions run at once, which puts their notices on standard error side by side.
    void substitutedEncoderIsSaid_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("jobs");
        QTest::addRow("one file") << QStringList{u"clip.mkv"_s} << u"1"_s;
        QTest::addRow("two files side by side")
            << QStringList{u"first.mkv"_s, u"second.mkv"_s} << u"2"_s;
    }

    // A profile's encoder that this FFmpeg lacks is replaced by the nearest
    // one it has; the conversion succeeds and says so for each file.
    void substitutedEncoderIsSaid() {
        QFETCH(QStringList, names);
        QFETCH(QString, jobs);
        const QString fake = m_work.filePath(u"ffmpeg-without-x264"_s);
        QVERIFY2(writeFfmpegLacking(fake, u"libx264"_s), "ffmpeg is needed on PATH");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"TRELLIN_FFMPEG"_s, fake);
        // One folder for each row, substituted-1 and substituted-2, so that a file from one row
        // cannot satisfy the checks of the other.
        const QString out = m_work.filePath(u"substituted-"_s + jobs);
        QStringList inputs;
        for (const QString &name : names) {
            inputs.append(m_work.filePath(name));
            QByteArray errors;
            QVERIFY2(makeTestClip(inputs.last(), TestClipSpec(), &errors), errors.constData());
        }

        const ProgramRun r = run(
            QStringList{u"--jobs"_s, jobs, u"-p"_s, u"MP4 (H.264 + AAC)"_s, u"-o"_s, out} + inputs,
            environment);
        const QString err = QString::fromLocal8Bit(r.err);
        QCOMPARE(r.exitCode, 0);
        for (const QString &input : inputs) {
            // The path before it and the line break after it are part of the match. A notice that
            // is missing, repeated for the same input or broken up by the other job's output
            // therefore gives a count other than 1.
            const QString line = input + u": This FFmpeg has no libx264 encoder for h264 video; "
                                         "using mpeg4 instead\n"_s;
            QVERIFY2(err.count(line) == 1, qPrintable(err));
            const QString output = out + u'/' + QFileInfo(input).completeBaseName() + u".mp4"_s;
            // Looks for the line anywhere in the output, because with two jobs either file may be
            // finished first.
            QVERIFY(QString::fromLocal8Bit(r.out).contains(output + u'\n'));
            // The notice alone would not show what was encoded, so the codec is read back from the
            // finished file.
            const QJsonObject probed = probeMedia(output);
            QCOMPARE(firstStream(probed, u"video"_s).value(u"codec_name"_s).toString(), u"mpeg4"_s);
        }
    }

    void explainAndPrintCommandExcludeEachOther() {
        const ProgramRun r = run({u"--explain"_s, u"--print-command"_s, inputFile(u"clip.avi"_s)});
        // Options that contradict each other end with status 2, which keeps bad usage apart from
        // the status 1 of an input that failed.
        QCOMPARE(r.exitCode, 2);
        QVERIFY(QString::fromLocal8Bit(r.err).contains(u"--explain and --print-command"_s));
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The class is declared in a
// .cpp file, which is why its moc output is included below.
QTEST_GUILESS_MAIN(tst_trellin_convert_choices)
#include "tst_trellin_convert_choices.moc"
