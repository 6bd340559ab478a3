// Someone who can write into a library's output tree, or name its report,
// plants links and special files there: a folder replaced by a link to
// another folder, between two runs or while one goes on, a link where a
// copy is to go, a report that is a named pipe, a link, an input or an
// output, or that ends inside a line. Nothing outside the tree is written,
// and the run says in plain words what it refused. The real trellin-convert,
// converter and FFmpeg on one-second sounds.

#include "FfmpegWrapper.h"
#include "FilesBelow.h"
#include "ProgramRun.h"
#include "StrictWarnings.h"
#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/types.h>

using namespace Qt::StringLiterals;

namespace {

const QString mp3 = u"MP3 Sound (MP3)"_s;
const QByteArray precious = "someone else's file";

QString binDir() {
    return qEnvironmentVariable("TRELLIN_BIN_DIR");
}

bool writeFile(const QString &path, const QByteArray &content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(content) == content.size();
}

QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The shell's word for a path.
QByteArray quoted(const QString &path) {
    return '\'' + QFile::encodeName(path).replace('\'', "'\\''") + '\'';
}

// The files of an output tree that are finished outputs, not the hidden
// temporary files of a run.
QStringList outputsBelow(const QString &folder) {
    QStringList files = filesBelow(folder);
    files.removeIf([](const QString &file) { return QFileInfo(file).fileName().startsWith(u'.'); });
    return files;
}

} // namespace

class OutputTreeLinksTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;
    QString m_clip; // one second of sound
    int m_cases = 0;

    QString path(const QString &relative) const { return m_work.filePath(relative); }

    // A folder of its own for each case.
    QString newCase() { return u"case%1"_s.arg(++m_cases); }

    // Copies of the clip at the given places below `root`.
    void addSongs(const QString &root, const QStringList &names) {
        for (const QString &name : names) {
            const QString target = path(root + u'/' + name);
            QDir().mkpath(QFileInfo(target).path());
            QVERIFY(QFile::copy(m_clip, target));
        }
    }

    // A folder of someone else's, with files of the names a run writes.
    void makeVictim(const QString &folder, const QStringList &names) {
        for (const QString &name : names)
            QVERIFY(writeFile(path(folder + u'/' + name), precious));
    }

    void verifyUntouched(const QString &folder, const QStringList &names) {
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(filesBelow(path(folder)), sorted);
        for (const QString &name : names)
            QCOMPARE(readFile(path(folder + u'/' + name)), precious);
    }

    ProgramRun convert(
        const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) const {
        return runProgram(binDir() + u"/trellin-convert"_s, arguments,
                          ProgramOptions().timeout(120000).in(m_work.path()).with(environment));
    }

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void initTestCase() {
        QVERIFY(m_work.isValid());
        m_clip = path(u"clip.wav"_s);
        TestClipSpec spec;
        spec.extraArguments = {u"-vn"_s};
        QByteArray errors;
        QVERIFY2(makeTestClip(m_clip, spec, &errors), errors.constData());
    }

    // A folder of the output tree replaced by a link between two runs: the
    // second run refuses each file of that folder, naming the link, writes
    // nothing into the folder it leads to, and converts the other files.
    void folderReplacedBetweenRuns_data() {
        QTest::addColumn<QString>("linked");
        QTest::addRow("album folder") << u"Artist/Album"_s;
        QTest::addRow("artist folder") << u"Artist"_s;
    }

    void folderReplacedBetweenRuns() {
        QFETCH(QString, linked);
        const QString root = newCase();
        const QString in = root + u"/IN"_s;
        const QString out = root + u"/OUT"_s;
        addSongs(in, {u"Artist/Album/01.wav"_s, u"Other/03.wav"_s});
        QVERIFY(writeFile(path(in + u"/Artist/Album/cover.jpg"_s), "cover"));
        const QStringList arguments{u"-r"_s,    u"-p"_s, mp3, u"--copy-others"_s,
                                    u"*.jpg"_s, u"-o"_s, out, in};
        QCOMPARE(convert(arguments).exitCode, 0);

        // Someone else's folder holds files of the names the run writes,
        // at the place the link puts them.
        const QString victim = root + u"/victim"_s;
        const QString below = linked == u"Artist"_s ? u"Album/"_s : QString();
        makeVictim(victim, {below + u"01.mp3"_s, below + u"cover.jpg"_s});
        QVERIFY(QDir(path(out + u'/' + linked)).removeRecursively());
        QVERIFY(QFile::link(path(victim), path(out + u'/' + linked)));
        QVERIFY(QFile::remove(path(out + u"/Other/03.mp3"_s)));

        const ProgramRun run = convert(arguments);
        QCOMPARE(run.exitCode, 1);
        verifyUntouched(victim, {below + u"01.mp3"_s, below + u"cover.jpg"_s});
        const QString err = QString::fromLocal8Bit(run.err);
        const QString refusal = path(out + u'/' + linked) + u" is a link, not a folder"_s;
        for (const QString &file : {u"Artist/Album/01.wav"_s, u"Artist/Album/cover.jpg"_s})
            QVERIFY2(err.contains(u"Error: %1/%2: %3\n"_s.arg(in, file, refusal)), qPrintable(err));
        QVERIFY2(err.endsWith(u"Done: 1 converted, 2 failed\n"_s), qPrintable(err));
        QVERIFY(!probeMedia(path(out + u"/Other/03.mp3"_s)).isEmpty());
    }

    // The album's folder swapped for a link while the run converts the
    // album's first song, through a stand-in FFmpeg that swaps it as it
    // starts encoding: that song still lands in the real folder, which its
    // converter holds open, and the album's later files are refused.
    void folderSwappedDuringRun() {
        const QString root = newCase();
        const QString in = root + u"/IN"_s;
        const QString out = root + u"/OUT"_s;
        const QString victim = root + u"/victim"_s;
        addSongs(in, {u"Album/01.wav"_s, u"Album/02.wav"_s});
        QVERIFY(writeFile(path(in + u"/Album/cover.jpg"_s), "cover"));
        makeVictim(victim, {u"01.mp3"_s, u"02.mp3"_s, u"cover.jpg"_s});

        const QString album = path(out + u"/Album"_s);
        const QString moved = path(out + u"/Album.moved"_s);
        const QString swapped = path(root + u"/swapped"_s);
        const QString swapper = path(root + u"/swapping-ffmpeg"_s);
        QVERIFY(writeFfmpegWrapper(swapper, [&](const QByteArray &ffmpeg) -> QByteArray {
            return "case \" $* \" in *\" -progress \"*)\n"
                   "  if [ ! -e " +
                   quoted(swapped) + " ]; then mv " + quoted(album) + ' ' + quoted(moved) +
                   " && ln -s " + quoted(path(victim)) + ' ' + quoted(album) + " && touch " +
                   quoted(swapped) + "; fi;;\nesac\nexec " + ffmpeg + " \"$@\"\n";
        }));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"TRELLIN_FFMPEG"_s, swapper);

        const ProgramRun run = convert(
            {u"-r"_s, u"-p"_s, mp3, u"--copy-others"_s, u"*.jpg"_s, u"-o"_s, out, in}, environment);
        QVERIFY(QFileInfo::exists(swapped));
        QCOMPARE(run.exitCode, 1);
        verifyUntouched(victim, {u"01.mp3"_s, u"02.mp3"_s, u"cover.jpg"_s});
        QCOMPARE(outputsBelow(moved), QStringList{u"01.mp3"_s});
        QVERIFY(!probeMedia(moved + u"/01.mp3"_s).isEmpty());
        const QString err = QString::fromLocal8Bit(run.err);
        for (const QString &file : {u"Album/02.wav"_s, u"Album/cover.jpg"_s})
            QVERIFY2(
                err.contains(u"Error: %1/%2: %3 is a link, not a folder\n"_s.arg(in, file, album)),
                qPrintable(err));
    }

    // The batch has made and checked the folder, and it is swapped for a
    // link before the converter starts: the converter reaches the folder
    // from the output tree's folder itself, and refuses the link.
    void converterRefusesALinkOnTheWay_data() {
        QTest::addColumn<QString>("linked");
        QTest::addRow("last folder") << u"Artist/Album"_s;
        QTest::addRow("folder above") << u"Artist"_s;
    }

    void converterRefusesALinkOnTheWay() {
        QFETCH(QString, linked);
        const QString root = newCase();
        const QString out = path(root + u"/OUT"_s);
        const QString victim = root + u"/victim"_s;
        const QString below = linked == u"Artist"_s ? u"Album/"_s : QString();
        makeVictim(victim, {below + u"01.mp3"_s});
        QVERIFY(QDir().mkpath(QFileInfo(out + u'/' + linked).path()));
        QVERIFY(QFile::link(path(victim), out + u'/' + linked));

        const ProgramRun run =
            runProgram(binDir() + u"/avformat.dll"_s,
                       {u"-i"_s, m_clip, u"-y"_s, u"-f"_s, u"mp3"_s, u"-outputtree"_s, out + u'/',
                        out + u"/Artist/Album/01.mp3"_s},
                       ProgramOptions().timeout(60000));
        QCOMPARE(run.exitCode, 2);
        const QByteArray refusal =
            QFile::encodeName(out + u'/' + linked) + " is a link, not a folder";
        QVERIFY2(run.err.contains(refusal), run.err.constData());
        verifyUntouched(victim, {below + u"01.mp3"_s});
    }

    // A link planted where a copy goes is replaced by the copy itself, as
    // a conversion's output replaces one; the file it led to is untouched.
    // A source that is a link is not read through.
    void copyReplacesALinkAtItsDestination() {
        const QString root = newCase();
        const QString in = root + u"/IN"_s;
        const QString out = root + u"/OUT"_s;
        const QString victim = root + u"/victim"_s;
        addSongs(in, {u"Album/01.wav"_s});
        QVERIFY(writeFile(path(in + u"/Album/cover.jpg"_s), "the album's cover"));
        makeVictim(victim, {u"important.conf"_s, u"secret.jpg"_s});
        QVERIFY(QDir().mkpath(path(out + u"/Album"_s)));
        QVERIFY(
            QFile::link(path(victim + u"/important.conf"_s), path(out + u"/Album/cover.jpg"_s)));
        QVERIFY(QFile::link(path(victim + u"/secret.jpg"_s), path(in + u"/Album/linked.jpg"_s)));

        const ProgramRun run =
            convert({u"-r"_s, u"-p"_s, mp3, u"--copy-others"_s, u"*.jpg"_s, u"-o"_s, out, in});
        verifyUntouched(victim, {u"important.conf"_s, u"secret.jpg"_s});
        const QFileInfo copy(path(out + u"/Album/cover.jpg"_s));
        QVERIFY(!copy.isSymLink());
        QVERIFY(copy.isFile());
        QCOMPARE(readFile(copy.filePath()), "the album's cover");
        for (const QString &file : outputsBelow(path(out)))
            QVERIFY2(readFile(path(out + u'/' + file)) != precious, qPrintable(file));
        // The link in the input that leads out of it is skipped.
        QVERIFY2(run.err.contains("Done: 1 skipped, 1 converted, 1 copied"), run.err.constData());
    }

    // A report that is a named pipe without a reader, a link, an input or
    // an output is refused at once as bad usage, before anything is
    // converted, and is left as it was.
    void reportRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("words");
        QTest::addRow("named pipe") << u"fifo"_s << u"it is a named pipe (FIFO)"_s;
        QTest::addRow("link") << u"link"_s << u"it is a link"_s;
        QTest::addRow("input") << u"input"_s << u"it is the input "_s;
        QTest::addRow("planned output") << u"output"_s << u"it is the output of "_s;
        QTest::addRow("output through a linked folder")
            << u"linked output"_s << u"it is the output of "_s;
        QTest::addRow("second name of an output") << u"hard link"_s << u"it is the output of "_s;
    }

    void reportRefused() {
        QFETCH(QString, kind);
        QFETCH(QString, words);
        const QString root = newCase();
        const QString in = root + u"/IN"_s;
        const QString out = root + u"/OUT"_s;
        addSongs(in, {u"Album/01.wav"_s});
        const QString victim = path(root + u"/victim.txt"_s);
        QVERIFY(writeFile(victim, precious));
        QString report = root + u"/r.jsonl"_s;
        if (kind == u"fifo"_s) {
            QCOMPARE(::mkfifo(QFile::encodeName(path(report)).constData(), 0600), 0);
        } else if (kind == u"link"_s) {
            QVERIFY(QFile::link(victim, path(report)));
        } else if (kind == u"input"_s) {
            report = in + u"/Album/01.wav"_s;
        } else if (kind == u"output"_s) {
            report = out + u"/Album/01.mp3"_s;
        } else if (kind == u"linked output"_s) {
            QVERIFY(QDir().mkpath(path(out + u"/Album"_s)));
            QVERIFY(QFile::link(path(out), path(root + u"/out-link"_s)));
            report = root + u"/out-link/Album/01.mp3"_s;
        } else {
            QVERIFY(writeFile(path(out + u"/Album/01.mp3"_s), precious));
            QCOMPARE(::link(QFile::encodeName(path(out + u"/Album/01.mp3"_s)).constData(),
                            QFile::encodeName(path(report)).constData()),
                     0);
        }
        const bool isPipe = kind == u"fifo"_s;
        const QByteArray before = isPipe ? QByteArray() : readFile(path(report));
        const bool keepsOutput = kind == u"hard link"_s;

        const ProgramRun run =
            runProgram(binDir() + u"/trellin-convert"_s,
                       {u"-r"_s, u"-p"_s, mp3, u"-o"_s, out, u"--report"_s, report, in},
                       ProgramOptions().timeout(60000).in(m_work.path()));
        QVERIFY(!run.timedOut);
        QCOMPARE(run.exitCode, 2);
        const QString err = QString::fromLocal8Bit(run.err);
        QVERIFY2(err.startsWith(u"Error: Cannot write the report %1: %2"_s.arg(report, words)),
                 qPrintable(err));
        QCOMPARE(outputsBelow(path(out)),
                 keepsOutput ? QStringList{u"Album/01.mp3"_s} : QStringList());
        QCOMPARE(readFile(victim), precious);
        if (isPipe) {
            struct stat info {};
            QCOMPARE(::lstat(QFile::encodeName(path(report)).constData(), &info), 0);
            QVERIFY(S_ISFIFO(info.st_mode));
        } else {
            QCOMPARE(readFile(path(report)), before);
        }
    }

    // A last line cut short, as a full disk leaves it, is ended before the
    // next run's first line, which stays a JSON object of its own.
    void reportEndsACutShortLine() {
        const QString root = newCase();
        addSongs(root + u"/IN"_s, {u"01.wav"_s});
        const QByteArray cut = "{\"input\":\"earlier.wav\",\"outcome\":\"conv";
        const QString report = path(root + u"/r.jsonl"_s);
        QVERIFY(writeFile(report, cut));

        const ProgramRun run = convert({u"-r"_s, u"-p"_s, mp3, u"-o"_s, root + u"/OUT"_s,
                                        u"--report"_s, report, root + u"/IN"_s});
        QCOMPARE(run.exitCode, 0);
        const QList<QByteArray> lines = readFile(report).split('\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), cut);
        QJsonParseError error;
        const QJsonObject line = QJsonDocument::fromJson(lines.at(1), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(line.value(u"outcome"_s).toString(), u"converted"_s);
        QVERIFY(lines.at(2).isEmpty());
    }
};

QTEST_GUILESS_MAIN(OutputTreeLinksTest)
#include "tst_output_tree_links.moc"
