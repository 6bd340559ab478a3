/*
 * Runs the built trellin-convert as a child process and judges it from outside: by its exit
 * status, its standard output and error, and the files it leaves. Where only the program's own
 * handling matters, it is copied beside a shell script named avformat.dll that plays the
 * converter; where real media matters, the built program converts short generated clips.
 * initTestCase has to succeed first, as it sets the program path, the clips and the environment
 * that later tests rely on. The tests share one temporary work folder, so those that list a whole
 * output folder use a folder name of their own.
 */
#include "ProcessTree.h"
#include "ProfileCatalogue.h"
#include "ProgramRun.h"
#include "RealtimeFfmpeg.h"
#include "SmallFileSystem.h"
#include "StrictWarnings.h"
#include "TestMedia.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

using namespace Qt::StringLiterals;

namespace {

// What a finished program left, decoded from the local 8-bit encoding so that tests can compare it
// with QString literals. Tests that need the raw bytes or a changed environment work with
// ProgramRun directly.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// An unset variable gives an empty string, so m_program becomes "/trellin-convert" and the check
// for an executable in initTestCase stops the whole test before anything else runs.
QString binDir() {
    return qEnvironmentVariable("TRELLIN_BIN_DIR");
}

// The timeout is in milliseconds. No environment is passed here: a test that needs a variable set
// goes through runWithDataHome or calls runProgram with its own environment.
Run run(const QString &program, const QStringList &arguments, int timeoutMs = 30000) {
    const ProgramRun done = runProgram(program, arguments, ProgramOptions().timeout(timeoutMs));
    return {done.exitCode, QString::fromLocal8Bit(done.out), QString::fromLocal8Bit(done.err)};
}

// The file is closed before its permissions change: closing writes out what QFile still buffers
// and gives up the write handle, and Linux refuses to start a file that is still open for writing.
bool writeExecutable(const QString &path, const QByteArray &content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Tells, as the converter does, that its input lasts ten seconds and how far
// it has come, between FFmpeg's lines, then writes the output file.
const char progressingConverter[] = R"(#!/bin/sh
echo "Input #0, avi, from 'in':"
echo "#trellin:duration 10.000"
for t in 01 03 05 07 09 10; do
  printf 'frame=    1 fps=0.0 q=0.0 size=       0kB time=00:00:00.00 bitrate=   0.0kbits/s speed=  1x\r'
  echo "#trellin:position $t.000"
  sleep 0.05
done
for last; do :; done
echo converted > "$last"
)";

// Tells, as the converter does, that it uses another encoder, while its
// progress is on show.
const char noticingConverter[] = R"(#!/bin/sh
echo "Input #0, avi, from 'in':"
echo "#trellin:duration 10.000"
echo "#trellin:position 2.000"
sleep 0.2
echo "avformat.dll: This FFmpeg has no libx264 encoder for h264 video; using mpeg4 instead" >&2
for t in 05 10; do
  echo "#trellin:position $t.000"
  sleep 0.2
done
for last; do :; done
echo converted > "$last"
)";

// Its last line for people is the reason; a line for programs follows it.
const char failingConverter[] = R"(#!/bin/sh
echo "Input #0, avi, from 'in':"
echo "Unknown encoder 'nothing'"
echo "#trellin:position 0.000"
exit 1
)";

// Records its process id, then waits to be stopped.
const char slowConverter[] = R"(#!/bin/sh
echo $$ > "$(dirname "$0")/converter.pid"
sleep 30
)";

// Everything in a folder, hidden files included.
QStringList folderContents(const QString &folder) {
    // QDir leaves out hidden and special entries unless asked. Without Hidden, a partial output
    // with a leading dot would go unnoticed; without System, a FIFO or a dangling link would.
    // Sorting by name lets callers compare with a fixed list. A folder that does not exist gives
    // an empty list, so callers may poll before it is made.
    return QDir(folder).entryList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Saved profiles live below XDG_DATA_HOME, so pointing it at a test folder keeps the user's own
// profiles out of the result and out of harm. The rest of the environment is passed on, PATH
// included.
Run runWithDataHome(const QString &program, const QString &dataHome, const QStringList &arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_DATA_HOME"_s, dataHome);
    const ProgramRun done =
        runProgram(program, arguments, ProgramOptions().timeout(30000).with(env));
    return {done.exitCode, QString::fromLocal8Bit(done.out), QString::fromLocal8Bit(done.err)};
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller comparing
// two readings should first make sure that one of them holds something.
QByteArray contentsOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A socket file at `path`, bound and left so.
bool makeSocketFile(const QString &path) {
    // Zeroing the whole structure matters: the copy below leaves out the terminating NUL, which
    // then comes from the untouched bytes after the name.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // Equal length is refused too, as one byte must remain for the NUL. With the 108 bytes that
    // Linux gives sun_path, a name of 107 bytes fits and one of 108 does not.
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding is what creates the file, and closing the descriptor does not remove it. If no
    // socket could be made, fd is -1, bind fails on it and the caller gets false.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// Counts exact name matches over the whole list. Whoever wants only direct children has to filter
// the list first, as jobsRunConversionsSideBySide does.
int countNamed(const QList<ProcessInfo> &processes, const QByteArray &name) {
    return int(std::count_if(processes.cbegin(), processes.cend(),
                             [&](const ProcessInfo &info) { return info.name == name; }));
}

} // namespace

// Qt Test calls initTestCase once, then init before each test and each data row. A slot ending in
// _data fills the table for the slot of the same name, which runs once per row and reads its
// columns with QFETCH; column names and types must agree between the two. QCOMPARE and QVERIFY
// return only from the function they stand in, which is why the helpers here return values and
// leave the checking to the tests.
class TrellinConvertTest : public QObject {
    Q_OBJECT

    QString m_program;
    // Removed with all its contents when the test object is destroyed. Until then, files from one
    // test stay visible to the later ones, so reused names need thought.
    QTemporaryDir m_work;

    // A folder holding a copy of trellin-convert and `converter` as its
    // avformat.dll (none when empty).
    QString programWithConverter(const QByteArray &converter) {
        // The counter gives each call a new folder: app1, app2 and so on. QFile::copy does not
        // overwrite, and a script left from an earlier test would otherwise stand in for the one
        // asked for, or for none at all.
        static int count = 0;
        const QString folder = m_work.filePath(u"app%1"_s.arg(++count));
        QDir().mkpath(folder);
        // The program looks for avformat.dll in its own folder, as the printed commands show, so
        // it needs a copy of itself in the folder that holds the script.
        const QString copy = folder + u"/trellin-convert"_s;
        QFile::copy(m_program, copy);
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!converter.isEmpty())
            writeExecutable(folder + u"/avformat.dll"_s, converter);
        return copy;
    }

    // The five bytes "input" are no media. The scripts never read them, real FFmpeg fails on them,
    // which badFileAmongParallelJobs uses, and other tests compare them afterwards to prove that
    // an input was not overwritten. Calling it again for the same path truncates the file and
    // writes the same content.
    QString inputFile(const QString &relativePath) {
        const QString path = m_work.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("input");
        return path;
    }

    // Only a path: the folder is not made here. Many tests write into it, so a check of everything
    // inside it would depend on which tests ran before.
    QString outputDir() const { return m_work.filePath(u"out"_s); }

    QString m_shortClip;            // 1 second
    QString m_longClip;             // 8 seconds
    QProcessEnvironment m_realtime; // FFmpeg converting at the speed of playback

    // Copies of the clips under the given names in a fresh folder.
    QStringList clips(const QString &folder, const QStringList &names) {
        QStringList paths;
        for (const QString &name : names) {
            const QString path = m_work.filePath(folder + u'/' + name);
            QDir().mkpath(QFileInfo(path).path());
            // The start of the name picks the clip: "long1.avi" gets the 8 second one, "one.avi"
            // the 1 second one. Copying does not replace an existing file, so rows that share a
            // folder keep the copies made by the first row.
            QFile::copy(name.startsWith(u"long"_s) ? m_longClip : m_shortClip, path);
            paths.append(path);
        }
        return paths;
    }

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    // If any check here fails, Qt Test runs none of the test functions, so they may take the
    // members set here as valid.
    void initTestCase() {
        m_program = binDir() + u"/trellin-convert"_s;
        QVERIFY2(QFileInfo(m_program).isExecutable(), qPrintable(m_program));
        QVERIFY(m_work.isValid());

        TestClipSpec spec;
        // A low frame rate keeps encoding quick: 10 frames for the one second clip and 80 for the
        // eight second one.
        spec.frameRate = 10;
        QByteArray errors;
        m_shortClip = m_work.filePath(u"short.avi"_s);
        QVERIFY2(makeTestClip(m_shortClip, spec, &errors), errors.constData());
        spec.seconds = 8;
        m_longClip = m_work.filePath(u"long.avi"_s);
        QVERIFY2(makeTestClip(m_longClip, spec, &errors), errors.constData());
        // At the speed of playback the long clip takes about eight seconds on any machine. That
        // leaves time to count processes or send a signal while a conversion is surely still
        // running, which full speed would not.
        const QString wrapper = m_work.filePath(u"realtime-ffmpeg"_s);
        QVERIFY2(writeRealtimeFfmpeg(wrapper), "ffmpeg is needed on PATH");
        m_realtime = QProcessEnvironment::systemEnvironment();
        m_realtime.insert(u"TRELLIN_FFMPEG"_s, wrapper);
    }

    void listsTheProfilesInDisplayOrder() {
        // join puts line ends only between names, so the last one is added by hand: two names A
        // and B make "A\nB\n". The expected order comes from the catalogue itself, so a new
        // built-in profile needs no change here.
        const Run r = run(m_program, {u"--list-profiles"_s});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, profileDisplayNames().join(u'\n') + u'\n');
        QVERIFY(r.err.isEmpty());
    }

    // Saved Custom Format options become a profile of their own that the
    // list shows and that gives the same converter command.
    void savedProfileRoundTrip() {
        // Every step below uses this one data home, which starts without saved profiles. Each step
        // builds on the files of the steps before, so their order matters: the refusals come while
        // the folder must still be absent, the broken file after the good one has been checked.
        QTemporaryDir dataHome;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_DATA_HOME"_s, dataHome.path());
        const auto runIn = [&](const QStringList &arguments) {
            const ProgramRun done =
                runProgram(m_program, arguments, ProgramOptions().timeout(30000).with(env));
            return Run{done.exitCode, QString::fromLocal8Bit(done.out),
                       QString::fromLocal8Bit(done.err)};
        };
        const QStringList custom{u"--profile"_s,     u"Custom Format"_s, u"--extension"_s,
                                 u"mkv"_s,           u"--video-codec"_s, u"libx264"_s,
                                 u"--audio-codec"_s, u"libopus"_s,       u"--same-quality"_s};
        // The names of built-in profiles cannot be taken by a saved one. The refusal ends with 1,
        // not with the 2 of bad usage, and names the profile.
        for (const QString &taken : {u"AVI (MPEG4-XviD-Best Quality)"_s, u"MP4 (H.264 + AAC)"_s}) {
            const Run refused = runIn(custom + QStringList{u"--save-profile"_s, taken});
            QCOMPARE(refused.exitCode, 1);
            QVERIFY2(refused.err.contains(taken), qPrintable(refused.err));
        }
        const QString folder = dataHome.filePath(u"trellin-media-converter/profiles"_s);
        // A refused save leaves nothing behind, not even the empty folder.
        QVERIFY(!QFileInfo::exists(folder));

        // The slash is there on purpose. Used unchanged as a file name it would lead into a
        // subfolder "My"; the path printed must lie directly in the profiles folder, while the
        // list still shows the name with its slash.
        const Run first = runIn(custom + QStringList{u"--save-profile"_s, u"My/MKV"_s});
        QCOMPARE(first.exitCode, 0);
        const QString path = first.out.trimmed();
        QCOMPARE(QFileInfo(path).absolutePath(), folder);
        // Saving again replaces the file rather than adding a second one.
        const Run again = runIn(custom + QStringList{u"--save-profile"_s, u"My/MKV"_s});
        QCOMPARE(again.out.trimmed(), path);
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);

        const Run list = runIn({u"--list-profiles"_s});
        // The line end in front makes this a match of the whole last line, so the saved profile
        // has to come after the built-in ones and under its exact name.
        QVERIFY(list.out.endsWith(u"\nMy/MKV\n"_s));
        QCOMPARE(runIn({u"--check-profiles"_s}).exitCode, 0);

        const QString input = inputFile(u"saved/clip.avi"_s);
        const QStringList print{u"--print-command"_s, u"-o"_s, outputDir(), input};
        const Run asCustom = runIn(custom + print);
        const Run asSaved = runIn(QStringList{u"--profile"_s, u"My/MKV"_s} + print);
        QCOMPARE(asCustom.exitCode, 0);
        // Saved, the values make a profile file, which keeps every track.
        QString saved = asCustom.out;
        // The input path is quoted as well, so the last blank and quote mark the output path. The
        // expected text turns `-ac 2 "/out/clip.mkv"` into `-ac 2 -audio all -subtitles all
        // "/out/clip.mkv"`; apart from that, both commands must be equal.
        saved.insert(saved.lastIndexOf(u" \""_s), u" -audio all -subtitles all"_s);
        QCOMPARE(asSaved.out, saved);
        QVERIFY(asSaved.out.contains(u"-vcodec libx264"_s));

        // A broken file is skipped with one line naming it, and checked as bad.
        QFile broken(folder + u"/broken.json"_s);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // This parses as JSON, so the check has to look at the keys a profile needs and not just
        // at the syntax.
        broken.write("{\"name\": \"x\"}");
        broken.close();
        const Run check = runIn({u"--check-profiles"_s});
        QCOMPARE(check.exitCode, 1);
        // Comparing the whole text also shows that the good profile beside it gets no line.
        QCOMPARE(check.err, broken.fileName() + u": it has no \"extension\"\n"_s);
        QCOMPARE(runIn({u"--list-profiles"_s}).out, list.out);

        // The choice of tracks is saved with the values.
        QCOMPARE(runIn(custom + QStringList{u"--audio"_s, u"first"_s, u"--subtitles"_s, u"eng"_s,
                                            u"--save-profile"_s, u"My first"_s})
                     .exitCode,
                 0);
        // The closing blank and quote tie the two options to the place right before the output
        // path, where the custom command has none.
        QVERIFY(runIn(QStringList{u"--profile"_s, u"My first"_s} + print)
                    .out.contains(u" -audio first -subtitles eng \""_s));
    }

    // A full disk fails the save and keeps the saved profile as it was.
    void saveProfileOnAFullDiskKeepsTheOldFile() {
        const QString dataHome = m_work.filePath(u"full-data"_s);
        // The small file system stands at the data home itself, so that filling it hits only the
        // profiles. Where it cannot be set up, problem() says why and the test is skipped instead
        // of failing.
        const SmallFileSystem disk(dataHome);
        if (!disk.problem().isEmpty())
            QSKIP(qPrintable(disk.problem()));
        const QStringList custom{u"--profile"_s, u"Custom Format"_s,  u"--extension"_s,
                                 u"mkv"_s,       u"--save-profile"_s, u"Mine"_s};
        const Run first = runWithDataHome(m_program, dataHome, custom);
        QCOMPARE(first.exitCode, 0);
        const QString path = first.out.trimmed();
        // The old content has to be read before the disk fills. The check for the name makes sure
        // that the later comparison is not one of two empty arrays.
        const QByteArray saved = contentsOf(path);
        QVERIFY(saved.contains("\"Mine\""));

        disk.fill();
        // The second save asks for another video codec, so its content would differ from the
        // first. Had the old file been truncated or replaced, comparing the contents would show
        // it.
        const Run full = runWithDataHome(m_program, dataHome,
                                         custom + QStringList{u"--video-codec"_s, u"libx265"_s});
        QCOMPARE(full.exitCode, 1);
        QVERIFY2(full.err.contains(u"cannot write "_s + path + u": No space left on device"_s),
                 qPrintable(full.err));
        QCOMPARE(contentsOf(path), saved);
        // Hidden files are counted too, so a half-written temporary file beside the profile would
        // fail this.
        QCOMPARE(folderContents(QFileInfo(path).path()), QStringList{u"Mine.json"_s});
    }

    // Every profile file that cannot be used gets one line and fails the
    // check; the list stays one name a line.
    void unusableProfileFileFailsTheCheck_data() {
        // "kind" selects how the test builds bad.json, and "reason" is the exact text that must
        // follow the file's path on standard error. A new kind without a branch of its own needs
        // an entry in the table of texts as well.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::addRow("1 GB file") << u"large"_s << u"is larger than 1 MB"_s;
        QTest::addRow("FIFO") << u"fifo"_s << u"is a named pipe (FIFO), not a regular file"_s;
        QTest::addRow("link loop")
            << u"loop"_s << u"cannot be read: Too many levels of symbolic links"_s;
        QTest::addRow("repeated key") << u"repeated"_s << u"the key \"extension\" appears twice"_s;
        QTest::addRow("newline in the name")
            << u"newline"_s << u"the name holds a control character or a line break"_s;
        QTest::addRow("newer format")
            << u"newer"_s << u"its format 2 is newer than the format 1 this program reads"_s;
    }

    void unusableProfileFileFailsTheCheck() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dataHome;
        // Taken before the bad file exists, this is the list that must come out unchanged at the
        // end.
        const Run clean = runWithDataHome(m_program, dataHome.path(), {u"--list-profiles"_s});
        const QString folder = dataHome.filePath(u"trellin-media-converter/profiles"_s);
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + u"/bad.json"_s;
        const QByteArray name = QFile::encodeName(path);
        // Opened only by the branches that write to it. Opening the FIFO for writing would block
        // until someone read from it, and the link must not exist beforehand; closing an unopened
        // QFile does nothing.
        QFile file(path);
        if (kind == u"large"_s) {
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Growing an empty file to 1,073,741,824 bytes writes no data, so on file systems with
            // sparse files it costs hardly any space or time.
            QVERIFY(file.resize(qint64(1) << 30));
        } else if (kind == u"fifo"_s) {
            QCOMPARE(::mkfifo(name.constData(), 0644), 0);
        } else if (kind == u"loop"_s) {
            // A link that points to itself: following it never reaches a file, so opening it fails
            // with the system's "Too many levels of symbolic links".
            QVERIFY(QFile::link(path, path));
        } else {
            // In these raw strings \n stays a backslash and an n, which is a valid JSON escape.
            // The line break therefore appears only in the decoded name, and a check of the file's
            // bytes would not find it.
            const QHash<QString, QByteArray> texts{
                {u"repeated"_s, R"({"name": "Twice", "extension": ".mkv", "extension": ".avi"})"},
                {u"newline"_s, R"({"name": "Two\nLines", "extension": ".mkv"})"},
                {u"newer"_s, R"({"format": 2, "name": "Later", "extension": ".mkv"})"}};
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(texts.value(kind));
        }
        file.close();

        const Run check = runWithDataHome(m_program, dataHome.path(), {u"--check-profiles"_s});
        QCOMPARE(check.exitCode, 1);
        // An exact match: one line, with nothing before or after it.
        QCOMPARE(check.err, path + u": "_s + reason + u'\n');
        const Run list = runWithDataHome(m_program, dataHome.path(), {u"--list-profiles"_s});
        // A bad file fails only the check. Listing still ends with 0 and leaves the file out.
        QCOMPARE(list.exitCode, 0);
        QCOMPARE(list.out, clean.out);
    }

    // A profile whose encoder this FFmpeg lacks stays listed and is marked;
    // one whose encoder has a built-in stand-in is not.
    void verboseListMarksMissingEncoders() {
        // Prints the same two encoder lines whatever it is asked, in the layout of FFmpeg's
        // encoder list: flags, name, description. For the program this FFmpeg therefore has
        // libx264 and aac and nothing else.
        const QString fake = m_work.filePath(u"fake-ffmpeg"_s);
        QVERIFY(writeExecutable(fake, "#!/bin/sh\necho ' V....D libx264 H.264'\n"
                                      "echo ' A....D aac AAC'\n"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"TRELLIN_FFMPEG"_s, fake);
        const ProgramRun done = runProgram(m_program, {u"--list-profiles"_s, u"--verbose"_s},
                                           ProgramOptions().timeout(30000).with(env));
        QCOMPARE(done.exitCode, 0);
        // Searching a list of lines compares whole lines, so a name found without a tab and note
        // behind it proves that the profile is unmarked.
        const QStringList lines = QString::fromLocal8Bit(done.out).split(u'\n');
        QVERIFY(lines.contains(u"WebM (AV1 + Opus)\tneeds libsvtav1"_s));
        QVERIFY(lines.contains(u"MP4 (H.265 + AAC)\tneeds libx265"_s));
        QVERIFY(lines.contains(u"MP4 (H.264 + AAC)"_s));
        QVERIFY(lines.contains(u"AVI (MPEG4-XviD-Best Quality)"_s)); // mpeg4 stands in for xvid
        // Beneath each name, indented, what the profile makes.
        QCOMPARE(lines.size(), 2 * profileDisplayNames().size() + 1);
        // The count above is two lines per profile plus the empty piece after the last line end,
        // so three profiles would give 7. The lookup here returns the line after a name; for an
        // unknown name indexOf gives -1, so it returns the first line, a profile name that cannot
        // equal an indented description.
        const auto described = [&lines](const QString &name) {
            return lines.value(lines.indexOf(name) + 1);
        };
        QCOMPARE(described(u"MP3 Sound (MP3)"_s),
                 u"    MP3 sound (128 kbit/s, 44.1 kHz, stereo): plays on anything that plays "
                 u"sound"_s);
        QCOMPARE(described(u"MP3 Audio (VBR High Quality)"_s),
                 u"    LAME VBR quality 2 (about 190 kbit/s), stereo: plays on anything that plays "
                 u"audio."_s);
    }

    void helpExplainsEverything() {
        const Run r = run(m_program, {u"--help"_s});
        QCOMPARE(r.exitCode, 0);
        // Each text is looked for separately, so a failure names the one that is missing while the
        // wording and layout of the help stay free to change.
        for (const QString &option : {u"--profile"_s,
                                      u"--output-dir"_s,
                                      u"--list-profiles"_s,
                                      u"--print-command"_s,
                                      u"--extension"_s,
                                      u"--video-codec"_s,
                                      u"--video-bitrate"_s,
                                      u"--frame-rate"_s,
                                      u"--resolution"_s,
                                      u"--audio-codec"_s,
                                      u"--audio-bitrate"_s,
                                      u"--sample-rate"_s,
                                      u"--channels"_s,
                                      u"--same-quality"_s,
                                      u"--deinterlace"_s,
                                      u"--audio"_s,
                                      u"--subtitles"_s,
                                      u"--burn-subtitles"_s,
                                      u"AVI (MPEG4-XviD-Best Quality)"_s,
                                      u"Exit status"_s})
            QVERIFY2(r.out.contains(option), qPrintable(option));
    }

    // Profile names are matched exactly: no folding of case, no trimming of blanks, and an empty
    // name is not taken as a wish for the default.
    void unknownProfileIsBadUsage_data() {
        QTest::addColumn<QString>("name");
        QTest::addRow("lower case") << u"custom format"_s;
        QTest::addRow("empty") << QString();
        QTest::addRow("trailing space") << u"Zune WMV "_s;
    }

    void unknownProfileIsBadUsage() {
        QFETCH(QString, name);
        // The input exists, so the name of the profile is the only thing wrong. With the empty
        // name, the expected message has two blanks after the colon.
        const QString input = inputFile(u"in/clip.avi"_s);
        const Run r = run(m_program, {u"--profile"_s, name, u"-o"_s, outputDir(), input});
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.err, u"Error: "_s + name + u" is not defined.\n"_s);
        QVERIFY(r.out.isEmpty());
    }

    void badUsage_data() {
        // No test creates a.avi. Arguments are judged before inputs are looked at; otherwise these
        // rows would end with 1, as for a missing input, and not with 2.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::addRow("no input") << QStringList{} << u"No input file given."_s;
        QTest::addRow("unknown option")
            << QStringList{u"--frobnicate"_s, u"a.avi"_s} << u"frobnicate"_s;
        QTest::addRow("missing value") << QStringList{u"a.avi"_s, u"--profile"_s} << u"profile"_s;
        QTest::addRow("three channels")
            << QStringList{u"-p"_s, u"Custom Format"_s, u"--channels"_s, u"3"_s, u"a.avi"_s}
            << u"--channels"_s;
        QTest::addRow("custom option with a named profile")
            << QStringList{u"-p"_s, u"Zune WMV"_s, u"--video-codec"_s, u"h264"_s, u"a.avi"_s}
            << u"--video-codec applies only to --profile \"Custom Format\""_s;
        QTest::addRow("custom flag with the default profile")
            << QStringList{u"--deinterlace"_s, u"a.avi"_s} << u"--deinterlace"_s;
        // The job splits values at blanks into converter options.
        QTest::addRow("blank in a codec")
            << QStringList{u"-p"_s, u"Custom Format"_s, u"--video-codec"_s, u"mpeg4 -f null"_s,
                           u"a.avi"_s}
            << u"--video-codec takes one word"_s;
        // A tab splits a value just as a space does: "128k\t-y" would reach the converter as the
        // bit rate and a separate option -y.
        QTest::addRow("tab in a rate")
            << QStringList{u"-p"_s, u"Custom Format"_s, u"--audio-bitrate"_s, u"128k\t-y"_s,
                           u"a.avi"_s}
            << u"--audio-bitrate takes one word"_s;
        // Appended to the output "out/a", this extension would lead to
        // "out/a/../../elsewhere.avi", a file beside the output folder instead of inside it.
        QTest::addRow("extension leaving the folder")
            << QStringList{u"-p"_s, u"Custom Format"_s, u"--extension"_s, u"/../../elsewhere.avi"_s,
                           u"a.avi"_s}
            << u"The extension \"/../../elsewhere.avi\" cannot be used"_s;
        // Signs, fractions and the empty string are refused along with plain text. Zero is missing
        // from the list because it is a valid value, which jobsZeroConverts covers.
        for (const QString &jobs : {u"-1"_s, u"x"_s, u""_s, u"1.5"_s, u"+2"_s})
            QTest::addRow("--jobs %s", qPrintable(jobs))
                << QStringList{u"--jobs"_s, jobs, u"a.avi"_s} << u"--jobs takes a number"_s;
        QTest::addRow("sound by a language's name")
            << QStringList{u"--audio"_s, u"german"_s, u"a.avi"_s}
            << u"--audio takes all, first, or language codes as FFmpeg tags the tracks (eng, or "
               u"eng,deu), not \"german\"."_s;
        // "none" is accepted for subtitles but not for sound, so the two options cannot share one
        // check of their values.
        QTest::addRow("no sound at all")
            << QStringList{u"--audio"_s, u"none"_s, u"a.avi"_s} << u"--audio takes all, first"_s;
        QTest::addRow("subtitles, a list with a gap")
            << QStringList{u"--subtitles"_s, u"eng,,deu"_s, u"a.avi"_s}
            << u"--subtitles takes all, none"_s;
        QTest::addRow("two subtitle tracks drawn")
            << QStringList{u"--burn-subtitles"_s, u"eng,deu"_s, u"a.avi"_s}
            << u"--burn-subtitles takes one language code"_s;
        QTest::addRow("subtitle track 0") << QStringList{u"--burn-subtitles"_s, u"0"_s, u"a.avi"_s}
                                          << u"counted from 1, not \"0\""_s;
        // This row needs no input, as saving a profile converts nothing. The choice of drawn
        // subtitles belongs to a single conversion and is refused rather than silently dropped
        // from the saved file.
        QTest::addRow("drawn subtitles saved in a profile")
            << QStringList{u"-p"_s,
                           u"Custom Format"_s,
                           u"--extension"_s,
                           u"mkv"_s,
                           u"--burn-subtitles"_s,
                           u"1"_s,
                           u"--save-profile"_s,
                           u"Mine"_s}
            << u"--burn-subtitles is chosen for each conversion"_s;
        QTest::addRow("extension of dots")
            << QStringList{u"-p"_s, u"Custom Format"_s, u"--extension"_s, u".."_s, u"a.avi"_s}
            << u"The extension \"..\" cannot be used"_s;
        // U+2029 separates paragraphs without being a control character, so testing for those
        // alone would let it through. Percent encoding keeps the row names printable: the first
        // becomes "Two%0ALines", the second "Bell%07".
        for (const QString &name : {u"Two\nLines"_s, u"Bell\a"_s, u"Next\u2029Paragraph"_s})
            QTest::addRow("profile name %s", name.toUtf8().toPercentEncoding().constData())
                << QStringList{u"-p"_s,  u"Custom Format"_s,  u"--extension"_s,
                               u"mkv"_s, u"--save-profile"_s, name}
                << u"--save-profile: the name holds a control character"_s;
    }

    void badUsage() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run r = run(m_program, arguments);
        // Status 2 sets bad usage apart from a failed conversion, which gives 1. The message goes
        // to standard error with a pointer to the help, and a script reading standard output gets
        // nothing.
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.err.contains(u"--help"_s));
        QVERIFY(r.out.isEmpty());
    }

    void printsTheCommandOfANamedProfile() {
        // This file is never created, as printing a command does not need the input. The blank in
        // its name shows that both paths are quoted.
        const QString input = m_work.filePath(u"in/my clip.mov"_s);
        const Run r = run(m_program, {u"--print-command"_s, u"-p"_s, u"Zune MPEG-4 AVC"_s,
                                      u"--output-dir"_s, outputDir(), input});
        QCOMPARE(r.exitCode, 0);
        // Compared as a whole, so the order of the options and the spacing between them are fixed
        // too.
        QCOMPARE(
            r.out,
            binDir() + u"/avformat.dll -i \""_s + input +
                u"\" -y -b 1500k -r 29.97 -s 320x240 -vcodec h264 -bufsize 128 -g 250 -qscale 25 "
                u"-maxrate 1500k -acodec aac -ab 64k -ar 48000 -ac 2 \""_s +
                outputDir() + u"/my clip.avi\"\n"_s);
        QVERIFY(!QFileInfo::exists(outputDir() + u"/my clip.avi"_s));
    }

    // The built-in profiles' command lines stay as they are; a choice of
    // tracks follows the settings, for any profile.
    void printsTheChosenTracks() {
        const QString input = m_work.filePath(u"in/film.mkv"_s);
        const Run r =
            run(m_program, {u"--print-command"_s, u"-p"_s, u"Zune WMV"_s, u"--audio"_s,
                            u"eng,deu"_s, u"--subtitles"_s, u"none"_s, u"--burn-subtitles"_s,
                            u"2"_s, u"--output-dir"_s, outputDir(), input});
        QCOMPARE(r.exitCode, 0);
        // The converter's spelling differs from the program's: --burn-subtitles 2 becomes
        // -burnsubtitles 2. The track options stand after the profile's settings and before the
        // output path.
        QCOMPARE(r.out,
                 binDir() + u"/avformat.dll -i \""_s + input +
                     u"\" -y -b 1500k -r 29.97 -s 320x240 -vcodec wmv2 -acodec mp3 -ab 128k "
                     u"-ar 48000 -ac 2 -audio eng,deu -subtitles none -burnsubtitles 2 \""_s +
                     outputDir() + u"/film.wmv\"\n"_s);
    }

    void printsTheCommandOfEachInput() {
        const QString first = m_work.filePath(u"in/a.wmv"_s);
        const QString second = m_work.filePath(u"in/b.flv"_s);
        // The output folder is given with a slash at its end, which must not be doubled: the
        // expected path is "out/a.mp3", not "out//a.mp3". The commands come one to a line in the
        // order of the inputs.
        const Run r = run(m_program, {u"--print-command"_s, u"-p"_s, u"iPOD Mini (MP3)"_s, u"-o"_s,
                                      outputDir() + u"/"_s, first, second});
        QCOMPARE(r.exitCode, 0);
        const QString converter = binDir() + u"/avformat.dll"_s;
        QCOMPARE(r.out.split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{converter + u" -i \""_s + first + u"\" -y -acodec mp3 \""_s +
                                  outputDir() + u"/a.mp3\""_s,
                              converter + u" -i \""_s + second + u"\" -y -acodec mp3 \""_s +
                                  outputDir() + u"/b.mp3\""_s}));
    }

    void customFormatOptions_data() {
        // "expected" holds the part of the command after the quoted input. Its %1 is replaced by
        // the output folder in the test, where the start of the command is added as well.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("expected");
        QTest::addRow("first-start values")
            << QStringList{}
            << u"-y -b 360 -r 29.97 -s 320x240 -vcodec mpeg4 -acodec mp2 -ab 128 -ar 44100 -ac 2 \"%1/clip.avi\""_s;
        // The order of the printed command does not follow the order of the arguments:
        // --same-quality comes before --deinterlace here, yet -deinterlace is printed before
        // -sameq.
        QTest::addRow("every option") << QStringList{u"--extension"_s,     u"mp4"_s,
                                                     u"--video-codec"_s,   u"h264"_s,
                                                     u"--video-bitrate"_s, u"768k"_s,
                                                     u"--frame-rate"_s,    u"25"_s,
                                                     u"--resolution"_s,    u"640x480"_s,
                                                     u"--audio-codec"_s,   u"aac"_s,
                                                     u"--audio-bitrate"_s, u"96k"_s,
                                                     u"--sample-rate"_s,   u"48000"_s,
                                                     u"--channels"_s,      u"1"_s,
                                                     u"--same-quality"_s,  u"--deinterlace"_s}
                                      << u"-y -b 768k -r 25 -s 640x480 -vcodec h264 -deinterlace "
                                         u"-sameq -acodec aac -ab 96k -ar 48000 "
                                         u"-ac 1 \"%1/clip.mp4\""_s;
        // An empty value is different from an option not given: it removes the setting instead of
        // keeping its default. So -b, -vcodec and -acodec vanish while the untouched -ab 128
        // stays. The extension may carry its dot; ".mkv" does not become "..mkv".
        QTest::addRow("empty values leave settings out")
            << QStringList{u"--extension"_s,     u".mkv"_s, u"--video-codec"_s, QString(),
                           u"--video-bitrate"_s, QString(), u"--audio-codec"_s, QString()}
            << u"-y -r 29.97 -s 320x240 -ab 128 -ar 44100 -ac 2 \"%1/clip.mkv\""_s;
    }

    void customFormatOptions() {
        QFETCH(QStringList, options);
        QFETCH(QString, expected);
        const QString input = m_work.filePath(u"in/clip.mov"_s);
        const Run r = run(m_program, QStringList{u"--print-command"_s, u"-p"_s, u"Custom Format"_s,
                                                 u"-o"_s, outputDir()} +
                                         options + QStringList{input});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, binDir() + u"/avformat.dll -i \""_s + input + u"\" "_s +
                            expected.arg(outputDir()) + u'\n');
    }

    void convertsAndReportsProgressInPlainLines() {
        const QString program = programWithConverter(progressingConverter);
        const QString input = inputFile(u"in/holiday.wmv"_s);
        const Run r = run(program, {u"-p"_s, u"Zune WMV"_s, u"-o"_s, outputDir(), input});
        QCOMPARE(r.exitCode, 0);
        // Standard output carries nothing but the path of the finished file; progress goes to
        // standard error.
        QCOMPARE(r.out, outputDir() + u"/holiday.wmv\n"_s);
        QVERIFY(QFileInfo::exists(outputDir() + u"/holiday.wmv"_s));

        // One plain line for each tenth reached, in order, and no line
        // redrawn in place; none of the converter's lines for programs.
        QVERIFY2(!r.err.contains(u'\r'), qPrintable(r.err));
        QVERIFY2(!r.err.contains(u"#trellin"_s), qPrintable(r.err));
        const QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
        QStringList percentages;
        // At least two digits are needed, so a line for 0% would not be collected. The word
        // boundary makes the match start at the beginning of the number.
        static const QRegularExpression percent(u"\\b(\\d{2,3})%"_s);
        for (const QString &line : lines) {
            const QRegularExpressionMatch m = percent.match(line);
            if (m.hasMatch())
                percentages.append(m.captured(1));
        }
        // The script reports 1, 3, 5, 7, 9 and 10 of 10 seconds, that is 10, 30, 50, 70, 90 and
        // 100 percent. A jump over a tenth still gives that tenth its line: going from 1 to 3
        // seconds prints 20 and then 30.
        QCOMPARE(percentages, (QStringList{u"10"_s, u"20"_s, u"30"_s, u"40"_s, u"50"_s, u"60"_s,
                                           u"70"_s, u"80"_s, u"90"_s, u"100"_s}));
        QVERIFY2(lines.first().contains(u"holiday.wmv"_s), qPrintable(lines.first()));
    }

    // Once FFmpeg has answered what it can do (for the batch's first file),
    // a conversion starts FFmpeg once: the input is read, and the output
    // checked, without it.
    void conversionStartsFfmpegOnce_data() {
        // The row names become part of file and folder names in the test, so they must stay free
        // of slashes and be unique.
        QTest::addColumn<QString>("profile");
        QTest::newRow("MP3") << u"MP3 Sound (MP3)"_s;
        QTest::newRow("MP4") << u"MP4 (H.264 + AAC)"_s;
        QTest::newRow("3GP") << u"3GP (for Mobile)"_s;
        QTest::newRow("MPEG") << u"MPEG (Best Quality)"_s;
        QTest::newRow("XviD") << u"AVI (MPEG4-XviD-Best Quality)"_s;
        QTest::newRow("remux") << u"MKV (Copy Video and Audio)"_s;
    }

    void conversionStartsFfmpegOnce() {
        QFETCH(QString, profile);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // One record per row: the script appends, so a shared file would add up the starts of all
        // profiles.
        const QString starts = m_work.filePath(u"starts-%1.txt"_s.arg(tag));
        const QString counting = m_work.filePath(u"counting-ffmpeg"_s);
        // The script adds its arguments to the record as one line and then turns into the real
        // FFmpeg with exec, so results and exit status are FFmpeg's own. TRELLIN_FFMPEG makes the
        // program use it, and STARTS tells it where to write.
        QVERIFY(writeExecutable(counting, "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"$STARTS\"\n"
                                          "exec ffmpeg \"$@\"\n"));
        const QStringList inputs = clips(u"starts"_s, {u"first.avi"_s, u"second.avi"_s});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"TRELLIN_FFMPEG"_s, counting);
        env.insert(u"STARTS"_s, starts);
        const QString out = m_work.filePath(u"starts-out/"_s + tag);
        const ProgramRun done =
            runProgram(m_program, QStringList{u"-p"_s, profile, u"-o"_s, out} + inputs,
                       ProgramOptions().timeout(60000).with(env));
        QVERIFY2(done.succeeded(), done.err.constData());
        // FFmpeg's questions about itself open no input.
        const QList<QByteArray> lines = contentsOf(starts).split('\n');
        const QList<QByteArray> reads = {"-i " + QFile::encodeName(inputs.at(0)),
                                         "-i " + QFile::encodeName(inputs.at(1))};
        QStringList opening;
        for (const QByteArray &line : lines) {
            // Lines without an input are FFmpeg's answers about itself and do not count. Two files
            // must leave exactly two lines with -i; a separate look at an input or output through
            // FFmpeg would add a third.
            if (line.contains("-i "))
                opening << QString::fromLocal8Bit(line);
        }
        QCOMPARE(opening.size(), 2);
        QVERIFY2(opening.at(0).contains(QString::fromLocal8Bit(reads.at(0))),
                 qPrintable(opening.at(0)));
        QVERIFY2(opening.at(1).contains(QString::fromLocal8Bit(reads.at(1))),
                 qPrintable(opening.at(1)));
    }

    // A newline is a valid character of a file name, so only a NUL can end
    // a path safely.
    void print0EndsPathsWithNul() {
        const QString program = programWithConverter(progressingConverter);
        const QString first = inputFile(u"in/two\nlines.wmv"_s);
        const QString second = inputFile(u"in/plain.wmv"_s);
        const Run r = run(
            program, {u"--print0"_s, u"-p"_s, u"Zune WMV"_s, u"-o"_s, outputDir(), first, second});
        QCOMPARE(r.exitCode, 0);
        // Every path is ended by a NUL, the last one included, and no line end is added, which is
        // the form that tools such as xargs -0 read.
        QCOMPARE(r.out, outputDir() + u"/two\nlines.wmv"_s + QChar(0) + outputDir() +
                            u"/plain.wmv"_s + QChar(0));
    }

    void unusableOutputFolderGivesTheReason() {
        // A regular file in the place of a parent folder makes creating the folder fail with "Not
        // a directory" for every user, root included, which missing permissions would not.
        const QString blocker = inputFile(u"blocker"_s);
        const Run r = run(m_program, {u"-o"_s, blocker + u"/out"_s, inputFile(u"in/c.avi"_s)});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(u"Cannot create the output folder "_s + blocker +
                                u"/out/: Not a directory"_s),
                 qPrintable(r.err));
    }

    void failedConversionGivesTheReason() {
        const QString program = programWithConverter(failingConverter);
        const QString input = inputFile(u"in/broken.avi"_s);
        const Run r =
            run(program, {u"-p"_s, u"FLV (Flash Live Video)"_s, u"-o"_s, outputDir(), input});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.isEmpty());
        // The script's last line is one for programs, so the reason has to be the last line before
        // it that is meant for people. It is reported with the path of the input in front.
        QVERIFY2(r.err.contains(u"Error: "_s + input +
                                u": Conversion failed: Unknown encoder 'nothing'"_s),
                 qPrintable(r.err));
        QVERIFY2(!r.err.contains(u"#trellin"_s), qPrintable(r.err));
    }

    void missingConverterIsReported() {
        // Without a script the copied program stands alone in its folder, so it finds no
        // avformat.dll beside it even if the build folder has one.
        const QString program = programWithConverter(QByteArray());
        const QString input = inputFile(u"in/clip.avi"_s);
        const Run r = run(program, {u"-o"_s, outputDir(), input});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(u"Unable to locate avformat.dll"_s), qPrintable(r.err));
    }

    // Every input is tried; the result tells whether all of them converted.
    void oneBadInputFailsTheRunButNotTheOthers() {
        const QString program = programWithConverter(progressingConverter);
        const QString good = inputFile(u"in/good.mov"_s);
        const QString missing = m_work.filePath(u"in/missing.mov"_s);
        const QString folder = m_work.filePath(u"in"_s);
        // The good file stands between the two bad ones, so the run has to go on after the first
        // failure and still report the second. The folder "in" exists because inputFile made it
        // for the good file.
        const Run r = run(
            program, {u"-p"_s, u"MP3 Sound (MP3)"_s, u"-o"_s, outputDir(), missing, good, folder});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, outputDir() + u"/good.mp3\n"_s);
        QVERIFY2(r.err.contains(u"Error: "_s + missing + u": No such file"_s), qPrintable(r.err));
        QVERIFY2(r.err.contains(u"Error: "_s + folder + u": Is a folder"_s), qPrintable(r.err));
    }

    // An input that is no file would block its conversion, and with one job
    // every file after it; it is refused at once and the others convert.
    void specialInputIsRefusedAndTheOthersConvert_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::addRow("FIFO") << u"fifo"_s << u"Is a named pipe (FIFO), not a file"_s;
        QTest::addRow("device") << u"device"_s << u"Is a device, not a file"_s;
        QTest::addRow("socket") << u"socket"_s << u"Is a socket, not a file"_s;
    }

    void specialInputIsRefusedAndTheOthersConvert() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString program = programWithConverter(progressingConverter);
        // A folder per row keeps the path short enough for a socket address, which makeSocketFile
        // refuses otherwise, and lets the row create its special file without meeting an older
        // one.
        QTemporaryDir inputs;
        QString special = inputs.filePath(kind + u".avi"_s);
        if (kind == u"fifo"_s)
            QCOMPARE(::mkfifo(QFile::encodeName(special).constData(), 0644), 0);
        else if (kind == u"device"_s)
            special = u"/dev/zero"_s;
        else
            QVERIFY(makeSocketFile(special));
        const QString good = inputFile(u"special/after.mov"_s);
        const QString output = m_work.filePath(u"special-out"_s);
        // With one job and the special file first, a program that tried to read it would never
        // reach the good one: nobody writes to the FIFO, and /dev/zero has no end. The run would
        // then hit the timeout.
        const Run r = run(program, {u"--jobs"_s, u"1"_s, u"-p"_s, u"MP3 Sound (MP3)"_s, u"-o"_s,
                                    output, special, good});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, output + u"/after.mp3\n"_s);
        QVERIFY2(r.err.contains(u"Error: "_s + special + u": "_s + reason), qPrintable(r.err));
    }

    // Inputs that would overwrite each other's output, or another input,
    // stop the whole run before anything is converted.
    void collidingOutputsConvertNothing_data() {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("outputFolder");
        QTest::addColumn<QString>("line");
        const QString song = m_work.filePath(u"in/song.mov"_s);
        const QString music = m_work.filePath(u"music/song.mp3"_s);
        const QString other = m_work.filePath(u"other/song.avi"_s);
        // Converted to MP3 into the folder "music", in/song.mov becomes music/song.mp3, which is
        // itself the second input.
        QTest::addRow("output is another input")
            << QStringList{song, music} << m_work.filePath(u"music"_s)
            << u"Error: The output file of "_s + song + u" would replace the input "_s + music;
        // Only the base name goes into the output, so song.mov and song.avi from two folders both
        // become fresh/song.mp3. The file clip.avi between them collides with nothing and must
        // still not be converted.
        QTest::addRow("two inputs, one output")
            << QStringList{song, m_work.filePath(u"in/clip.avi"_s), other}
            << m_work.filePath(u"fresh"_s)
            << u"Error: "_s + song + u" and "_s + other + u" would both be converted to "_s +
                   m_work.filePath(u"fresh/song.mp3"_s);
    }

    void collidingOutputsConvertNothing() {
        QFETCH(QStringList, inputs);
        QFETCH(QString, outputFolder);
        QFETCH(QString, line);
        // The rows hold absolute paths, as the program gets them, while inputFile wants them
        // relative to the work folder.
        for (const QString &input : inputs)
            inputFile(QDir(m_work.path()).relativeFilePath(input));
        const QString program = programWithConverter(progressingConverter);
        const Run r = run(program, QStringList{u"-p"_s, u"MP3 Sound (MP3)"_s, u"--jobs"_s, u"2"_s,
                                               u"-o"_s, outputFolder} +
                                       inputs);
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(line), qPrintable(r.err));
        QVERIFY2(r.err.endsWith(u"Error: Nothing was converted.\n"_s), qPrintable(r.err));
        // Each input must still hold what inputFile wrote; a conversion by the script would have
        // put "converted" into the file it replaced.
        for (const QString &input : inputs) {
            QFile file(input);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("input"));
        }
        // The collision is found before the output folder is made. The first row uses another
        // folder, so there the check is met anyway.
        QVERIFY(!QFileInfo::exists(m_work.filePath(u"fresh"_s)));
    }

    void ownInputIsRefused() {
        const QString program = programWithConverter(progressingConverter);
        const QString input = inputFile(u"same/clip.avi"_s);
        // Without -p the default profile makes an .avi file, so writing into the input's own
        // folder gives exactly the input's path.
        const Run r = run(program, {u"-o"_s, m_work.filePath(u"same"_s), input});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(u"The output file would replace the input file"_s),
                 qPrintable(r.err));
        QFile file(input);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("input"));
    }

    // An interrupted run stops its converter instead of leaving it behind.
    void interruptStopsTheConverter() {
        const QString program = programWithConverter(slowConverter);
        const QString pidFile = QFileInfo(program).path() + u"/converter.pid"_s;
        const QString input = inputFile(u"in/long.avi"_s);
        QProcess process;
        process.start(program, {u"-o"_s, outputDir(), input, inputFile(u"in/later.avi"_s)});
        // Waiting for the file to exist would not be enough: the shell creates it before echo
        // writes the number, and an early read could find it empty.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, 10000);
        QFile file(pidFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const qint64 converterPid = file.readAll().trimmed().toLongLong();
        QVERIFY(converterPid > 0);

        ::kill(pid_t(process.processId()), SIGINT);
        QVERIFY(process.waitForFinished(10000));
        // The shell convention for a program ended by a signal: SIGINT is 2, so the status is 130.
        QCOMPARE(process.exitCode(), 128 + SIGINT);
        QVERIFY(QString::fromLocal8Bit(process.readAllStandardError())
                    .contains(u"Conversion cancelled"_s));
        // Signal 0 is not delivered; kill only tells whether the process exists. The check is
        // repeated because an ended process still counts as existing until its parent has
        // collected it.
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(converterPid), 0) != 0, 5000);
    }

    // Two at once: never more than two converters run, and each path is
    // printed when its file is done, so the short clips that go through the
    // second slot come out before the long one in the first.
    void jobsRunConversionsSideBySide() {
        // The long clip comes first and holds one slot for about eight seconds. The three short
        // ones take about a second each in the other slot, so they are done well before it.
        const QStringList inputs =
            clips(u"side"_s, {u"long.avi"_s, u"one.avi"_s, u"two.avi"_s, u"three.avi"_s});
        const QString out = m_work.filePath(u"side-out"_s);
        QProcess process;
        process.setProcessEnvironment(m_realtime);
        process.start(
            m_program,
            QStringList{u"--jobs"_s, u"2"_s, u"-p"_s, u"MP3 Sound (MP3)"_s, u"-o"_s, out} + inputs);
        QVERIFY(process.waitForStarted());
        // Only the program's own children count: between fork and exec, the
        // child a converter starts for FFmpeg still bears the converter's name.
        const int pid = int(process.processId());
        int most = 0;
        // The wait doubles as the sampling interval: the loop looks at the processes about every
        // 50 milliseconds until the program ends.
        while (!process.waitForFinished(50)) {
            QList<ProcessInfo> children = descendants(pid);
            children.removeIf([pid](const ProcessInfo &info) { return info.parent != pid; });
            most = std::max(most, countNamed(children, "avformat.dll"));
        }
        QCOMPARE(process.exitCode(), 0);
        // Equality tests both sides: two converters did run together, and no sample saw a third.
        QCOMPARE(most, 2);
        const QStringList printed =
            QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n');
        // The empty string at the end is what split leaves after the last line end. It is also why
        // only the first four entries are probed below.
        QCOMPARE(printed, (QStringList{out + u"/one.mp3"_s, out + u"/two.mp3"_s,
                                       out + u"/three.mp3"_s, out + u"/long.mp3"_s, QString()}));
        for (const QString &path : printed.first(4)) {
            const QJsonObject probed = probeMedia(path);
            QCOMPARE(firstStream(probed, u"audio"_s).value(u"codec_name"_s).toString(), u"mp3"_s);
        }
        // Plain lines name the file they are about and its place.
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(err.contains(u"[1/4] Converting long.avi\n"_s), qPrintable(err));
        QVERIFY2(err.contains(u"[4/4] three.avi: 100%\n"_s), qPrintable(err));
    }

    // A file that FFmpeg cannot read fails with its reason; the others around
    // it are converted, and it leaves no file behind.
    void badFileAmongParallelJobs() {
        QStringList inputs = clips(u"mixed"_s, {u"a.avi"_s, u"b.avi"_s, u"c.avi"_s});
        const QString broken = inputFile(u"mixed/broken.avi"_s);
        // The broken file becomes the second of four, so with two jobs it starts alongside a.avi
        // while b.avi and c.avi still wait for a slot.
        inputs.insert(1, broken);
        const QString out = m_work.filePath(u"mixed-out"_s);
        const ProgramRun r = runProgram(
            m_program,
            QStringList{u"--jobs"_s, u"2"_s, u"-p"_s, u"MP3 Sound (MP3)"_s, u"-o"_s, out} + inputs,
            ProgramOptions().timeout(60000));
        QCOMPARE(r.exitCode, 1);
        QStringList printed = QString::fromLocal8Bit(r.out).split(u'\n', Qt::SkipEmptyParts);
        // With two jobs the order of finishing is not fixed here, so the paths are sorted before
        // they are compared.
        printed.sort();
        QCOMPARE(printed, (QStringList{out + u"/a.mp3"_s, out + u"/b.mp3"_s, out + u"/c.mp3"_s}));
        const QString err = QString::fromLocal8Bit(r.err);
        QVERIFY2(err.contains(u"Error: "_s + broken + u": Conversion failed: "_s), qPrintable(err));
        // Hidden files are included, so a partial output of the broken file would show up here.
        QCOMPARE(folderContents(out), (QStringList{u"a.mp3"_s, u"b.mp3"_s, u"c.mp3"_s}));
    }

    // 0 asks for one conversion per processor.
    void jobsZeroConverts() {
        const QString program = programWithConverter(progressingConverter);
        const QStringList inputs{inputFile(u"zero/a.wmv"_s), inputFile(u"zero/b.wmv"_s)};
        const QString out = m_work.filePath(u"zero-out"_s);
        const Run r =
            run(program,
                QStringList{u"--jobs"_s, u"0"_s, u"-p"_s, u"Zune WMV"_s, u"-o"_s, out} + inputs);
        // How many run at once depends on the machine, so only the status and the resulting files
        // are checked, not the order of the printed paths.
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(folderContents(out), (QStringList{u"a.wmv"_s, u"b.wmv"_s}));
    }

    // A termination signal stops both running conversions: no converter, no
    // FFmpeg and no partial file is left, and the next input never starts.
    void signalStopsEveryConversion_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::addRow("SIGTERM") << SIGTERM;
        QTest::addRow("SIGINT") << SIGINT;
        QTest::addRow("SIGHUP") << SIGHUP;
    }

    void signalStopsEveryConversion() {
        QFETCH(int, signalNumber);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // Two clips fill both slots and the third waits. The row's name is the folder's name, so
        // each signal starts with fresh inputs and an empty output folder.
        const QStringList inputs = clips(tag, {u"long1.avi"_s, u"long2.avi"_s, u"long3.avi"_s});
        const QString out = m_work.filePath(tag + u"-out"_s);
        QProcess process;
        process.setProcessEnvironment(m_realtime);
        process.start(
            m_program,
            QStringList{u"--jobs"_s, u"2"_s, u"-p"_s, u"MP3 Sound (MP3)"_s, u"-o"_s, out} + inputs);
        QVERIFY(process.waitForStarted());
        const int pid = int(process.processId());
        // Both partial outputs are there, made after FFmpeg's questions and
        // just before each converter starts its FFmpeg. That FFmpeg runs for
        // seconds, with the output check's readers, FFmpeg too, beside it.
        QTRY_COMPARE_WITH_TIMEOUT(folderContents(out).size(), 2, 20000);
        // The signal must arrive while both conversions are under way. The two partial outputs
        // prove that both converters have started, and at least two FFmpeg processes prove that
        // the encoding has begun.
        QTRY_VERIFY_WITH_TIMEOUT(countNamed(descendants(pid), "ffmpeg") >= 2, 10000);

        ::kill(pid_t(pid), signalNumber);
        QVERIFY(process.waitForFinished(10000));
        // The program has to catch the signal, clean up and exit by itself. Dying from the signal
        // would show as CrashExit, with no chance to remove the partial files.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // SIGHUP gives 129, SIGINT 130 and SIGTERM 143.
        QCOMPARE(process.exitCode(), 128 + signalNumber);
        // The output folder's path is unique to this row, so looking for it finds leftovers of
        // this run without mistaking an unrelated FFmpeg on the machine for one.
        QVERIFY(processesMentioning(QFile::encodeName(out)).isEmpty());
        QCOMPARE(folderContents(out), QStringList());
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        // One notice for each of the two running files. The third never started, so it gets
        // neither a notice nor any mention.
        QCOMPARE(err.count(u"Conversion cancelled"_s), 2);
        QVERIFY2(!err.contains(u"long3.avi"_s), qPrintable(err));
        QVERIFY(process.readAllStandardOutput().isEmpty());
    }

    // On a terminal the status holds a line for each running file and one
    // for the whole batch, redrawn in place.
    void terminalStatusShowsEveryRunningFile() {
        // script runs a command on a pseudo-terminal, which makes the program choose its redrawn
        // status over the plain lines it writes to a pipe.
        const QString script = QStandardPaths::findExecutable(u"script"_s);
        if (script.isEmpty())
            QSKIP("script (util-linux) is needed for a terminal");
        const QString program = programWithConverter(progressingConverter);
        const QStringList inputs{inputFile(u"tty/one.wmv"_s), inputFile(u"tty/two.wmv"_s),
                                 inputFile(u"tty/three.wmv"_s)};
        // script hands this text to a shell, so the blank in the profile's name needs quotes.
        QString command =
            program + u" --jobs 2 -p 'Zune WMV' -o "_s + m_work.filePath(u"tty-out"_s);
        for (const QString &input : inputs)
            command += u" "_s + input;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A test may run where TERM is unset or names a terminal without cursor movement, so it is
        // fixed here.
        env.insert(u"TERM"_s, u"xterm"_s);
        // The options keep script quiet, pass on the exit status of the command, flush after each
        // write and name the command to run. Its own record goes to /dev/null; what the terminal
        // shows arrives on standard output.
        const ProgramRun r = runProgram(script, {u"-qefc"_s, command, u"/dev/null"_s},
                                        ProgramOptions().timeout(30000).with(env));
        QCOMPARE(r.exitCode, 0);
        const QString shown = QString::fromLocal8Bit(r.out);
        // The rest of the first line may be anything but a line end, so the two files must stand
        // on neighbouring lines of one status and not merely appear at different times.
        static const QRegularExpression bothRunning(
            u"\\[1/3\\] Converting one\\.wmv[^\\n]*\\n\\[2/3\\] Converting two\\.wmv"_s);
        QVERIFY2(shown.contains(bothRunning), qPrintable(shown));
        QVERIFY2(shown.contains(u"All files: "_s), qPrintable(shown));
        // ESC[A moves the cursor up a line and ESC[K clears to the end of the line: this pair is
        // how a status of several lines is taken back before it is drawn again.
        QVERIFY2(shown.contains(u"\033[A\033[K"_s), qPrintable(shown));
        QVERIFY2(!shown.contains(u"#trellin"_s), qPrintable(shown));
        // Each output path, on the same terminal, stands on a line of its own.
        for (const QString &name : {u"one.wmv"_s, u"two.wmv"_s, u"three.wmv"_s}) {
            // A path counts as on its own line at the very start, after a line end, or right after
            // a cleared line. The terminal turns a line end into a carriage return and a line
            // feed, hence the optional \r. Escaping keeps the dots in the path literal.
            const QRegularExpression ownLine(
                u"(^|\\n|\\x1b\\[K)"_s +
                QRegularExpression::escape(m_work.filePath(u"tty-out/"_s + name)) + u"\\r?\\n"_s);
            QVERIFY2(shown.contains(ownLine), qPrintable(shown));
        }
    }

    // A notice of the converter takes the status off the terminal, stands
    // on a line of its own naming its file, and the status comes back below.
    void terminalNoticeLeavesTheStatusWhole() {
        const QString script = QStandardPaths::findExecutable(u"script"_s);
        if (script.isEmpty())
            QSKIP("script (util-linux) is needed for a terminal");
        // The script waits a moment after its first position before it writes the notice to
        // standard error, so the status is already on the terminal and has to make room.
        const QString program = programWithConverter(noticingConverter);
        const QString input = inputFile(u"tty/clip.mkv"_s);
        const QString command =
            program + u" -p 'Zune WMV' -o "_s + m_work.filePath(u"tty-notice"_s) + u" "_s + input;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"TERM"_s, u"xterm"_s);
        const ProgramRun r = runProgram(script, {u"-qefc"_s, command, u"/dev/null"_s},
                                        ProgramOptions().timeout(30000).with(env));
        QCOMPARE(r.exitCode, 0);
        const QString shown = QString::fromLocal8Bit(r.out);
        // Read in order: the status, a return to the start of the line and its clearing, the
        // notice, a line end, and the status again. The script's "avformat.dll: " prefix is
        // replaced by the input's path, and with a single input the status carries no [1/1]
        // counter.
        const QRegularExpression noticeThenStatus(
            u"Converting clip\\.mkv[^\\n]*\\r\\x1b\\[K"_s +
            QRegularExpression::escape(input +
                                       u": This FFmpeg has no libx264 encoder for h264 video; "
                                       "using mpeg4 instead"_s) +
            u"\\r?\\nConverting clip\\.mkv"_s);
        QVERIFY2(shown.contains(noticeThenStatus), qPrintable(shown));
    }
};

// Builds a main without a GUI, so the test needs no display. The class with Q_OBJECT is declared
// in a source file, so its generated moc code has to be included after it, in this same file.
QTEST_GUILESS_MAIN(TrellinConvertTest)
#include "tst_trellin_convert.moc"
