// trellin-convert over folders: recursion, the mirrored tree, links, the
// output folder inside the input tree, --copy-others, --skip-existing after
// an interrupted run, --report and --print-output-name, with the real
// converter and FFmpeg on small clips.

#include "FilesBelow.h"
#include "ProgramRun.h"
#include "RealtimeFfmpeg.h"
#include "StrictWarnings.h"
#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// The profile name has spaces and parentheses and goes to the program as one list element, so no
// shell quotes are added around it here.
const QString mp3 = u"MP3 Sound (MP3)"_s;

// TRELLIN_BIN_DIR has to be set for the test run; unset, it reads as an empty text and the path
// becomes /trellin-convert at the root of the file system.
QString program() {
    return qEnvironmentVariable("TRELLIN_BIN_DIR") + u"/trellin-convert"_s;
}

// Reads a --report file in file order, one object a line. A file that cannot be opened gives an
// empty list, the same as an empty report, so callers have to check the number of lines they
// expect.
QList<QJsonObject> reportLines(const QString &path) {
    QFile file(path);
    QList<QJsonObject> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // The newline that ends the last line leaves one empty piece after the split; without this
        // it would count as a broken line.
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError)
            qWarning("not a JSON line: %s", line.constData());
        // A line that does not parse is still appended, as an empty object. It has no outcome, so
        // inputsWith() passes it over, but it counts in the list's size and in what mid() cuts
        // off.
        lines.append(document.object());
    }
    return lines;
}

// The inputs of the report's lines with this outcome, sorted.
QStringList inputsWith(const QList<QJsonObject> &lines, const QString &outcome) {
    QStringList inputs;
    for (const QJsonObject &line : lines) {
        if (line.value(u"outcome"_s).toString() == outcome)
            inputs.append(line.value(u"input"_s).toString());
    }
    // Sorting makes the result independent of the order in which files finished, so callers can
    // compare it with a sorted list.
    inputs.sort();
    return inputs;
}

// Makes the parent folders first and replaces a file that is already there. It has to return void
// because QVERIFY leaves by a plain return; on a failure that ends this helper, not the test that
// called it.
void writeFile(const QString &path, const QByteArray &content = "data") {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

// The tests share one temporary folder and one source clip, made in initTestCase(). Each test
// keeps to top-level names of its own there, so a new test must not reuse a folder whose exact
// contents or absence another one checks. Programs run with the temporary folder as working
// directory, so "Music" in an argument and path("Music") in a check are the same place.
class LibraryConvertTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;
    QString m_clip; // one second of sound

    QString path(const QString &relative) const { return m_work.filePath(relative); }

    // Copies of the clip at the given places below `root`.
    void addSongs(const QString &root, const QStringList &names) {
        for (const QString &name : names) {
            const QString target = path(root + u'/' + name);
            QDir().mkpath(QFileInfo(target).path());
            // QFile::copy does not overwrite, so adding the same name below the same root twice
            // fails here. The content is the WAV clip whatever the name says, also for a .flac.
            QVERIFY(QFile::copy(m_clip, target));
        }
    }

    // Runs the program to its end, for at most two minutes, with relative arguments resolved in
    // the temporary folder. A test that has to act while the program runs needs a QProcess of its
    // own.
    ProgramRun convert(
        const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) const {
        return runProgram(program(), arguments,
                          ProgramOptions().timeout(120000).in(m_work.path()).with(environment));
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, but not before
    // initTestCase().
    void init() { failOnUnexpectedWarnings(); }

    void initTestCase() {
        QVERIFY(m_work.isValid());
        m_clip = path(u"clip.wav"_s);
        TestClipSpec spec;
        // -vn keeps video out of the clip, so the converted files come from sound alone.
        spec.extraArguments = {u"-vn"_s};
        QByteArray errors;
        QVERIFY2(makeTestClip(m_clip, spec, &errors), errors.constData());
    }

    // The tree is mirrored below the output folder: two 01.wav of different
    // albums both arrive, covers are copied, a link to a file of the tree is
    // read; other files, hidden files, links to folders and the output
    // folder inside the tree are not read, and a link to a file outside the
    // tree is skipped with its reason.
    void libraryIsMirrored() {
        // 02.WAV checks that the media extension is matched in either case, and the two 01.wav
        // check that albums do not overwrite each other.
        addSongs(u"Music"_s, {u"Artist/Album/01.wav"_s, u"Artist/Album/02.WAV"_s,
                              u"Artist/Other/01.wav"_s, u"top.wav"_s, u".hidden/x.wav"_s});
        writeFile(path(u"Music/Artist/Album/Cover.JPG"_s));
        writeFile(path(u"Music/Artist/Album/notes.txt"_s));
        writeFile(path(u"Music/Artist/Album/._01.wav"_s)); // a resource fork, no media
        addSongs(u"Elsewhere"_s, {u"far.wav"_s});
        QVERIFY(QFile::link(path(u"Elsewhere"_s), path(u"Music/Artist/linked"_s)));
        // A relative link target counts from the link's own folder, so ".." in Album leads back to
        // Artist. Following it would walk Artist/Album/loop/Album/loop without end.
        QVERIFY(QFile::link(u".."_s, path(u"Music/Artist/Album/loop"_s)));
        QVERIFY(QFile::link(path(u"Elsewhere/far.wav"_s), path(u"Music/far-link.wav"_s)));
        // This target is relative to Music, so the link stays inside the tree and is converted
        // under the link's own name, near-link.mp3.
        QVERIFY(QFile::link(u"Artist/Other/01.wav"_s, path(u"Music/near-link.wav"_s)));
        // An earlier run's output inside the tree is not converted again.
        addSongs(u"Music/Converted"_s, {u"old.wav"_s});

        const ProgramRun run =
            convert({u"-r"_s, u"--jobs"_s, u"0"_s, u"-p"_s, mp3, u"--copy-others"_s, u"*.jpg"_s,
                     u"-o"_s, u"Music/Converted"_s, u"Music"_s});
        QCOMPARE(run.exitCode, 0);
        // old.wav is still there, but no old.mp3 beside it, which shows that the output folder was
        // not read as input. The pattern *.jpg has also taken Cover.JPG, while notes.txt matches
        // nothing and stays behind.
        QCOMPARE(filesBelow(path(u"Music/Converted"_s)),
                 (QStringList{u"Artist/Album/01.mp3"_s, u"Artist/Album/02.mp3"_s,
                              u"Artist/Album/Cover.JPG"_s, u"Artist/Other/01.mp3"_s,
                              u"near-link.mp3"_s, u"old.wav"_s, u"top.mp3"_s}));
        const QString converted = path(u"Music/Converted/Artist/Other/01.mp3"_s);
        QCOMPARE(firstStream(probeMedia(converted), u"audio"_s).value(u"codec_name"_s).toString(),
                 u"mp3"_s);
        // Standard output lists the converted files, not the copies.
        QCOMPARE(run.out.count('\n'), 5);
        const QString err = QString::fromLocal8Bit(run.err);
        // The five are 01, 02, Other/01, near-link and top; the copy is the cover and the skipped
        // one is far-link. Hidden files and linked folders are passed over without being counted.
        QVERIFY2(err.endsWith(u"Done: 1 skipped, 5 converted, 1 copied\n"_s), qPrintable(err));
        QVERIFY2(err.contains(u"Skipped: Music/far-link.wav: a link to a file outside Music\n"_s),
                 qPrintable(err));
        QVERIFY2(err.contains(u"Converting Music/Artist/Other/01.wav"_s), qPrintable(err));
    }

    // Two files of one folder that give one output stop the run before
    // anything is converted; so does a root that is the output folder.
    void collisionsConvertNothing_data() {
        QTest::addColumn<QStringList>("songs");
        QTest::addColumn<QString>("outputFolder");
        QTest::addColumn<QString>("message");
        // Both songs would become out/Album/01.mp3, since only their extensions differ.
        QTest::addRow("same name in one folder")
            << QStringList{u"Album/01.wav"_s, u"Album/01.flac"_s} << u"out"_s
            << u"would both be converted to "_s;
        // With "." the output folder becomes the root followed by "/.", another spelling of the
        // root itself, so comparing the two texts would not be enough to notice it.
        QTest::addRow("the output folder itself")
            << QStringList{u"Album/01.wav"_s} << u"."_s << u"is the output folder"_s;
    }

    void collisionsConvertNothing() {
        QFETCH(QStringList, songs);
        QFETCH(QString, outputFolder);
        QFETCH(QString, message);
        // The tag's first character goes in as a number, 115 for the "s" of the first row and 116
        // for the "t" of the second. A new row needs a tag with another first letter, or
        // addSongs() meets the files of an earlier row.
        const QString root = u"collide-"_s + QString::number(QTest::currentDataTag()[0]);
        addSongs(root, songs);
        const QStringList before = filesBelow(path(root));
        const ProgramRun run =
            convert({u"-r"_s, u"-p"_s, mp3, u"-o"_s, root + u'/' + outputFolder, root});
        QCOMPARE(run.exitCode, 1);
        const QString err = QString::fromLocal8Bit(run.err);
        QVERIFY2(err.contains(message), qPrintable(err));
        QVERIFY2(err.endsWith(u"Error: Nothing was converted.\n"_s), qPrintable(err));
        QCOMPARE(filesBelow(path(root)), before);
    }

    // Stopped halfway with Ctrl+C, a run leaves whole files or none; the
    // next run with --skip-existing converts exactly the rest, and its
    // report says which were skipped and which converted.
    void skipExistingGoesOnAfterAnInterruption() {
        QStringList songs;
        // Three albums of two songs give six names, already in sorted order; the comparison with
        // the sorted inputs further down relies on that.
        for (const QString &album : {u"A"_s, u"B"_s, u"C"_s})
            for (const QString &song : {u"1.wav"_s, u"2.wav"_s})
                songs.append(album + u'/' + song);
        addSongs(u"Resume"_s, songs);
        const QString wrapper = path(u"realtime-ffmpeg"_s);
        QVERIFY(writeRealtimeFfmpeg(wrapper));
        QProcessEnvironment slow = QProcessEnvironment::systemEnvironment();
        // Only the first run gets the wrapper: convert() falls back to the plain system
        // environment for the second and third.
        slow.insert(u"TRELLIN_FFMPEG"_s, wrapper);
        // All three runs take the same arguments, so they share the output folder and the report,
        // and each run adds its lines after those of the one before.
        const QStringList arguments{u"-r"_s,    u"--skip-existing"_s, u"-p"_s,       mp3,
                                    u"-o"_s,    u"Resume-out"_s,      u"--report"_s, u"r.jsonl"_s,
                                    u"Resume"_s};

        // Started directly and not through convert(), because the signal has to reach the program
        // while it is still running.
        QProcess first;
        first.setWorkingDirectory(m_work.path());
        first.setProcessEnvironment(slow);
        first.start(program(), arguments);
        const QString out = path(u"Resume-out"_s);
        // Whole outputs only: the running file's temporary one is hidden.
        const auto whole = [&out] {
            QStringList files = filesBelow(out);
            // Every song lies in an album folder, so a hidden file shows up as "A/.name" and the
            // search for "/." finds it.
            files.removeIf([](const QString &file) { return file.contains(u"/."_s); });
            return files;
        };
        QTRY_VERIFY_WITH_TIMEOUT(whole().size() >= 2, 30000);
        ::kill(pid_t(first.processId()), SIGINT);
        QVERIFY(first.waitForFinished(20000));
        // 128 plus the signal number is the shell's convention for a program ended by a signal;
        // SIGINT is 2, so this is 130.
        QCOMPARE(first.exitCode(), 128 + SIGINT);
        // Listed without the filter this time, so that a temporary file left behind shows up in
        // the checks below.
        const QStringList done = filesBelow(out);
        // Fewer than two means the stop came too early, and all six would leave the second run
        // nothing to convert; either way the rest would prove nothing.
        QVERIFY2(done.size() >= 2 && done.size() < songs.size(), qPrintable(done.join(u' ')));
        for (const QString &file : done) {
            QVERIFY2(!QFileInfo(file).fileName().startsWith(u'.'), qPrintable(file));
            QVERIFY(!probeMedia(out + u'/' + file).isEmpty());
        }
        // The first run's lines: the converted files, also one delivered as
        // the stop came, and the one stopped, if one was still converting.
        QList<QJsonObject> lines = reportLines(path(u"r.jsonl"_s));
        QCOMPARE(inputsWith(lines, u"converted"_s).size(), done.size());
        QVERIFY(inputsWith(lines, u"failed"_s).size() <= 1);

        const ProgramRun second = convert(arguments);
        QCOMPARE(second.exitCode, 0);
        // The report grows from run to run, so the first run's lines are cut off. With two
        // converted and one failed before, the file now has nine lines and mid(3) leaves the
        // second run's six. The size is read before the list is assigned anew.
        lines = reportLines(path(u"r.jsonl"_s)).mid(lines.size());
        QStringList skipped;
        // Turns an output back into its input as the report names it: A/1.mp3 becomes
        // Resume/A/1.wav.
        for (const QString &file : done)
            skipped.append(u"Resume/"_s + QString(file).replace(u".mp3"_s, u".wav"_s));
        QCOMPARE(inputsWith(lines, u"skipped"_s), skipped);
        QStringList rest = songs;
        for (QString &song : rest)
            song.prepend(u"Resume/"_s);
        // What remains includes the song that was stopped midway, so a file reported as failed has
        // to be converted now and not skipped.
        rest.removeIf([&skipped](const QString &song) { return skipped.contains(song); });
        QCOMPARE(inputsWith(lines, u"converted"_s), rest);
        QCOMPARE(lines.size(), songs.size());
        QCOMPARE(filesBelow(out).size(), songs.size());
        const QString err = QString::fromLocal8Bit(second.err);
        QVERIFY2(err.endsWith(
                     u"Done: %1 skipped, %2 converted\n"_s.arg(skipped.size()).arg(rest.size())),
                 qPrintable(err));

        // Over a finished tree nothing is left to do, and that is success.
        const ProgramRun third = convert(arguments);
        QCOMPARE(third.exitCode, 0);
        QVERIFY(third.out.isEmpty());
        // The six are the three albums of two songs, each now with its output in place.
        QVERIFY2(third.err.endsWith("Done: 6 skipped, 0 converted\n"), third.err.constData());
    }

    // Each line of the report is one JSON object with every field; a
    // missing input is refused, a file FFmpeg cannot read fails.
    void reportDescribesEachInput() {
        addSongs(u"Report"_s, {u"good.wav"_s});
        writeFile(path(u"Report/broken.wav"_s), "not a sound");
        // missing.wav is named as an input of its own, since a walk through Report would not come
        // across a file that does not exist.
        const ProgramRun run =
            convert({u"-r"_s, u"-p"_s, mp3, u"-o"_s, u"Report-out"_s, u"--report"_s,
                     u"Report-out/report.jsonl"_s, u"Report"_s, u"Report/missing.wav"_s});
        // One refused and one failed input make the whole run end with 1, although good.wav was
        // converted.
        QCOMPARE(run.exitCode, 1);
        const QList<QJsonObject> lines = reportLines(path(u"Report-out/report.jsonl"_s));
        QCOMPARE(lines.size(), 3);
        // QJsonObject gives its keys in alphabetical order, so the expected list is sorted. A
        // field without a value must be there as null; leaving it out would fail here.
        for (const QJsonObject &line : lines)
            QCOMPARE(line.keys(),
                     (QStringList{u"input"_s, u"input_bytes"_s, u"outcome"_s, u"output"_s,
                                  u"output_bytes"_s, u"reason"_s, u"seconds"_s}));
        QJsonObject good, broken, missing;
        // The three objects are all plain variables of one type, so the conditional picks the one
        // to assign to. Whatever is neither good nor broken lands in missing.
        for (const QJsonObject &line : lines) {
            const QString input = line.value(u"input"_s).toString();
            (input.endsWith(u"good.wav"_s)     ? good
             : input.endsWith(u"broken.wav"_s) ? broken
                                               : missing) = line;
        }
        QCOMPARE(good.value(u"outcome"_s).toString(), u"converted"_s);
        // The output is reported as an absolute path, although -o was given as a relative one.
        QCOMPARE(good.value(u"output"_s).toString(), path(u"Report-out/good.mp3"_s));
        QCOMPARE(good.value(u"input_bytes"_s).toInteger(), QFileInfo(m_clip).size());
        QCOMPARE(good.value(u"output_bytes"_s).toInteger(),
                 QFileInfo(path(u"Report-out/good.mp3"_s)).size());
        QVERIFY(good.value(u"seconds"_s).toDouble() > 0);
        QCOMPARE(broken.value(u"outcome"_s).toString(), u"failed"_s);
        QVERIFY(broken.value(u"reason"_s).toString().startsWith(u"Conversion failed"_s));
        // isNull() is true for a JSON null but not for an absent key, so this also needs the field
        // to be written.
        QVERIFY(broken.value(u"output_bytes"_s).isNull());
        QCOMPARE(missing.value(u"outcome"_s).toString(), u"refused"_s);
        QCOMPARE(missing.value(u"reason"_s).toString(), u"No such file"_s);
        QVERIFY(missing.value(u"input_bytes"_s).isNull());
    }

    // The names GNU parallel's --return is to fetch, with the output folder
    // as given, and nothing converted or made.
    void printOutputNameGivesThePaths_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("printed");
        // The "/./" in the middle is dropped from the printed path: out/./Artist gives out/Artist.
        QTest::addRow("relative folder") << QStringList{u"--print-output-name"_s, mp3, u"-o"_s,
                                                        u"out/./Artist"_s, u"Names/Artist/01.wav"_s}
                                         << u"out/Artist/01.mp3\n"_s;
        // A leading "./" is kept, unlike one in the middle. The extension comes from --extension,
        // since the custom format is paired here with a free choice of ogg.
        QTest::addRow("custom format") << QStringList{u"--print-output-name"_s,
                                                      u"Custom Format"_s,
                                                      u"--extension"_s,
                                                      u"ogg"_s,
                                                      u"-o"_s,
                                                      u"."_s,
                                                      u"Names/Artist/01.wav"_s}
                                       << u"./01.ogg\n"_s;
        // Paths are taken relative to the folder given, so Names itself does not appear in the
        // output: Names/Artist/01.wav gives out/Artist/01.mp3.
        QTest::addRow("library") << QStringList{u"-r"_s,  u"--print-output-name"_s,
                                                mp3,      u"-o"_s,
                                                u"out"_s, u"Names"_s}
                                 << u"out/Artist/01.mp3\nout/Artist/02.mp3\n"_s;
    }

    void printOutputNameGivesThePaths() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, printed);
        // The rows share one Names folder and a second copy onto the same files would fail, so the
        // first row to run makes it.
        if (!QFileInfo::exists(path(u"Names"_s)))
            addSongs(u"Names"_s, {u"Artist/01.wav"_s, u"Artist/02.wav"_s});
        const ProgramRun run = convert(arguments);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QString::fromLocal8Bit(run.out), printed);
        // This holds only as long as no other test makes a folder called out directly in the
        // shared temporary folder.
        QVERIFY(!QFileInfo::exists(path(u"out"_s)));
    }

    // The exit codes fall into three kinds: 2 for options that do not go together or lack a value,
    // 1 for an input or report that cannot be used, 0 when there was simply nothing to convert. No
    // test makes a.wav, so the rows that name it expect their message without a real input.
    void libraryUsage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::addRow("profile twice")
            << QStringList{u"--print-output-name"_s, mp3, u"-p"_s, mp3, u"a.wav"_s} << 2
            << u"leave out --profile"_s;
        QTest::addRow("copies without -r")
            << QStringList{u"--copy-others"_s, u"*.jpg"_s, u"a.wav"_s} << 2
            << u"--copy-others copies the other files of folders"_s;
        // QString() arrives as an empty argument, which is not the same as --report with nothing
        // after it.
        QTest::addRow("report without a name")
            << QStringList{u"--report"_s, QString(), u"a.wav"_s} << 2 << u"--report needs"_s;
        QTest::addRow("folder without media")
            << QStringList{u"-r"_s, u"-o"_s, u"empty-out"_s, u"Empty"_s} << 0
            << u"Nothing to convert: no media files in Empty"_s;
        QTest::addRow("folder without -r")
            << QStringList{u"-o"_s, u"empty-out"_s, u"Empty"_s} << 1 << u"Is a folder"_s;
        // Empty exists but Empty/none does not, so the report's folder is missing.
        QTest::addRow("report that cannot be written")
            << QStringList{u"--report"_s, u"Empty/none/r.jsonl"_s, u"a.wav"_s} << 1
            << u"Cannot write the report Empty/none/r.jsonl: No such file or directory"_s;
    }

    void libraryUsage() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // Runs for every row and overwrites the same file. It makes the folder Empty, with a file
        // in it that is not media.
        writeFile(path(u"Empty/readme.txt"_s));
        const ProgramRun run = convert(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(QString::fromLocal8Bit(run.err).contains(message), run.err.constData());
    }
};

// The guiless main sets up a QCoreApplication, so the test runs without a display. The moc include
// after it is needed because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(LibraryConvertTest)
#include "tst_library_convert.moc"
